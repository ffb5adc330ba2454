/*
 * The arena screen: it requests the player's standing and the opponents, shows the opponents in a
 * table of cards, and runs the cool-down panel and the chest clock. A list reply is parsed into a
 * ListReply, ShowListReply turns it into m_my, m_state, m_opponents and m_rows, and Refresh brings
 * the panel, labels and table in line with them. The cool-down panel reports back through
 * SetArenaState, which takes the same path. Taking the chest starts another list request, so its
 * new waiting time comes from the server.
 */
#include "Classes/scene/sublayer/arena/CArenaListView.h"

#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/arena/ArenaReply.h"
#include "Classes/scene/sublayer/arena/CArenaAwardRuleDialogView.h"
#include "Classes/scene/sublayer/arena/CArenaCdDialogView.h"
#include "Classes/scene/sublayer/arena/CArenaRankDialogView.h"
#include "Classes/scene/sublayer/arena/COpponentCardView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/ReplyValues.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/support/GXXmlReader.h"

#include <algorithm>
#include <cstring>

namespace {

// The command numbers go out with the requests and come back in GetCMD, where
// onHttpRequestCompleted uses them to tell the two replies apart.
constexpr int kList = 8100;
constexpr int kChest = 8300;
constexpr int kArenaTrack = 13;
constexpr int kNoChestTip = 173;
constexpr int kChestClosedTip = 174;
constexpr int kChestTakenTip = 119;

// Orders by ascending rank; opponents of equal rank come in no fixed order, as std::sort is not
// stable.
bool less_func(const COpponentData& a, const COpponentData& b)
{
    return a.rank < b.rank;
}

void SetEnabled(gx::GXNode* node, bool enabled)
{
    // A null node or one that is not a control is passed over, so callers need not test what
    // getNode returned.
    if (auto* control = dynamic_cast<gx::extension::GXControl*>(node))
        control->setEnabled(enabled);
}

}  // namespace

CArenaListView::CArenaListView()
{
    // Shown by its first reply, not by the switch.
    m_openAtEnter = false;
}

CArenaListView::~CArenaListView()
{
    // The table's data source and delegate and the panel's owner are this screen, so the children
    // go while its own members still stand.
    removeAllChildrenWithCleanup(true);
}

bool CArenaListView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("sub_ui/ArenaView.ccbi", GetParentSize(), false);
    // The size of the card's node in the UI file becomes the parent size of each new card in
    // tableCellAtIndex.
    if (gx::GXNode* card = getNode("node_cardcontent"))
        m_cellSize = card->getContentSize();
    // No rows until a reply fills m_opponents, so the first reloadData builds no cards.
    m_rows = 0;
    LoadList();
    if (gx::GXNode* content = getNode("node_tablecontent")) {
        m_table = gx::extension::GXTableView::create(this, content->getContentSize());
        m_table->setDelegate(this);
        m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
        m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
        content->addChild(m_table);
        m_table->reloadData();
    }
    InitNormalHeader();
    InitContent();
    return true;
}

void CArenaListView::onExit()
{
    // m_table and m_cdPanel are plain pointers to children; they are cleared afterwards so that
    // later calls do not use freed nodes.
    ISubMenu::onExit();
    // Gone with the base's exit.
    m_table = nullptr;
    m_cdPanel = nullptr;
}

void CArenaListView::onMenuCallBack(CUIMessger*)
{
    // Effects and the previous track are stopped first so that they do not play over the arena's
    // track.
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopAllEffect();
        sound->StopBackgroundSound();
        sound->PlayBackgroundSound(kArenaTrack, true);
    }
}

void CArenaListView::LoadList()
{
    // Opens no loading dialog of its own; OnChestReply puts one up before it calls this.
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(kList);
    request->FillNormalData();
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_r_sport");
    request->Start();
}

