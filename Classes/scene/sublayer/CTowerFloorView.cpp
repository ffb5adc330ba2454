/*
 * Draws the seven rounds of one tower and sorts a tap on a round into fight, already beaten or out
 * of reach. The tower id has to be set before init, because init reads the player's progress for
 * that tower and then fills the nodes from the table rows. That one progress number drives
 * everything afterwards: the beaten marks, the grey icons and the answer to a tap. Buttons are
 * resolved by name, and the round icons share one handler that finds its round by comparing the
 * sender with the stored button pointers.
 */
#include "Classes/scene/sublayer/CTowerFloorView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CTowerBossView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "Classes/scene/sublayer/TowerBackground.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Rushtower.h"
#include "libs/gamedata/src/records/Struct_Towerfloor.h"
#include "libs/gamedata/src/rules/TowerRows.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kFloorTrack = 0;
constexpr int kBeatenTip = 164;
constexpr int kUnreachableTip = 165;

// Formats the round into a node name; a result over 31 characters would be cut short, not overrun
// the buffer.
std::string RoundName(const char* format, int round)
{
    char name[32];
    std::snprintf(name, sizeof name, format, round);
    return name;
}

}  // namespace

bool CTowerFloorView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("sub_ui/TowerLevelView.ccbi", GetParentSize(), false);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Progress is the round to be fought next and must be known before InitUI compares rounds with
    // it. Without a player it is 0, so every round shows grey and a tap gives the unreachable tip.
    m_progress = player ? player->GetChapterProcess(m_towerId) : 0;
    InitUI();
    return true;
}

void CTowerFloorView::InitUI()
{
    // Filled by the last round of the loop and read after it, since the exp and silver labels show
    // the last round's reward.
    Struct_Towerfloor boss;
    for (int round = 1; round <= kRounds; ++round) {
        Struct_Towerfloor floor;
        // A screen without a tower reads no rows.
        if (m_towerId >= 1)
            fightview::TableRow(TowerFloorRowId(m_towerId, round), floor);
        Struct_Ninjainfo enemy;
        if (floor.m_ninjaid != 0)
            fightview::TableRow(static_cast<int>(floor.m_ninjaid), enemy);
        gx::GXSpriteFrame* icon = nullptr;
        if (round == kRounds) {
            icon = CGameObjElement::GetNinjaIcon(2, enemy.m_icon);
            fightview::ShowFrame(getNode("sprite_boss_frame"),
                                 CGameObjElement::GetNinjaFrame(1, static_cast<int>(enemy.m_quality)));
            boss = floor;
        } else {
            icon = CGameObjElement::GetNinjaIcon(0, enemy.m_icon);
        }
        gx::GXNode* beaten = getNode(RoundName("sprite_beat%d", round).c_str());
        gx::GXNode* holder = getNode(RoundName("sprite_icon0%d", round).c_str());
        if (icon && holder) {
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
            const gx::GXSize size = holder->getContentSize();
            sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            if (round == kRounds)
                sprite->setScale(0.5f);
            // With progress 3, rounds 1 and 2 get the beaten mark, round 3 keeps its colours
            // without a mark, and rounds 4 to 7 turn grey.
            if (round > m_progress)
                pvpview::UseProgram(sprite, pvpview::kGreyProgram);
            holder->addChild(sprite);
        }
        fightview::SetShown(beaten, round < m_progress);
        setLabelText(getNode(RoundName("label_name0%d", round).c_str()), enemy.m_name.c_str());
        fightview::SetShown(getNode(RoundName("sprite_fight_icon%d", round).c_str()), floor.m_fightmark == 1);
    }
    setLabelText(getNode("label_exp"), static_cast<int>(boss.m_exp));
    setLabelText(getNode("label_silver"), static_cast<int>(boss.m_silver));
    Struct_Rushtower tower;
    if (m_towerId >= 1 && fightview::TableRow(m_towerId, tower)) {
        gx::GXNode* info = getNode("label_levelinfo");
        fightview::WrapAt(info, getNode("node_levelinfo"));
        setLabelText(info, tower.m_desc.c_str());
        towerview::ShowBackground(m_towerId, getNode("sprite_levelbk"), m_plists);
    }
    InitNormalHeader();
    // Kept so that onIconClick can tell the seven buttons apart; a button missing from the layout
    // leaves a null that no sender matches.
    for (int round = 1; round <= kRounds; ++round)
        m_buttons[round - 1] = getNode(RoundName("btnctrl_0%d", round).c_str());
}

void CTowerFloorView::onMenuCallBack(CUIMessger*)
{
    pvpview::RestartMusic(kFloorTrack);
}

void CTowerFloorView::onBtnFightAgain() {}

void CTowerFloorView::onIconClick(gx::GXObject* sender, unsigned int)
{
    // Rounds count from 1, so 0 means the sender was none of the stored buttons.
    int round = 0;
    for (int r = 1; r <= kRounds; ++r) {
        if (sender && m_buttons[r - 1] == sender)
            round = r;
    }
    CMainMenu* hub = GetMainMenu();
    if (round == 0 || !hub)
        return;
    if (round == m_progress) {
        auto* boss = new CTowerBossView();
        // Both ids go in before the hub receives the screen, so it never gets a boss screen
        // without its tower and round.
        boss->SetRoundID(round);
        boss->SetChapterID(m_towerId);
        hub->ChangeToSub(boss, E_TOWERBOSSVIEW);
        return;
    }
    const int tip = round < m_progress ? kBeatenTip : kUnreachableTip;
    hub->ShowErrorTip(tip, -1);
}

void CTowerFloorView::onBtnBack(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_TOWERVIEW);
}

gx::extension::SEL_GXControlHandler CTowerFloorView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CTowerFloorView::onBtnBack);
    // The tests run left to right: 13 equal characters make name[13] readable, and a digit there
    // makes name[14] readable. "BtnIconClick07" passes, while "BtnIconClick08" and
    // "BtnIconClick011" do not.
    if (std::strncmp(name, "BtnIconClick0", 13) == 0 && name[13] >= '1' && name[13] <= '7' && name[14] == '\0')
        return static_cast<gx::extension::SEL_GXControlHandler>(&CTowerFloorView::onIconClick);
    return nullptr;
}
