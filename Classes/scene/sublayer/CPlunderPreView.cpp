/*
 * Opens the dialog before a plunder fight and handles the fight's reply. Open stores the opponent
 * and chip, and the base's init draws them through DrawValues. The fight button leads to
 * SendFight, and a done reply comes back to OnFightDone. There the shared CFightResultData is
 * filled, the replay started, the reward added to the player and the result shown before this
 * dialog closes.
 */
#include "Classes/scene/sublayer/CPlunderPreView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CPlunderListView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "Classes/utils/MenuFormat.h"
#include "libs/gamedata/src/records/Struct_Markinfo.h"
#include "libs/gamedata/src/records/Struct_Playerlevel.h"

namespace {

constexpr int kPlunderFightType = 3;
constexpr int kWonChip = 49;
constexpr int kWonNoChip = 50;
constexpr int kLost = 48;
constexpr size_t kDescriptionSize = 256;

}  // namespace

void CPlunderPreView::Open(const CPlunderData& data, int chipId)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* dialog = new CPlunderPreView();
    // init already draws the values, so opponent and chip have to be set before it.
    dialog->SetPlunderData(data);
    dialog->SetMarkID(chipId);
    dialog->init();
    hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CPlunderPreView::DrawValues()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    Struct_Playerlevel level;
    fightview::TableRow(player ? player->GetPlayerInfoData()->m_level : 1, level);
    SetLabelText(GetNode("label_winexp"), static_cast<int>(level.m_plunderwinexp));
    SetLabelText(GetNode("label_winsilver"), static_cast<int>(level.m_plunderwinsilver));
    SetLabelText(GetNode("label_failexp"), static_cast<int>(level.m_plunderloseexp));
    // The lost silver is shown as a minus: 30 in the table gives -30. The cast comes first, so the
    // sign is applied to an int.
    SetLabelText(GetNode("label_failsilver"), -static_cast<int>(level.m_plunderlosesilver));
    Struct_Markinfo chip;
    fightview::TableRow(m_chipId, chip);
    if (gx::GXNode* icon = GetNode("sprite_markicon")) {
        icon->removeAllChildrenWithCleanup(true);
        fightview::AddCentredSprite(icon, CGameObjElement::GetMarkFragmentIcon(0, chip.m_icon));
    }
}

void CPlunderPreView::SendFight()
{
    CQXRequest* request = pvpview::NewRequest(FightCmd());
    request->AddData("ToUid", m_data.m_id);
    request->AddData("Chip", m_chipId);
    pvpview::Send(request, "/qx_w_pvp", this, this);
}

void CPlunderPreView::OnFightDone(pugi::xml_node root)
{
    CFightResultData* fight = CFightResultData::s_instance;
    if (!fight)
        return;
    // The result object is shared, so the previous fight is cleared out before this reply is read.
    fight->Clear();
    fight->InitFromXML(root);
    fight->SetFightType(kPlunderFightType);
    fight->SetEnemyName(m_data.m_nick);
    StartReplay();

    std::string description;
    Struct_Markinfo chip;
    if (!fight->IsWin()) {
        description = uifile::MenuString(kLost, kDescriptionSize);
    } else if (fightview::TableRow(m_chipId, chip)) {
        // A win with at least one chip in the reward takes string 49, a win with none takes 50,
        // and the chip's name goes into either. Without a table row for the chip the description
        // stays empty.
        const int format = fight->GetRewardData()->m_markchip >= 1 ? kWonChip : kWonNoChip;
        description = MenuFormat::WithText(uifile::MenuString(format, kDescriptionSize), chip.m_name, kDescriptionSize);
    }
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*fight->GetRewardData());

    CMainMenu* hub = GetMainMenu();
    // If the hub's current screen is not the plunder list, list is null and ShowResult sets no
    // fight-again callback.
    auto* list = dynamic_cast<CPlunderListView*>(hub ? hub->GetCurrentSubMenu() : nullptr);
    ShowResult(fight->IsWin(), description, list,
               static_cast<CDialogFightResultView::Callback>(&CPlunderListView::onBtnFightAgain));
    pvpview::RefreshHeader();
    Close();
}