CArenaListView::MyArenaInfo CArenaListView::ReadMyArenaInfo(pugi::xml_node my)
{
    MyArenaInfo info;
    info.rank = QXReply::Number(my, "rank");
    info.todayRest = QXReply::Number(my, "todayresttime");
    info.todayAll = QXReply::Number(my, "todayall");
    info.restTime = QXReply::Number(my, "resttime");
    info.restBatter = QXReply::Number(my, "restbatter");
    info.restPack = QXReply::Number(my, "restpack");
    return info;
}

CArenaListView::ListReply CArenaListView::ParseListReply(const std::string& body)
{
    ListReply reply;
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    const char* code = root ? gx::GXXmlReader::Attribute(root, "code") : nullptr;
    // Returns before readable is set, which ShowListReply answers with the unreadable-reply tip.
    if (!code)
        return reply;
    reply.readable = true;
    // A refusal carries just its code: "12" gives code 12 and no opponents.
    if (std::strcmp(code, "0") != 0) {
        reply.code = ParseDecimal(code);
        return reply;
    }
    // hasMy tells a missing "sport" from one holding zeros, so ShowListReply can keep the earlier
    // m_my when the element is absent.
    if (pugi::xml_node sport = root.child("sport")) {
        reply.hasMy = true;
        reply.my = ReadMyArenaInfo(sport.child("my"));
    }
    // pugixml gives null handles for missing elements, so a reply without "oppe" or "user" skips
    // the loop. After the first "user", each element sibling is read whatever its name, while text
    // and comments are passed over.
    for (pugi::xml_node user = root.child("oppe").child("user"); user; user = user.next_sibling()) {
        if (user.type() == pugi::node_element)
            reply.opponents.push_back(COpponentData::FromXML(user));
    }
    // Table rows index straight into this vector, so with the top-down fill the lowest rank number
    // stands at the top.
    std::sort(reply.opponents.begin(), reply.opponents.end(), less_func);
    return reply;
}

void CArenaListView::Refresh()
{
    if (m_state == E_ARENA_COOLDOWN) {
        // A panel already up just gets the new time and keeps its timer; building another would
        // put two over the screen.
        if (m_cdPanel) {
            m_cdPanel->SetRestTime(m_my.restTime);
        } else {
            m_cdPanel = new CArenaCdDialogView();
            m_cdPanel->SetDialogOwner(this);
            // Given before init, whose InitUI draws the time for the first time.
            m_cdPanel->SetRestTime(m_my.restTime);
            m_cdPanel->init();
            addChild(m_cdPanel, kCdPanelZ);
            // The screen's child list now holds the panel, so m_cdPanel is valid only while the
            // panel stays a child.
            m_cdPanel->release();
            const gx::GXSize size = getContentSize();
            m_cdPanel->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            m_cdPanel->setAnchorPoint(gx::GXPoint(1, 0.5f));
        }
    } else if (m_cdPanel) {
        // The panel's own tick may be what removes it: it lives until the
        // frame's pool drains.
        CArenaCdDialogView* panel = m_cdPanel;
        // Cleared before the removal, so nothing called during it finds the leaving panel here.
        m_cdPanel = nullptr;
        panel->retain();
        panel->removeFromParentAndCleanup(true);
        panel->autorelease();
    }
    InitContent();
    // The table is null when the UI file has no content node and after onExit.
    if (m_table)
        m_table->reloadData();
}

void CArenaListView::InitContent()
{
    setLabelText(getNode("label_rank"), m_my.rank);
    char times[32];
    // With 3 of 10 fights left the label reads "3/10".
    std::snprintf(times, sizeof times, "%d/%d", m_my.todayRest, m_my.todayAll);
    setLabelText(getNode("label_remain_times"), times);
    gx::GXNode* chest = getNode("btn_chest");
    gx::GXNode* clock = getNode("label_resttime");
    // Three cases: a chest not allowed is disabled and shows zero time; an allowed one with no
    // wait left is enabled; otherwise it is disabled and counts down, so a restPack of 90 starts
    // at 00:01:30.
    if (!m_chestAllowed) {
        SetEnabled(chest, false);
        setLabelText(clock, arenareply::Clock(0).c_str());
    } else if (m_my.restPack < 1) {
        setLabelText(clock, arenareply::Clock(0).c_str());
        SetEnabled(chest, true);
    } else {
        setLabelText(clock, arenareply::Clock(m_my.restPack).c_str());
        SetEnabled(chest, false);
        // Each Refresh comes through here, so a timer left from an earlier call is dropped first;
        // one timer remains, starting a fresh second.
        unschedule(static_cast<gx::ScheduleSelector>(&CArenaListView::TimerUpdate));
        schedule(static_cast<gx::ScheduleSelector>(&CArenaListView::TimerUpdate), 1.0f);
    }
}

