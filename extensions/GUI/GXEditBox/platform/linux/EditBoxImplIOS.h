#ifndef EXTENSIONS_GUI_GXEDITBOX_PLATFORM_LINUX_EDITBOXIMPLIOS_H
#define EXTENSIONS_GUI_GXEDITBOX_PLATFORM_LINUX_EDITBOXIMPLIOS_H

#include "gx/platform/linux/GXNativeTextField.h"

#include <memory>

namespace gx {
namespace extension {

class GXEditBoxImplIOS;

// The native text field's delegate: it tells the box's implementation when
// editing begins and ends, checks each change against the maximum length
// and sends the box's script events. It does not keep the box alive; while
// it sends an event it holds it, so a handler may remove the box.
class EditBoxImplIOS : public GXNativeTextFieldDelegate {
public:
    // Null when the field cannot be made.
    static std::unique_ptr<EditBoxImplIOS> create(const GXRect& frame, GXEditBoxImplIOS* editBox);
    // The field leaves the view without a word to the box.
    ~EditBoxImplIOS() override;

    GXNativeTextField* getTextField() { return m_textField.get(); }
    bool isEditState() const { return m_editState; }

    void openKeyboard();
    void closeKeyboard();
    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
    // Native view points.
    void setPosition(const GXPoint& pos);
    void setContentSize(const GXSize& size);
    void visit() {}

    bool textFieldShouldBeginEditing(GXNativeTextField* field) override;
    bool textFieldShouldChangeCharacters(GXNativeTextField* field, size_t location, size_t length,
                                         const std::string& replacement) override;
    void textFieldEditingChanged(GXNativeTextField* field) override;
    bool textFieldShouldReturn(GXNativeTextField* field) override;
    bool textFieldShouldEndEditing(GXNativeTextField* field) override;

private:
    EditBoxImplIOS(const GXRect& frame, GXEditBoxImplIOS* editBox);
    // Asks the view to post its keyboard notification again, so the shift
    // is worked out for this box.
    void animationSelector();
    void sendEvent(const char* name);

    std::unique_ptr<GXNativeTextField> m_textField;
    GXEditBoxImplIOS* m_editBox;  // not retained
    bool m_editState = false;
    // Gone with the controller: a task posted for later does nothing then.
    std::shared_ptr<bool> m_alive;
};

}  // namespace extension
}  // namespace gx

#endif
