/*
 * Shows what a duel against one opponent would bring, sends the fight and deals with its outcome.
 * Open creates the dialog and hands it to the hub; DrawValues, SendFight and OnFightDone fill in
 * steps that CPreFightView leaves open. The outcome is kept in the shared CFightResultData, from
 * which the reward and the result text are then taken. After a fight the dialog starts the replay
 * and closes itself.
 */
#include "Classes/scene/sublayer/CFightPreView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/UserGuideManager/GuideStep.h"
#include "Classes/scene/sublayer/CFightListView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "Classes/utils/MenuFormat.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"
#include "libs/gamedata/src/records/Struct_Duelinfo.h"
#include "libs/gamedata/src/rules/DuelFigures.h"

namespace {

constexpr int kDuelFightType = 6;
constexpr int kWon = 52;
constexpr int kLost = 51;
constexpr size_t kDescriptionSize = 256;

// The menu string naming a reward card's kind; 0 for a kind without one.
int KindText(int type)
{
    switch (type) {
    case 1: return 40;
    case 2: return 41;
    case 3: return 46;
    case 4: return 44;
    case 5: return 45;
    default: return 0;
    }
}

// Names the first reward card only. Its name is looked up among the player's own objects, so the
// reward must have been added to the player before this runs. With no card, or an unknown one, the
// missing texts go in empty.
std::string WonDescription(CFightResultData* fight)
{
    std::string kind;
    std::string name;
    const FightReward* reward = fight->GetRewardData();
    if (!reward->m_carddatas.empty()) {
        const CardNetData& card = reward->m_carddatas.front();
        if (const int text = KindText(card.m_type))
            kind = uifile::MenuString(text, kDescriptionSize);
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        if (IGameCardBase* owned = player ? player->GetObjectByID(card.m_guid) : nullptr)
            name = owned->GetName();
    }
    return MenuFormat::WithTexts(uifile::MenuString(kWon, kDescriptionSize), kind, name, kDescriptionSize);
}

}  // namespace

void CFightPreView::Open(const CFightData& data)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* dialog = new CFightPreView();
    // The opponent must be set before init, which may already draw from it.
    dialog->SetData(data);
    dialog->init();
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    // Gives up the creation reference; from here the hub's dialog layer keeps the dialog alive.
    dialog->release();
}

// The silver to win is worked out from the opponent's coins, the silver to lose from the player's
// own. Both rates come from the table row of the opponent's level.
void CFightPreView::DrawValues()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const int silver = player ? player->GetPlayerInfoData()->m_silver : 0;
    Struct_Duelinfo duel;
    fightview::TableRow(m_data.m_level, duel);
    SetLabelText(GetNode("label_winsilver"), DuelSilverWon(m_data.m_coin, duel.m_winsilverrate));
    SetLabelText(GetNode("label_failsilver"), DuelSilverLost(silver, duel.m_losesilverrate));
    SetLabelText(GetNode("label_winexp"), static_cast<int>(duel.m_winexp));
    SetLabelText(GetNode("label_failexp"), static_cast<int>(duel.m_loseexp));
    SetLabelText(GetNode("label_winmerit"), static_cast<int>(duel.m_winmerit));
    SetLabelText(GetNode("label_failmerit"), static_cast<int>(duel.m_losemerit));
    // Comes last, so that a due tutorial mask is laid over values already drawn.
    onStepNext();
}

// Relies on DueMaskStep giving no step when there is no guide. Unlike the duel list, a missing
// node just leaves the mask out and does not cancel the guide.
void CFightPreView::onStepNext()
{
    const GuideStep* step = CUserGuideManager::DueMaskStep();
    if (!step)
        return;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    gx::GXNode* border = GetNode(step->m_borderName.c_str());
    auto* control = dynamic_cast<gx::GXTouchDelegate*>(GetNode(step->m_maskButton.c_str()));
    if (border && control)
        guide->ShowMask(step, border, control);
}

void CFightPreView::SendFight()
{
    CQXRequest* request = pvpview::NewRequest(FightCmd());
    request->AddData("ToUid", m_data.m_id);
    pvpview::Send(request, "/qx_w_pvp", this, this);
}

void CFightPreView::OnFightDone(pugi::xml_node root)
{
    CFightResultData* fight = CFightResultData::s_instance;
    if (!fight)
        return;
    // The result object is shared between fights, so the last one is wiped before this reply is
    // read into it.
    fight->Clear();
    fight->InitFromXML(root);
    fight->SetFightType(kDuelFightType);
    // Must precede the description below, which finds the won card by its id among the player's
    // objects.
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (player)
        player->AddDataFromReward(*fight->GetRewardData());
    const std::string description =
        fight->IsWin() ? WonDescription(fight) : uifile::MenuString(kLost, kDescriptionSize);
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    // While a tutorial step is pending the result dialog is skipped; the replay starts either way.
    if (!guide || !guide->CheckUserGuide()) {
        CMainMenu* hub = GetMainMenu();
        // The "fight again" callback belongs to the duel list, so the list is passed as its
        // target. The cast gives null when another screen is current.
        auto* list = dynamic_cast<CFightListView*>(hub ? hub->GetCurrentSubMenu() : nullptr);
        ShowResult(fight->IsWin(), description, list,
                   static_cast<CDialogFightResultView::Callback>(&CFightListView::onBtnFightAgain));
    }
    StartReplay();
    pvpview::RefreshHeader();
    // Last, because closing can drop the final reference to this dialog; no member may be used
    // after it.
    Close();
}