void CArenaListView::TimerUpdate(float)
{
    // Counting from 1 draws 00:00:00, stops the timer and calls InitContent, which now takes the
    // branch that enables the chest. Since restPack is below 1 by then, that call does not start
    // the timer again.
    const int before = m_my.restPack;
    --m_my.restPack;
    if (before > 0)
        setLabelText(getNode("label_resttime"), arenareply::Clock(m_my.restPack).c_str());
    if (m_my.restPack <= 0) {
        unschedule(static_cast<gx::ScheduleSelector>(&CArenaListView::TimerUpdate));
        InitContent();
    }
}

void CArenaListView::SetArenaState(ARENA_STATE state)
{
    // The state is set before Refresh, which reads it: any state but the cool-down removes the
    // panel. The panel itself calls this, so it may be on its way out when the call returns.
    m_state = state;
    Refresh();
}

void CArenaListView::onClickRankList(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    auto* dialog = new CArenaRankDialogView();
    dialog->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    // Gives back the creation reference; the dialog now lives by the hub's hold, and without a hub
    // it is gone at once.
    dialog->release();
}

void CArenaListView::onClickAwardRules(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    auto* dialog = new CArenaAwardRuleDialogView();
    dialog->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, CMainMenu::kDialogLayerZ);
    dialog->release();
}

void CArenaListView::onClickChest(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    CMainMenu* hub = GetMainMenu();
    // The same two conditions that disable the button in InitContent; they are tested again here
    // so that no request goes out, and rank comes first, so a player without a chest gets that tip
    // even while a wait runs.
    if (!m_chestAllowed) {
        if (hub)
            hub->ShowErrorTip(kNoChestTip, -1);
        return;
    }
    if (m_my.restPack >= 1) {
        if (hub)
            hub->ShowErrorTip(kChestClosedTip, -1);
        return;
    }
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(kChest);
    request->FillNormalData();
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_sportpack");
    request->Start();
    if (hub)
        hub->ShowLoadingDlg();
}

void CArenaListView::onHttpRequestCompleted(CQXRequest* request)
{
    // Closed before any return, so a failed request does not leave the loading dialog up.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    pugi::xml_document document;
    const std::string body = request->GetResponseData();
    if (request->GetCMD() == kList) {
        ShowListReply(ParseListReply(body));
    } else if (request->GetCMD() == kChest) {
        pugi::xml_node root = QXReply::ParseRoot(document, body);
        // A root of another name is passed on as a null node, which Accepted reports as an
        // unreadable reply.
        OnChestReply(root && std::strcmp(root.name(), "VELMORA") == 0 ? root : pugi::xml_node());
    }
    // The first received reply opens the screen, even one that carries an error code; later
    // replies only update it.
    if (!m_opened) {
        m_opened = true;
        RunOpenDoor();
    }
}

