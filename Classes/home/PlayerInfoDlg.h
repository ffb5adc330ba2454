#ifndef CLASSES_HOME_PLAYERINFODLG_H
#define CLASSES_HOME_PLAYERINFODLG_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

// The player-information dialog, so far with the nick ("label_nick") and
// level ("label_level") only; "btnDialogClose" and "btnClose" close it.
class PlayerInfoDlg : public CModalLayer,
                      public gx::extension::GXBSelectorResolver,
                      public gx::extension::GXBMemberVariableAssigner {
public:
    bool init() override;
    void onClose(gx::GXObject* sender, unsigned int event);
    gx::GXNode* GetNode(const char* name) const;

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
};

#endif
