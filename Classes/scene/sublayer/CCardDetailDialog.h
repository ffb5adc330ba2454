#ifndef CLASSES_SCENE_SUBLAYER_CCARDDETAILDIALOG_H
#define CLASSES_SCENE_SUBLAYER_CCARDDETAILDIALOG_H

#include "Classes/scene/dlg/CUIFileDialog.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"

#include <initializer_list>
#include <map>
#include <string>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// What the two card detail dialogs share: their layout read into a modal
// layer, its named nodes, the opener held from SetDelegate until the dialog
// is destroyed (so the delegate outlives every call made to it), and the
// button handling that hands a press over to that delegate.
class CCardDetailDialog : public CUIFileDialog,
                          public gx::extension::GXBAnimationManagerDelegate {
public:
    ~CCardDetailDialog() override;

    void onEnter() override;
    void onExit() override;

    void completedAnimationSequenceNamed(const char* name) override;

    gx::GXNode* GetOwner() const { return m_owner; }

    // Close tells the delegate and removes the dialog; the others play the
    // button sound and leave the dialog to the delegate.
    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnChange(gx::GXObject* sender, unsigned int event);
    void onBtnUpgrade(gx::GXObject* sender, unsigned int event);

protected:
    enum Button { kClose, kChange, kUpgrade, kOther };

    // The delegate's call for the button; nothing without a delegate.
    virtual void tell(Button button) = 0;
    // The button sound, then the delegate told with the dialog alive until
    // the handler returns (the delegate usually removes it in its call).
    void press(Button button);
    // The modal layer, then the layout centred in it.
    bool loadLayout(const char* file);
    // Retained until the dialog is destroyed; the previous one let go.
    void keepOwner(gx::GXNode* owner);
    // The handler of that name among close, change, upgrade and the dialog's
    // own; null for another target.
    gx::extension::SEL_GXControlHandler findHandler(gx::GXObject* target, const char* name,
                                                    std::initializer_list<uifile::Handler> handlers) const;
    void registerButtons(std::initializer_list<const char*> names);

private:
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the root keeps it
    gx::GXNode* m_owner = nullptr;                                     // retained
};

#endif
