/*
 * Counts the arena cool-down once a second and lets the player pay gold to end it. The button
 * opens a confirmation, whose callback sends the request; an accepted reply takes the gold off.
 * Both ways out, the timer and the reply, end in the owner's SetArenaState, which removes this
 * panel, so that call comes last. The open confirmation points back at the panel and is closed
 * before the panel goes.
 */
#include "Classes/scene/sublayer/arena/CArenaCdDialogView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/sublayer/arena/ArenaReply.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/utils/CConfigMgr.h"
#include "Classes/utils/MenuFormat.h"

#include <cstring>

namespace {

constexpr int kCancel = 8301;
constexpr int kConfirmString = 139;
// Characters without the terminator: MenuString is asked for 128 bytes to hold 127.
constexpr size_t kConfirmLimit = 127;
constexpr int kNoGoldTip = 8;
constexpr int kCancelledTip = 151;

}  // namespace

CArenaCdDialogView::~CArenaCdDialogView()
{
    // Covers a panel destroyed without an onExit; after one, m_confirm is already null and this
    // does nothing.
    CloseConfirm();
}

void CArenaCdDialogView::SetRestTime(int seconds)
{
    m_restTime = seconds;
    // Before init the file is not read: its label shows the time when it is.
    if (!m_nodes.empty())
        ShowTime();
}

bool CArenaCdDialogView::init()
{
    if (!ISubView::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/ArenaCdDialogView.ccbi", this, this, this, gx::GXSize());
    AddPlist(read.sheets);
    setContentSize(gx::GXSize(kWidth, kHeight));
    // Without a root the panel still runs its timer, so the cool-down still ends and the owner is
    // told.
    if (read.root)
        addChild(read.root);
    InitUI();
    return true;
}

void CArenaCdDialogView::InitUI()
{
    schedule(static_cast<gx::ScheduleSelector>(&CArenaCdDialogView::TimerUpdate), 1.0f);
    m_price = CConfigMgr::GetValue(kPriceSetting);
    ShowTime();
}

void CArenaCdDialogView::onExit()
{
    CloseConfirm();
    ISubView::onExit();
}

void CArenaCdDialogView::ShowTime()
{
    setLabelText(getNode("label_time"), arenareply::Clock(m_restTime).c_str());
}

void CArenaCdDialogView::TimerUpdate(float)
{
    // The value before the tick decides whether to draw: from 1 the label shows 00:00:00 and the
    // count ends in the same tick, while a start at 0 drops to -1 and ends without showing a
    // negative time.
    const int before = m_restTime;
    --m_restTime;
    if (before > 0)
        ShowTime();
    if (m_restTime <= 0) {
        // The timer stops before the owner is told, because the owner takes the panel off the
        // screen in that call.
        unschedule(static_cast<gx::ScheduleSelector>(&CArenaCdDialogView::TimerUpdate));
        if (m_owner)
            m_owner->SetArenaState(CArenaListView::E_ARENA_READY);
    }
}

void CArenaCdDialogView::onCdCancel(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    // An earlier confirmation is closed first, so at most one is open and its reference is not
    // lost when m_confirm is overwritten.
    CloseConfirm();
    auto* dialog = new CCommonDialogView();
    dialog->SetCellOwner(this);
    dialog->SetDescription(
        MenuFormat::WithInt(uifile::MenuString(kConfirmString, kConfirmLimit + 1), m_price, kConfirmLimit));
    dialog->SetCallbackFunc(this, static_cast<CCommonDialogView::Callback>(&CArenaCdDialogView::CancelArenaCd));
    dialog->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    m_confirm = dialog;  // keeps the creation reference
}

void CArenaCdDialogView::CloseConfirm()
{
    CCommonDialogView* dialog = m_confirm;
    if (!dialog)
        return;
    // Cleared before the dialog is touched, so a nested call finds nothing to close. The callback
    // is cut next, so the dialog can no longer reach this panel, and the release at the end gives
    // back the creation reference kept by onCdCancel.
    m_confirm = nullptr;
    dialog->SetCallbackFunc(nullptr, nullptr);
    if (dialog->getParent())
        dialog->removeFromParentAndCleanup(true);
    dialog->release();
}

void CArenaCdDialogView::CancelArenaCd()
{
    CMainMenu* hub = GetMainMenu();
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Without player data the gold counts as 0, and no request is sent.
    const int gold = player ? player->GetPlayerInfoData()->m_gold : 0;
    if (gold <= m_price) {
        if (hub)
            hub->ShowErrorTip(kNoGoldTip, -1);
        return;
    }
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(kCancel);
    request->FillNormalData();
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_sportpack");
    request->Start();
    if (hub)
        hub->ShowLoadingDlg();
}

void CArenaCdDialogView::onHttpRequestCompleted(CQXRequest* request)
{
    CMainMenu* hub = GetMainMenu();
    // Closed ahead of the early returns, so a failed request does not leave the loading dialog up.
    if (hub)
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived || request->GetCMD() != kCancel)
        return;
    pugi::xml_document document;
    if (!arenareply::Accepted(QXReply::ParseRoot(document, request->GetResponseData())))
        return;
    // The price is taken off locally once the reply is accepted, and before the header is rebuilt,
    // so that the header can show the new amount.
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddGold(-m_price);
    arenareply::RefreshHeader();
    if (hub)
        hub->ShowErrorTip(kCancelledTip, -1);
    if (m_owner)
        m_owner->SetArenaState(CArenaListView::E_ARENA_READY);
}

gx::extension::SEL_GXControlHandler CArenaCdDialogView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                      const char* name)
{
    if (name && std::strcmp(name, "clickCancelCd") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CArenaCdDialogView::onCdCancel);
    return nullptr;
}
