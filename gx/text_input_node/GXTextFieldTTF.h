#ifndef GX_TEXT_INPUT_NODE_GXTEXTFIELDTTF_H
#define GX_TEXT_INPUT_NODE_GXTEXTFIELDTTF_H

#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/text_input_node/GXIMEDelegate.h"

#include <string>

namespace gx {

class GXTextFieldTTF;

// Hears each step of a text field's editing; answering true vetoes it.
class GXTextFieldDelegate {
public:
    virtual ~GXTextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(GXTextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
    virtual bool onTextFieldDetachWithIME(GXTextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
    // Before `length` bytes of `text` are added; "\n" (length 1) before
    // Return closes the keyboard.
    virtual bool onTextFieldInsertText(GXTextFieldTTF* sender, const char* text, int length)
    {
        (void)sender;
        (void)text;
        (void)length;
        return false;
    }
    // Before the last character, the `length` bytes at `deletedText`, goes.
    virtual bool onTextFieldDeleteBackward(GXTextFieldTTF* sender, const char* deletedText, int length)
    {
        (void)sender;
        (void)deletedText;
        (void)length;
        return false;
    }
    // True draws nothing.
    virtual bool onDraw(GXTextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
};

// An editable system-font label: it shows the text typed into it, or a
// greyed placeholder while that is empty, and opens the keyboard while it is
// attached to the input method. The input can be limited to a number of
// characters and shown as one "*" per character (password mode) or one "•"
// per byte (secure entry). The limit starts unlimited, the mode plain.
class GXTextFieldTTF : public GXLabelTTF, public GXIMEDelegate {
public:
    GXTextFieldTTF();
    ~GXTextFieldTTF() override;

    // Autoreleased; null when the label cannot be initialised. A null
    // placeholder leaves it empty.
    static GXTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const GXSize& dimensions,
                                                    GXTextAlignment alignment, const char* fontName, float fontSize);
    static GXTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    // The label starts showing the placeholder; the input starts empty.
    bool initWithPlaceHolder(const char* placeholder, const GXSize& dimensions, GXTextAlignment alignment,
                             const char* fontName, float fontSize);

    // The input: cut to the maximum character count, shown in the mode set.
    void setString(const char* text) override;
    const char* getString() override { return m_inputText.c_str(); }
    void draw() override;

    // Open the keyboard when attaching and close it when detaching succeed.
    bool attachWithIME() override;
    bool detachWithIME() override;

    // Take effect at the next setString.
    virtual int getMaxCharCount() const { return m_nMaxCharCount; }
    virtual void setMaxCharCount(int count) { m_nMaxCharCount = count; }
    virtual bool getPwdMode() const { return m_bPwdMode; }
    virtual void setPwdMode(bool on) { m_bPwdMode = on; }

    virtual GXTextFieldDelegate* getDelegate() const { return m_pDelegate; }
    // Not owned.
    virtual void setDelegate(GXTextFieldDelegate* delegate) { m_pDelegate = delegate; }
    // UTF-8 characters of the input.
    virtual int getCharCount() const { return m_nCharCount; }
    virtual const gxColor3B& getColorSpaceHolder() const { return m_ColorSpaceHolder; }
    virtual void setColorSpaceHolder(const gxColor3B& color) { m_ColorSpaceHolder = color; }
    // Null stores "". Shown at once while the input is empty.
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder() const { return m_placeHolder.c_str(); }
    virtual void setSecureTextEntry(bool on);
    virtual bool isSecureTextEntry() const { return m_bSecureTextEntry; }

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // Adds the text up to its first newline; a newline then closes the
    // keyboard and whatever follows it is dropped.
    void insertText(const char* text, int length) override;
    // Takes off the last UTF-8 character.
    void deleteBackward() override;
    const char* getContentText() override { return m_inputText.c_str(); }

private:
    // The input as shown outside password mode.
    std::string displayText() const;

    int m_nMaxCharCount;
    bool m_bPwdMode = false;
    GXTextFieldDelegate* m_pDelegate = nullptr;
    int m_nCharCount = 0;
    std::string m_inputText;
    std::string m_placeHolder;
    gxColor3B m_ColorSpaceHolder = {127, 127, 127};
    bool m_bSecureTextEntry = false;
};

}  // namespace gx

#endif