void CArenaListView::ShowListReply(const ListReply& reply)
{
    // Emptied first, so an unreadable or refused reply leaves no opponents, while m_my keeps its
    // last values.
    m_opponents.clear();
    CMainMenu* hub = GetMainMenu();
    if (!reply.readable) {
        if (hub)
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
    } else if (reply.code != 0) {
        if (hub)
            hub->ShowErrorTip(reply.code, -1);
    } else {
        if (reply.hasMy) {
            m_my = reply.my;
            m_rankRead = true;
            // Remaining fights are tested before the wait: 0 fights with 300 seconds gives
            // no-times and no panel, 2 with 300 gives the cool-down, and 2 with 0 is ready.
            if (m_my.todayRest <= 0)
                m_state = E_ARENA_NO_TIMES;
            else if (m_my.restTime <= 0)
                m_state = E_ARENA_READY;
            else
                m_state = E_ARENA_COOLDOWN;
        }
        m_opponents = reply.opponents;
    }
    // Until a reply has brought the player's own data, m_my.rank is no real rank and must not be
    // compared. This step only grants the chest; a later, worse rank does not take it back here.
    if (m_rankRead && m_my.rank <= kChestRank)
        m_chestAllowed = true;
    // Set together with m_opponents and before Refresh, whose reloadData asks for the count and
    // then the cards.
    m_rows = static_cast<unsigned int>(m_opponents.size());
    Refresh();
}

void CArenaListView::OnChestReply(pugi::xml_node root)
{
    if (!arenareply::Accepted(root))
        return;
    CFightResultData* fight = CFightResultData::s_instance;
    if (!fight)
        return;
    // The fight result object is shared, so old rewards are cleared first; otherwise they would be
    // credited and shown again with this award.
    fight->Clear();
    fight->AddRewardData(root.child("award"));
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*fight->GetRewardData());
    CMainMenu* hub = GetMainMenu();
    if (hub) {
        hub->ShowErrorTip(kChestTakenTip, -1);
        // Goes up before the new list request; the reply to that request closes it.
        hub->ShowLoadingDlg();
    }
    LoadList();
    if (hub)
        hub->ShowCommonBox(fight->GetRewardData());
    // Comes after AddDataFromReward, so the header is rebuilt from the player data with the award
    // in it.
    arenareply::RefreshHeader();
}

COpponentCardView* CArenaListView::CardOf(gx::extension::GXTableViewCell* cell)
{
    // Gives null for a null cell, a cell without the tagged child, or a child of another type.
    return cell ? dynamic_cast<COpponentCardView*>(cell->getChildByTag(kCardTag)) : nullptr;
}

unsigned int CArenaListView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return m_rows;
}

gx::extension::GXTableViewCell* CArenaListView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                  unsigned int idx)
{
    // The row count and the opponents change together; past them is no row.
    const COpponentData data = idx < m_opponents.size() ? m_opponents[idx] : COpponentData();
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        // A reused card takes the new index, owner and data and then only InitUI; init runs just
        // once, for a new card.
        if (COpponentCardView* card = CardOf(cell)) {
            card->SetIndex(static_cast<int>(idx));
            card->SetOwner(this);
            card->SetData(data);
            card->InitUI();
            return cell;
        }
        // A reused cell without its view gets one below.
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = new gx::extension::GXTableViewCell();
        // Keeps the new cell alive past the return until the table takes its own reference.
        cell->autorelease();
    }
    auto* card = new COpponentCardView();
    card->SetParentSize(m_cellSize);
    card->SetIndex(static_cast<int>(idx));
    card->SetOwner(this);
    card->SetData(data);
    card->init();
    // The tag is how CardOf finds the card again when the table hands this cell back for another
    // row.
    card->setTag(kCardTag);
    cell->addChild(card);
    card->release();
    return cell;
}

gx::extension::SEL_GXControlHandler CArenaListView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                  const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // Tested first because strcmp must not be given null; a name that matches no handler also
    // gives null.
    if (!name)
        return nullptr;
    if (std::strcmp(name, "clickRankList") == 0)
        return static_cast<SEL_GXControlHandler>(&CArenaListView::onClickRankList);
    if (std::strcmp(name, "clickAwardRule") == 0)
        return static_cast<SEL_GXControlHandler>(&CArenaListView::onClickAwardRules);
    if (std::strcmp(name, "clickChest") == 0)
        return static_cast<SEL_GXControlHandler>(&CArenaListView::onClickChest);
    return nullptr;
}
