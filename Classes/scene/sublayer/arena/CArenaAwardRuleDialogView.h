#ifndef CLASSES_SCENE_SUBLAYER_ARENA_CARENAAWARDRULEDIALOGVIEW_H
#define CLASSES_SCENE_SUBLAYER_ARENA_CARENAAWARDRULEDIALOGVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

// The arena's award rules, one label for each rule of the rule table.
class CArenaAwardRuleDialogView : public CModalLayer,
                                  public gx::extension::GXBSelectorResolver,
                                  public gx::extension::GXBMemberVariableAssigner {
public:
    bool init() override;
    void InitUI();
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    gx::GXNode* GetNode(const char* name) const;

private:
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
};

#endif
