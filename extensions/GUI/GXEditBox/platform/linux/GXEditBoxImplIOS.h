#ifndef EXTENSIONS_GUI_GXEDITBOX_PLATFORM_LINUX_GXEDITBOXIMPLIOS_H
#define EXTENSIONS_GUI_GXEDITBOX_PLATFORM_LINUX_GXEDITBOXIMPLIOS_H

#include "extensions/GUI/GXEditBox/GXEditBoxImpl.h"

#include <memory>

namespace gx {

class GXLabelTTF;

namespace extension {

class EditBoxImplIOS;

// The edit box on the platform's text field: the field is laid over the
// GL view at the box's place while it edits; otherwise two labels of the
// box (z order 9999) show its text or its placeholder.
class GXEditBoxImplIOS : public GXEditBoxImpl {
public:
    explicit GXEditBoxImplIOS(GXEditBox* pEditText);
    ~GXEditBoxImplIOS() override;

    bool initWithSize(const GXSize& size) override;
    void setFont(const char* pFontName, int fontSize) override;
    void setFontColor(const gxColor3B& color) override;
    void setPlaceholderFont(const char* pFontName, int fontSize) override;
    void setPlaceholderFontColor(const gxColor3B& color) override;
    void setInputMode(EditBoxInputMode inputMode) override;
    void setInputFlag(EditBoxInputFlag inputFlag) override;
    void setMaxLength(int maxLength) override;
    int getMaxLength() override;
    void setReturnType(KeyboardReturnType returnType) override;
    bool isEditing() override;
    void setText(const char* pText) override;
    const char* getText() override;
    void setPlaceHolder(const char* pText) override;
    void doAnimationWhenKeyboardMove(float duration, float distance) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const GXPoint& pos) override;
    void setVisible(bool visible) override;
    void setContentSize(const GXSize& size) override;
    void setAnchorPoint(const GXPoint& anchorPoint) override;
    void visit() override;
    void onEnter() override;
    void onEndEditing() override;

    // Places the native field on the box's top-left corner, in the native
    // view's points.
    void adjustTextFieldPosition();

private:
    void initInactiveLabels(const GXSize& size);
    // The label's text (bullets in secure entry), clipped at the box's
    // width less the padding on both sides.
    void setInactiveText(const char* pText);

    GXLabelTTF* m_pLabel;             // a child of the box
    GXLabelTTF* m_pLabelPlaceHolder;  // a child of the box
    GXSize m_tContentSize;
    GXPoint m_obPosition;
    GXPoint m_obAnchorPoint;
    std::unique_ptr<EditBoxImplIOS> m_systemControl;
    int m_nMaxTextLength;
    bool m_bInRetinaMode;
};

}  // namespace extension
}  // namespace gx

#endif
