#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CVIECOSTDLG_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CVIECOSTDLG_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

class VieDlgDelegate;

// Asks the player to confirm a price: its text, a confirm button that
// tells the opener, and two that only close.
class CVieCostDlg : public CUIFileDialog {
public:
    // Both before init.
    void SetText(const char* text) { m_text = text ? text : ""; }
    // Not retained: the opener outlives the dialog or forgets it.
    void SetDelegate(VieDlgDelegate* delegate) { m_delegate = delegate; }

    bool init() override;
    void InitUI();
    void onBtnConfirm(gx::GXObject* sender, unsigned int event);
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
    VieDlgDelegate* m_delegate = nullptr;
};

#endif
