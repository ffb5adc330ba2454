/*
 * Shows the boss of one tower round and carries its fight through to the result. init loads the
 * layout and InitUI fills it from the tables; the fight button sends tower and round, and the
 * reply is read into the shared fight data, played in a fight view and followed by the floor
 * screen with a result dialog. m_towerId and m_round must be set before init, as the lookups and
 * the request both rest on them.
 */
#include "Classes/scene/sublayer/CTowerBossView.h"

#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CTowerFloorView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "Classes/scene/sublayer/TowerBackground.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Towerfloor.h"
#include "libs/gamedata/src/rules/TowerRows.h"

#include <cstring>

namespace {

constexpr int kFightCmd = 3100;
constexpr int kFightZ = 5;
constexpr int kWonText = 53;
constexpr int kLostText = 54;
constexpr int kLostContent = 55;
constexpr size_t kTextSize = 256;

}  // namespace

bool CTowerBossView::init()
{
    if (!ISubMenu::init())
        return false;
    uifile::Read read = uifile::ReadFile("sub_ui/TowerBossView.ccbi", this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, kRootZ);
    // Borrowed from the shared instance. If it is null the screen still opens, but a fight reply
    // is then handled as a failure.
    m_fightData = CFightResultData::s_instance;
    InitUI();
    return true;
}

// Goes from tower and round to a floor row, and from that row's m_ninjaid to the enemy. A tower id
// below 1 or an m_ninjaid of 0 skips the lookup, and the record keeps its initial values.
void CTowerBossView::InitUI()
{
    Struct_Towerfloor floor;
    if (m_towerId >= 1)
        fightview::TableRow(TowerFloorRowId(m_towerId, m_round), floor);
    Struct_Ninjainfo enemy;
    if (floor.m_ninjaid != 0)
        fightview::TableRow(static_cast<int>(floor.m_ninjaid), enemy);
    if (gx::GXNode* holder = getNode("node_icon")) {
        // Emptied first, so filling the screen again does not stack icons.
        holder->removeAllChildrenWithCleanup(true);
        if (gx::GXSpriteFrame* icon = CGameObjElement::GetNinjaIcon(2, enemy.m_icon)) {
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
            sprite->setAnchorPoint(gx::GXPoint(0, 0));
            sprite->setPosition(gx::GXPoint(0, 0));
            holder->addChild(sprite);
        }
    }
    setLabelText(getNode("label_bossname"), enemy.m_name.c_str());
    gx::GXNode* words = getNode("label_talkwords");
    fightview::WrapAt(words, getNode("node_tip_frame"));
    setLabelText(words, floor.m_words.c_str());
    setLabelText(getNode("label_silver"), static_cast<int>(floor.m_silver));
    setLabelText(getNode("label_exp"), static_cast<int>(floor.m_exp));
    if (m_towerId >= 1)
        towerview::ShowBackground(m_towerId, getNode("sprite_levelbk"), m_plists);
    InitNormalHeader();
}

// Replaces this screen with the floor list of the same tower. The switch can release this object,
// so a caller that still needs its members afterwards must hold a reference.
void CTowerBossView::backToFloor()
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* floor = new CTowerFloorView();
    floor->SetTowerID(m_towerId);
    hub->ChangeToSub(floor, E_TOWERFLOORVIEW);
}

void CTowerBossView::onBtnBack(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    backToFloor();
}

// Same path as going back: giving up sends nothing to the server.
void CTowerBossView::onBtnGiveup(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    backToFloor();
}

// Changes nothing locally; rewards and progress wait for the reply.
void CTowerBossView::onBtnFight(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    CQXRequest* request = pvpview::NewRequest(kFightCmd);
    request->AddData("Chap", m_towerId);
    request->AddData("Round", m_round);
    pvpview::Send(request, "/qx_w_dup", this, this);
}

void CTowerBossView::showResult(bool won)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* result = new CDialogFightResultView();
    result->ShowRewardData(won);
    result->SetDescription(uifile::MenuString(won ? kWonText : kLostText, kTextSize));
    // Only a defeat gets the extra content text.
    if (!won)
        result->SetContent(uifile::MenuString(kLostContent, kTextSize));
    result->IsFightResultWin(won);
    result->SetRightBtnSpriteByName("BeClose_ch6");
    // The floor screen being installed is not on the hub yet; its
    // fight-again does nothing, so the dialog needs no target.
    result->init();
    hub->AddDialog(result, CMainMenu::kDialogLayerZ);
    result->release();
}

void CTowerBossView::onHttpRequestCompleted(CQXRequest* request)
{
    if (!pvpview::ReceivedReply(request, kFightCmd))
        return;
    CMainMenu* hub = GetMainMenu();
    pugi::xml_document document;
    pugi::xml_node root = pvpview::ReadRoot(document, request, nullptr);
    // A refused or unreadable reply, or missing fight data, leads to the default menu. A tip is
    // shown only if there is a root to take the code from. This return comes before retain, so the
    // count stays balanced.
    if (!pvpview::IsDone(root) || !m_fightData) {
        if (root)
            pvpview::ShowCodeTip(root);
        if (hub)
            hub->ChangeToSub(E_DEFAULTMENU);
        return;
    }
    // The switch below lets this screen go; it must live to the end.
    retain();
    // The instance is shared, so what an earlier fight left must go before the new reply is read.
    m_fightData->Clear();
    m_fightData->InitFromXML(root);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Credited without a look at the outcome, so the reply's reward data alone decides what the
    // player gets.
    if (player)
        player->AddDataFromReward(*m_fightData->GetRewardData());
    if (hub) {
        auto* fight = new CRoundFightView();
        fight->init();
        hub->addChild(fight, kFightZ);
        fight->Start();
        fight->release();
    }
    backToFloor();
    // Read from the shared data, which does not depend on this screen; m_towerId and m_round below
    // do, and need the retain above.
    const bool won = m_fightData->IsWin();
    showResult(won);
    // Only a win moves the chapter progress on.
    if (won && player)
        player->ChapterProcessForward(m_towerId, m_round);
    // Pairs with retain and may destroy this object, so nothing may touch a member after it.
    release();
}

gx::extension::SEL_GXControlHandler CTowerBossView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // strcmp must not be given null. Names without a handler here return null as well, and each
    // name has to match the layout's spelling exactly.
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnBack") == 0)
        return static_cast<SEL_GXControlHandler>(&CTowerBossView::onBtnBack);
    if (std::strcmp(name, "BtnFightBoss") == 0)
        return static_cast<SEL_GXControlHandler>(&CTowerBossView::onBtnFight);
    if (std::strcmp(name, "BtnGiveup") == 0)
        return static_cast<SEL_GXControlHandler>(&CTowerBossView::onBtnGiveup);
    return nullptr;
}
