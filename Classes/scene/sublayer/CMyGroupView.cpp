/*
 * Shows the battle team as a scrolling list and carries out card changes chosen in the picker. On
 * opening, the bag decides whether to send a team change, reload the team or simply show what is
 * there; the list is then built with one row more than there are open positions. Replies update
 * the shared battle team first and reload the list afterwards, so the rows draw from the new
 * state. The scroll position travels through the bag between screens, and taps are passed on to
 * the row they hit.
 */
#include "Classes/scene/sublayer/CMyGroupView.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CTeamReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/CMyGroupCardView.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/platform/GXCommon.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kFromPicker = E_GAMEOBJLISTVIEW;
constexpr int kTipZ = 3;
constexpr int kMaskStepFirst = 17;   // the first team member
constexpr int kMaskStepSecond = 13;  // the second

gx::GXSize SizeOf(gx::GXNode* node)
{
    return node ? node->getContentSize() : gx::GXSize();
}

CActiveTeamMgr* BattleTeam()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    return player ? player->GetActiveTeam() : nullptr;
}

// Finds the row by the tag that tableCellAtIndex gives it; a null cell, or a child of another
// type, yields null.
CMyGroupCardView* RowOf(gx::extension::GXTableViewCell* cell)
{
    return cell ? dynamic_cast<CMyGroupCardView*>(cell->getChildByTag(CMyGroupView::kRowTag)) : nullptr;
}

}  // namespace

// Children go while this object is still whole: the rows keep a plain pointer to it as their
// owner, and the table has it as data source and delegate.
CMyGroupView::~CMyGroupView()
{
    removeAllChildrenWithCleanup(true);
}

// The file must be read before InitWithNode, which looks up its nodes by name, and the bag is
// handled before the list is built.
bool CMyGroupView::init()
{
    if (!gx::GXLayer::init())
        return false;
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->SetDelegate(this);
        onStepNext();
    }
    ReadUIFile("sub_ui/ListMyTeamView.ccbi", GetParentSize(), false);
    InitMessger();
    InitWithNode(getNode("node_tablecontent"), SizeOf(getNode("node_cardcontent")));
    InitNormalHeader();
    return true;
}

void CMyGroupView::onEnterTransitionDidFinish()
{
    ISubMenu::onEnterTransitionDidFinish();
}

void CMyGroupView::onExit()
{
    ISubMenu::onExit();
    m_table = nullptr;  // gone with the base's exit
}

// Opens the loading dialog and closes it at once only where no request is started. In the other
// cases it stays until onHttpRequestCompleted closes it.
void CMyGroupView::InitMessger()
{
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->ShowLoadingDlg();
    if (m_initMessager && m_initMessager->GetData("from") == kFromPicker) {
        const int select = m_initMessager->GetData("select");
        // A selection of -1 means no card was chosen, so the team is left as it is and nothing is
        // sent.
        if (select == -1) {
            if (hub)
                hub->CloseLoadding();
            return;
        }
        // The row stored its index from 0 and the server request counts from 1: a bag "Seq" of 2
        // goes out as 3.
        SendTeamChange(m_initMessager->GetData("cmd"), m_initMessager->GetData("Seq") + 1,
                       m_initMessager->GetData("oldid"), select);
        return;
    }
    CActiveTeamMgr* team = BattleTeam();
    CNetUser* session = CNetUser::s_instance;
    if (team && team->GetNeedReload() && session) {
        session->LoadNinjaList(this, this);
        if (hub)
            hub->ShowLoadingDlg();
        return;
    }
    if (hub)
        hub->CloseLoadding();
}

void CMyGroupView::SendTeamChange(int cmd, int seq, int oldId, int newId)
{
    CQXRequest* request = new CQXRequest();
    request->AutoRelease();
    request->FillNormalData();
    request->AddCMD(cmd);
    request->AddData("Seq", seq);
    request->AddData("OldID", oldId);
    request->AddData("NewID", newId);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_ninjalist");
    request->Start();
}

// Sets the row count and cell size before the table is created, since the table takes its rows
// from this view. Four open positions give five rows, the last for the next position; without
// player data there is one row.
void CMyGroupView::InitWithNode(gx::GXNode* node, const gx::GXSize& rowSize)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // A wild slot count from a reply stays within what a battle team can hold.
    m_members = std::clamp(player ? player->GetMaxTeamMembers() : 0, 0, CActiveTeamMgr::kMaxSlots);
    m_rows = static_cast<unsigned int>(m_members) + 1;
    m_cellSize = rowSize;
    if (!node)
        return;
    m_table = gx::extension::GXTableView::create(this, node->getContentSize());
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    node->addChild(m_table);
    if (!m_initMessager)
        return;
    // Only a return from the picker, the upgrade or the strength screen restores the scroll
    // position; any other origin leaves the new list where it starts.
    const int from = m_initMessager->GetData("from");
    if (from == kFromPicker || from == E_UPGRADEVIEW || from == E_STRENGTHVIEW)
        RestoreBagOffset();
}

void CMyGroupView::RestoreBagOffset()
{
    if (!m_table || !m_initMessager)
        return;
    const gx::GXPoint offset(static_cast<float>(m_initMessager->GetData("offsetx")),
                             static_cast<float>(m_initMessager->GetData("offsety")));
    m_table->setContentOffset(offset, false);
}

// Cuts the fraction because the bag carries whole numbers: -350.7 is stored as -350. Without a
// table the result is 0.
int CMyGroupView::GetOffsetX() const
{
    return m_table ? static_cast<int>(m_table->getContentOffset().x) : 0;
}

