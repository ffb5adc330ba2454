#ifndef GX_TEXT_INPUT_NODE_GXIMEDELEGATE_H
#define GX_TEXT_INPUT_NODE_GXIMEDELEGATE_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {

// One keyboard animation: the keyboard's frame before and after it, in
// design points, and how long it takes.
struct GXIMEKeyboardNotificationInfo {
    GXRect begin;
    GXRect end;
    float duration = 0;
};

// Anything that takes keyboard input. Every live delegate hears the
// keyboard's show and hide; the one attached to the input method also gets
// the text. A delegate joins the dispatcher when it is made and leaves it
// when it is destroyed; destroying the attached one clears the attachment
// without calling didDetachWithIME.
class GXIMEDelegate {
public:
    virtual ~GXIMEDelegate();

    // Attaches this delegate when it and the one attached before (if any)
    // agree; true when it is attached afterwards.
    virtual bool attachWithIME();
    // Detaches this delegate when it is the attached one and agrees.
    virtual bool detachWithIME();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    // `length` bytes of UTF-8 text; the text need not end with a 0 byte.
    virtual void insertText(const char* text, int length)
    {
        (void)text;
        (void)length;
    }
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(GXIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(GXIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(GXIMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(GXIMEKeyboardNotificationInfo& info) { (void)info; }

protected:
    GXIMEDelegate();
    GXIMEDelegate(const GXIMEDelegate&) = delete;
    GXIMEDelegate& operator=(const GXIMEDelegate&) = delete;
};

}  // namespace gx

#endif
