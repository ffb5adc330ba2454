/*
 * Reads the row layout and fills its labels from the stored record. Reading the layout collects
 * the named nodes that InitUI then looks up.
 */
#include "Classes/home/PlayerInfoCell.h"

bool PlayerInfoCell::init()
{
    if (!GXLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/meritRankCell.ccbi", this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, 1);
    // Has to follow the read, which fills m_nodes through onAssignGXBMemberVariable.
    InitUI();
    return true;
}

void PlayerInfoCell::InitUI()
{
    setLabelText(getNode("label_level"), static_cast<int>(m_record.m_id));
    setLabelText(getNode("label_meritname"), m_record.m_name.c_str());
    setLabelText(getNode("label_needHonor"), static_cast<int>(m_record.m_needmerit));
    setLabelText(getNode("label_attckAdd"), static_cast<int>(m_record.m_showattack));
    setLabelText(getNode("label_defenseAdd"), static_cast<int>(m_record.m_defence));
    setLabelText(getNode("label_charkraAdd"), static_cast<int>(m_record.m_chakra));
}

bool PlayerInfoCell::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    // If a name occurs twice in the layout, the first node stays.
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
