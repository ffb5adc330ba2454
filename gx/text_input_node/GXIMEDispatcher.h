#ifndef GX_TEXT_INPUT_NODE_GXIMEDISPATCHER_H
#define GX_TEXT_INPUT_NODE_GXIMEDISPATCHER_H

#include "gx/text_input_node/GXIMEDelegate.h"

#include <vector>

namespace gx {

// Carries the keyboard's text to the one attached delegate and its show and
// hide to every delegate, in the order they were made. Main thread only.
class GXIMEDispatcher {
public:
    static GXIMEDispatcher* sharedDispatcher();

    // `length` bytes of UTF-8 text to the attached delegate; nothing for a
    // null text or a length below 1.
    void dispatchInsertText(const char* text, int length);
    void dispatchDeleteBackward();

    // To every delegate, attached or not. One made during the walk hears
    // the next event; one destroyed during it is not called.
    void dispatchKeyboardWillShow(GXIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(GXIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(GXIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(GXIMEKeyboardNotificationInfo& info);

    // The delegate receiving text, or null.
    GXIMEDelegate* getAttachedDelegate() const { return m_attached; }

    // For GXIMEDelegate.
    void addDelegate(GXIMEDelegate* delegate);
    void removeDelegate(GXIMEDelegate* delegate);
    bool attachDelegateWithIME(GXIMEDelegate* delegate);
    bool detachDelegateWithIME(GXIMEDelegate* delegate);

private:
    GXIMEDispatcher() = default;
    GXIMEDispatcher(const GXIMEDispatcher&) = delete;
    GXIMEDispatcher& operator=(const GXIMEDispatcher&) = delete;

    bool contains(const GXIMEDelegate* delegate) const;
    void dispatchKeyboardEvent(void (GXIMEDelegate::*event)(GXIMEKeyboardNotificationInfo&),
                               GXIMEKeyboardNotificationInfo& info);

    // In order of construction. While a walk runs, a removed delegate
    // leaves a null in its place, swept once the outermost walk is over.
    std::vector<GXIMEDelegate*> m_delegates;
    GXIMEDelegate* m_attached = nullptr;
    int m_walking = 0;
};

}  // namespace gx

#endif
