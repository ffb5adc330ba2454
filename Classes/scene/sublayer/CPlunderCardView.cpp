/*
 * Draws one opponent row and lets its button open the pre-fight dialog. The list sets the data and
 * chip id first; init then reads the UI file and calls InitUI, while a reused row calls InitUI
 * alone. Touches arrive through the base class, which calls OnPress and OnRelease.
 */
#include "Classes/scene/sublayer/CPlunderCardView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/sublayer/CPlunderPreView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "libs/gamedata/src/records/Struct_Plunderinfo.h"
#include "libs/gamedata/src/rules/PlunderCode.h"

#include <cstring>

bool CPlunderCardView::init()
{
    if (!ReadCard("sub_ui/PlunderNinjaView.ccbi"))
        return false;
    InitUI();
    return true;
}

void CPlunderCardView::InitUI()
{
    Shown shown;
    shown.nick = m_data.m_nick;
    shown.level = m_data.m_level;
    shown.attackLow = m_data.m_attackLow;
    shown.attackHigh = m_data.m_attackHigh;
    shown.firstNinja = m_data.m_firstNinja;
    shown.firstNinjaStar = m_data.m_firstNinjaStar;
    shown.newLife = m_data.m_newLife;
    DrawCommon(shown, "%d-%d", false);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // The chance depends on both levels, the holder's and the player's; level 1 stands in when
    // there is no player data.
    const int playerLevel = player ? player->GetPlayerInfoData()->m_level : 1;
    Struct_Plunderinfo chance;
    const bool found =
        fightview::TableRow(static_cast<int>(PlunderChanceCode(m_data.m_level, playerLevel)), chance);
    // The label is emptied when no row is found, or a reused card would go on showing the previous
    // holder's chance.
    setLabelText(getNode("label_getratio"), found ? chance.m_chance.c_str() : "");
}

void CPlunderCardView::OnPress(gx::GXNode* button)
{
    pvpview::PlayClick();
    // ClickCancel takes this look off again by the same tag.
    pvpview::AddPressedLook(button, "com_btn_red_02", true, kPressedTag);
}

void CPlunderCardView::OnRelease()
{
    CPlunderPreView::Open(m_data, m_chipId);
}

void CPlunderCardView::onMenuItem(gx::GXObject*) {}

gx::ObjectSelector CPlunderCardView::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CPlunderCardView::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CPlunderCardView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}
