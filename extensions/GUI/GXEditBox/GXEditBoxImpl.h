#ifndef EXTENSIONS_GUI_GXEDITBOX_GXEDITBOXIMPL_H
#define EXTENSIONS_GUI_GXEDITBOX_GXEDITBOXIMPL_H

#include "extensions/GUI/GXEditBox/GXEditBox.h"

namespace gx {
namespace extension {

// The platform side of an edit box: its native text field and the labels
// that show the text while it is not editing.
class GXEditBoxImpl {
public:
    explicit GXEditBoxImpl(GXEditBox* editBox) : m_pEditBox(editBox) {}
    virtual ~GXEditBoxImpl() = default;
    GXEditBoxImpl(const GXEditBoxImpl&) = delete;
    GXEditBoxImpl& operator=(const GXEditBoxImpl&) = delete;

    virtual bool initWithSize(const GXSize& size) = 0;
    virtual void setFont(const char* pFontName, int fontSize) = 0;
    virtual void setFontColor(const gxColor3B& color) = 0;
    virtual void setPlaceholderFont(const char* pFontName, int fontSize) = 0;
    virtual void setPlaceholderFontColor(const gxColor3B& color) = 0;
    virtual void setInputMode(EditBoxInputMode inputMode) = 0;
    virtual void setInputFlag(EditBoxInputFlag inputFlag) = 0;
    virtual void setMaxLength(int maxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(KeyboardReturnType returnType) = 0;
    virtual bool isEditing() = 0;
    virtual void setText(const char* pText) = 0;
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* pText) = 0;
    virtual void doAnimationWhenKeyboardMove(float duration, float distance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const GXPoint& pos) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setContentSize(const GXSize& size) = 0;
    virtual void setAnchorPoint(const GXPoint& anchorPoint) = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;
    virtual void onEndEditing() = 0;

    GXEditBox* getEditBox() { return m_pEditBox; }

protected:
    GXEditBox* m_pEditBox;  // the owner
};

// The platform's implementation for the box, not yet initialised.
GXEditBoxImpl* __createSystemEditBox(GXEditBox* pEditBox);

}  // namespace extension
}  // namespace gx

#endif
