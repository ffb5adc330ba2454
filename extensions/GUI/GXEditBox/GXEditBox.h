#ifndef EXTENSIONS_GUI_GXEDITBOX_GXEDITBOX_H
#define EXTENSIONS_GUI_GXEDITBOX_GXEDITBOX_H

#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/text_input_node/GXIMEDelegate.h"

#include <string>

namespace gx {
namespace extension {

class GXEditBoxImpl;

enum KeyboardReturnType {
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone,
    kKeyboardReturnTypeSend,
    kKeyboardReturnTypeSearch,
    kKeyboardReturnTypeGo,
};

// The keyboard the native field asks for.
enum EditBoxInputMode {
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr,
    kEditBoxInputModeNumeric,
    kEditBoxInputModePhoneNumber,
    kEditBoxInputModeUrl,
    kEditBoxInputModeDecimal,
    kEditBoxInputModeSingleLine,
};

// Each flag turns on its own setting of the native field and leaves the
// others as they are.
enum EditBoxInputFlag {
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive,
    kEditBoxInputFlagInitialCapsWord,
    kEditBoxInputFlagInitialCapsSentence,
    kEditBoxInputFlagInitialCapsAllCharacters,
};

// A one-line text input: a button on a nine-slice background that, tapped,
// lays the platform's text field over itself and opens the keyboard, and
// otherwise shows its text (or a grey placeholder) in labels. While the
// keyboard is up, the box being edited shifts the game view so that it
// stays above the keyboard. A script handler hears "began", "changed"
// (each edit), "ended" and "return", with the box.
class GXEditBox : public GXControlButton, public GXIMEDelegate {
public:
    GXEditBox();
    // Closes the native field silently and releases the script handler.
    ~GXEditBox() override;

    // Autoreleased; null when the initialisation fails. The pressed and the
    // disabled backgrounds are optional.
    static GXEditBox* create(const GXSize& size, GXScale9Sprite* pNormal9SpriteBg,
                             GXScale9Sprite* pPressed9SpriteBg = nullptr, GXScale9Sprite* pDisabled9SpriteBg = nullptr);
    bool initWithSizeAndBackgroundSprite(const GXSize& size, GXScale9Sprite* pNormal9SpriteBg);

    // A previous handler is released through the script engine.
    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();
    int getScriptEditBoxHandler() { return m_nScriptEditBoxHandler; }

    // UTF-8.
    void setText(const char* pText);
    const char* getText();
    void setFont(const char* pFontName, int fontSize);
    void setFontName(const char* pFontName);
    void setFontSize(int fontSize);
    void setFontColor(const gxColor3B& color);
    void setPlaceholderFont(const char* pFontName, int fontSize);
    void setPlaceholderFontName(const char* pFontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const gxColor3B& color);
    void setPlaceHolder(const char* pText);
    const char* getPlaceHolder();
    void setInputMode(EditBoxInputMode inputMode);
    // In UTF-16 units of the native text; a negative length is no limit.
    void setMaxLength(int maxLength);
    int getMaxLength();
    void setInputFlag(EditBoxInputFlag inputFlag);
    void setReturnType(KeyboardReturnType returnType);

    void setPosition(const GXPoint& pos) override;
    using GXNode::setPosition;
    void setVisible(bool visible) override;
    void setContentSize(const GXSize& size) override;
    void setAnchorPoint(const GXPoint& anchorPoint) override;
    void visit() override;
    void onEnter() override;
    void onExit() override;

    void keyboardWillShow(GXIMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(GXIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(GXIMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(GXIMEKeyboardNotificationInfo& info) override;

    // Opens the keyboard; registered for a tap that ends inside the box.
    void touchDownAction(GXObject* sender, unsigned int controlEvent);
    // Opening and closing the keyboard for the box from code.
    bool attachWithIME() override;
    bool detachWithIME() override;
    // True while the keyboard edits the box.
    bool isEditing();

protected:
    GXEditBoxImpl* m_pEditBoxImpl;  // owned
    EditBoxInputMode m_eEditBoxInputMode;
    EditBoxInputFlag m_eEditBoxInputFlag;
    KeyboardReturnType m_eKeyboardReturnType;
    std::string m_strText;
    std::string m_strPlaceHolder;
    std::string m_strFontName;
    std::string m_strPlaceholderFontName;
    int m_nFontSize;
    int m_nPlaceholderFontSize;
    int m_nMaxLength;
    float m_fAdjustHeight;
    int m_nScriptEditBoxHandler;
};

}  // namespace extension
}  // namespace gx

#endif
