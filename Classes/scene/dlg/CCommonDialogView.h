#ifndef CLASSES_SCENE_DLG_CCOMMONDIALOGVIEW_H
#define CLASSES_SCENE_DLG_CCOMMONDIALOGVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

// The confirm dialog: a description, a confirm button that calls the
// opener back, a close button, and an optional remaining-count panel.
class CCommonDialogView : public CModalLayer,
                          public gx::extension::GXBSelectorResolver,
                          public gx::extension::GXBMemberVariableAssigner {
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
    gx::GXNode* GetNode(const char* name) const;

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    gx::GXNode* m_cellOwner = nullptr;           // not retained
    gx::GXObject* m_callbackTarget = nullptr;    // not retained
    Callback m_callback = nullptr;
    std::string m_title;
    std::string m_description;
    int m_protectLastCount = 0;
    bool m_showProtect = false;
};

#endif
