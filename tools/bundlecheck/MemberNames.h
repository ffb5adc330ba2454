#ifndef TOOLS_BUNDLECHECK_MEMBERNAMES_H
#define TOOLS_BUNDLECHECK_MEMBERNAMES_H

#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "gx/cocoa/GXObject.h"

#include <map>
#include <string>

namespace bundlecheck {

// The owner of a read, as a screen is: it takes every named node and keeps
// its name; it resolves no handler.
class MemberNames : public gx::GXObject,
                    public gx::extension::GXBMemberVariableAssigner,
                    public gx::extension::GXBSelectorResolver {
public:
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                       const char* name) override;

    // The first name a node was given; empty for an unnamed node.
    std::string nameOf(gx::GXNode* node) const;
    // The first node of the name; null when there is none.
    gx::GXNode* nodeNamed(const std::string& name) const;

private:
    std::map<gx::GXNode*, std::string> m_names;  // not retained
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
};

}  // namespace bundlecheck

#endif
