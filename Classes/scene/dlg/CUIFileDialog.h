#ifndef CLASSES_SCENE_DLG_CUIFILEDIALOG_H
#define CLASSES_SCENE_DLG_CUIFILEDIALOG_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

// A dialog read from a UI file: the modal layer, the named nodes the file
// assigns (the first of a name kept, none retained) and the handler names
// it resolves.
class CUIFileDialog : public CModalLayer,
                      public gx::extension::GXBSelectorResolver,
                      public gx::extension::GXBMemberVariableAssigner {
public:
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    // Null for a name the file did not have.
    gx::GXNode* GetNode(const char* name) const;
    const std::map<std::string, gx::GXNode*>& GetNodes() const { return m_nodes; }

protected:
    std::map<std::string, gx::GXNode*> m_nodes;
};

#endif
