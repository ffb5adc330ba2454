/*
 * Records the names a UI file gives its nodes as it is read, in two maps filled by the same
 * callback, so that a lookup works from node to name and back.
 */
#include "tools/bundlecheck/MemberNames.h"

namespace bundlecheck {

bool MemberNames::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    const std::string text = name ? name : "";
    // insert leaves a key that is already there alone, so the first entry wins in both maps.
    m_names.insert(std::make_pair(node, text));
    m_nodes.insert(std::make_pair(text, node));
    return true;
}

gx::ObjectSelector MemberNames::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

gx::extension::SEL_GXControlHandler MemberNames::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

std::string MemberNames::nameOf(gx::GXNode* node) const
{
    const auto found = m_names.find(node);
    return found == m_names.end() ? std::string() : found->second;
}

gx::GXNode* MemberNames::nodeNamed(const std::string& name) const
{
    const auto found = m_nodes.find(name);
    return found == m_nodes.end() ? nullptr : found->second;
}

}  // namespace bundlecheck
