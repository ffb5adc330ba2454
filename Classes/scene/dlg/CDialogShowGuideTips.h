#ifndef CLASSES_SCENE_DLG_CDIALOGSHOWGUIDETIPS_H
#define CLASSES_SCENE_DLG_CDIALOGSHOWGUIDETIPS_H

#include "Classes/scene/dlg/CModalClickOnceLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

// One text of the tutorial; any tap closes it and advances the tutorial, once.
class CDialogShowGuideTips : public CModalClickOnceLayer,
                             public gx::extension::GXBSelectorResolver,
                             public gx::extension::GXBMemberVariableAssigner {
public:
    CDialogShowGuideTips() = default;
    ~CDialogShowGuideTips() override = default;

    // Before init.
    void SetDescription(const std::string& text) { m_description = text; }
    const std::string& GetDescription() const { return m_description; }

    // "dlg_ui/DialogShowTips.ccbi" centred on the window.
    bool init() override;
    void InitUI();

    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void OnClicked() override;
    gx::GXNode* GetNode(const char* name) const;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    // The click sound, off the stage, then the tutorial's next step; only the first time.
    void close();

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    std::string m_description;
    bool m_closed = false;
};

#endif
