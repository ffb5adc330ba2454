#ifndef CLASSES_SCENE_DLG_CCOMMONDIALOGVIEW_H
#define CLASSES_SCENE_DLG_CCOMMONDIALOGVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

// The confirm dialog: a description, a confirm button that calls the
// opener back, a close button, and an optional remaining-count panel.
class CCommonDialogView : public CUIFileDialog {
public:
    typedef void (gx::GXObject::*Callback)();

    // Set before init.
    void SetCellOwner(gx::GXNode* owner) { m_cellOwner = owner; }
    void SetDescription(const std::string& text) { m_description = text; }
    void SetCallbackFunc(gx::GXObject* target, Callback callback);
    void ShowRecruitProtectLayer(bool show) { m_showProtect = show; }
    void SetRecruitProtectLastCount(int count) { m_protectLastCount = count; }

    bool init() override;
    void InitUI();

    void onConfirmBtnClick(gx::GXObject* sender, unsigned int event);
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    gx::GXNode* GetCellOwner() const { return m_cellOwner; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    gx::GXNode* m_cellOwner = nullptr;           // not retained
    gx::GXObject* m_callbackTarget = nullptr;    // not retained
    Callback m_callback = nullptr;
    std::string m_title;
    std::string m_description;
    int m_protectLastCount = 0;
    bool m_showProtect = false;
};

#endif