int CMyGroupView::GetOffsetY() const
{
    return m_table ? static_cast<int>(m_table->getContentOffset().y) : 0;
}

// Puts the guide's mask on a named node inside one of the first two rows. Step 17 points at row 0
// and step 13 at row 1; other steps, other levels, or a row that is not there leave everything
// unchanged.
void CMyGroupView::onStepNext()
{
    const GuideStep* step = CUserGuideManager::DueMaskStep();
    if (!step || step->m_level != 1)
        return;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    unsigned int row = 0;
    if (step->m_stepNo == kMaskStepFirst)
        row = 0;
    else if (step->m_stepNo == kMaskStepSecond)
        row = 1;
    else
        return;
    if (!m_table)
        return;
    CMyGroupCardView* view = RowOf(m_table->cellAtIndex(row));
    if (!view)
        return;
    gx::GXNode* border = uifile::Find(view->GetSubMenuNodes(), step->m_borderName);
    if (border) {
        guide->ShowMask(step, border, m_table);
        // The list is held still while the mask is up, as scrolling would move the row away from
        // under it.
        m_table->setTouchMove(false);
        return;
    }
    // The row exists but has no node of that name, so scrolling is allowed again and the guide is
    // cancelled rather than left waiting on nothing.
    m_table->setTouchMove(true);
    guide->CancelUserGuide();
}

unsigned int CMyGroupView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return m_rows;
}

// A reused cell already holds a row with its owner and size, so only the index changes before it
// is redrawn. A new row needs its size and index before init, which draws immediately.
gx::extension::GXTableViewCell* CMyGroupView::tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx)
{
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (CMyGroupCardView* view = RowOf(cell)) {
            view->SetTeamIndex(static_cast<int>(idx));
            view->setTag(kRowTag);
            view->InitUI();
        }
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    auto* view = new CMyGroupCardView();
    view->SetParentSize(m_cellSize);
    view->SetTeamIndex(static_cast<int>(idx));
    view->SetOwner(this);
    view->init();
    view->setTag(kRowTag);
    cell->addChild(view);
    // The cell holds the row from here on, so the reference from new is dropped; the cell itself
    // is handed back autoreleased.
    view->release();
    cell->autorelease();
    return cell;
}

void CMyGroupView::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                    const gx::GXPoint& location)
{
    if (CMyGroupCardView* view = RowOf(cell))
        view->ClickEnd(location);
}

void CMyGroupView::tableCellHighlight(gx::extension::GXTableView*, gx::extension::GXTableViewCell*,
                                      const gx::GXPoint&)
{
}

void CMyGroupView::tableCellUnhighlight(gx::extension::GXTableView*, gx::extension::GXTableViewCell*,
                                        const gx::GXPoint&)
{
}

void CMyGroupView::onBtnBack(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_DEFAULTMENU);
}

void CMyGroupView::onMenuItem(gx::GXObject*) {}

gx::ObjectSelector CMyGroupView::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CMyGroupView::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CMyGroupView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CMyGroupView::onBtnBack);
    return nullptr;
}

// The loading dialog is closed before any check, so a failed request does not leave it on the
// screen. The command then separates the full team list from a single change.
void CMyGroupView::onHttpRequestCompleted(CQXRequest* request)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    if (request->GetCMD() == kTeamListCmd)
        OnTeamList(request);
    else
        OnTeamChange(request);
}

void CMyGroupView::OnTeamList(CQXRequest* request)
{
    const CTeamReply reply(request->GetResponseData());
    CMainMenu* hub = GetMainMenu();
    if (!reply.IsReadable()) {
        gx::GXLog("a team list reply that does not read");
        if (hub)
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        return;
    }
    if (!reply.IsTaken()) {
        // The tip of an earlier refusal is removed by its tag, so that two do not lie on top of
        // each other.
        removeChildByTag(kTipTag, true);
        auto* tip = new CShowTipView();
        tip->SetText(reply.Message().c_str());
        tip->init();
        tip->setTag(kTipTag);
        addChild(tip, kTipZ);
        tip->RunAnim();
        tip->release();
        return;
    }
    if (CActiveTeamMgr* team = BattleTeam())
        reply.ApplyTo(*team);
    if (!m_table)
        return;
    // Read before the reload and set again after it, so that the player stays at the same place in
    // the list.
    const gx::GXPoint offset = m_table->getContentOffset();
    m_table->reloadData();
    m_table->setContentOffset(offset, false);
}

void CMyGroupView::OnTeamChange(CQXRequest* request)
{
    const CTeamReply reply(request->GetResponseData());
    CMainMenu* hub = GetMainMenu();
    if (!reply.IsReadable()) {
        gx::GXLog("a team change reply that does not read");
        if (hub)
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        return;
    }
    // The command in the bag is the one InitMessger sent; without a bag the expected value is 0.
    const int expected = m_initMessager ? m_initMessager->GetData("cmd") : 0;
    if (!reply.IsTaken() || request->GetCMD() != expected) {
        // A Cmd the bag does not name shows string 0.
        if (hub)
            hub->ShowErrorTip(reply.IsTaken() ? 0 : reply.Code(), -1);
        return;
    }
    // Applied even when there is no table, as after onExit, so the shared team stays current
    // although nothing is redrawn.
    if (CActiveTeamMgr* team = BattleTeam())
        reply.ApplyTo(*team);
    if (!m_table)
        return;
    m_table->reloadData();
    // The rows are rebuilt first; then the list goes back to the offset saved when the picker was
    // opened.
    if (m_initMessager && m_initMessager->GetData("from") == kFromPicker)
        RestoreBagOffset();
}
