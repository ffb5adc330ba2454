/*
 * Collects the named nodes while a UI file is read and finds them again, treating a null name as
 * an empty one.
 */
#include "Classes/scene/dlg/CUIFileDialog.h"

#include "Classes/scene/sublayer/UIFileSupport.h"

bool CUIFileDialog::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}

gx::GXNode* CUIFileDialog::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}
