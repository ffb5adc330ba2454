/*
 * Draws one opponent as a row and opens the pre-fight dialog when its button is released. SetData
 * must come before init or InitUI, because both draw from the stored m_data. InitUI can run again
 * on the same row to show another opponent without reading the layout anew.
 */
#include "Classes/scene/sublayer/CFightCardView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/scene/sublayer/CFightPreView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "libs/gamedata/src/records/Struct_Duelinfo.h"
#include "libs/gamedata/src/rules/DuelFigures.h"

bool CFightCardView::init()
{
    if (!ReadCard("sub_ui/FightNinjaView.ccbi"))
        return false;
    InitUI();
    return true;
}

void CFightCardView::InitUI()
{
    Shown shown;
    shown.nick = m_data.m_nick;
    shown.level = m_data.m_level;
    shown.attackLow = m_data.m_attackLow;
    shown.attackHigh = m_data.m_attackHigh;
    shown.firstNinja = m_data.m_firstNinja;
    shown.firstNinjaStar = m_data.m_firstNinjaStar;
    shown.newLife = m_data.m_newLife;
    DrawCommon(shown, "%d--%d", true);
    // The opponent's level picks the table row, not the player's; the silver also depends on the
    // opponent's coins.
    Struct_Duelinfo duel;
    fightview::TableRow(m_data.m_level, duel);
    setLabelText(getNode("label_merit"), static_cast<int>(duel.m_winmerit));
    setLabelText(getNode("label_coin"), DuelSilverWon(m_data.m_coin, duel.m_winsilverrate));
}

void CFightCardView::OnPress(gx::GXNode* button)
{
    pvpview::AddPressedLook(button, "button02", false, kPressedTag);
}

void CFightCardView::OnRelease()
{
    pvpview::PlayClick();
    CFightPreView::Open(m_data);
}

gx::extension::SEL_GXControlHandler CFightCardView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    // The fight button works through OnPress and OnRelease, so no control handler is offered to
    // the layout.
    return nullptr;
}
