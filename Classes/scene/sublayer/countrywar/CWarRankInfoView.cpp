/*
 * Fills one table with either players or countries, and m_mode alone decides which list the table
 * reads. A tab or page button sends a request through LoadRank. The reply comes back in
 * onHttpRequestCompleted, is parsed by the static ReadRankReply into a plain struct, and
 * ShowRankReply stores it and reloads the table. Rows are built or reused in tableCellAtIndex and
 * share the honour list read once at init. A player reply also hands control to the user guide.
 */
#include "Classes/scene/sublayer/countrywar/CWarRankInfoView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/countrywar/CRankCell.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/ReplyValues.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <cstring>

namespace {

constexpr int kNoKingText = 82;
constexpr int kTextBuffer = 512;
constexpr int kGuideTip = 1;
constexpr int kGuideMask = 0;
constexpr int kGuideLevel = 1;
constexpr int kGuideRankStep = 35;

// A missing node or one that is not a control is skipped, so a layout without that button does no
// harm.
void SetEnabled(gx::GXNode* node, bool enabled)
{
    if (auto* control = dynamic_cast<gx::extension::GXControl*>(node))
        control->setEnabled(enabled);
}

void Show(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

}  // namespace

CWarRankInfoView::CWarRankInfoView()
{
    SetRunDoor(false);
}

// Rows hold a pointer to m_honors, and members are destroyed only after this body, so removing the
// children here also keeps that pointer valid for as long as the rows live.
CWarRankInfoView::~CWarRankInfoView()
{
    // The table asks this screen for its cells until it is gone.
    removeAllChildrenWithCleanup(true);
}

bool CWarRankInfoView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("countrywar/PlayerRankInfoView.ccbi", GetParentSize(), false);
    InitUI();
    ReadHonorData();
    return true;
}

void CWarRankInfoView::onExit()
{
    ISubMenu::onExit();
    // Gone with the base's exit; a reply still on its way reloads nothing.
    m_table = nullptr;
}

// The mode is set before InitTableView because its reloadData already asks for the row count. The
// table starts empty and is filled when the player reply arrives.
void CWarRankInfoView::InitUI()
{
    m_mode = E_PLAYER_PAGE;
    SetEnabled(getNode("ctrl_userrank"), false);
    SetEnabled(getNode("ctrl_countryrank"), true);
    Show(getNode("node_myrank"), true);
    Show(getNode("node_countryrank"), false);
    InitTableView();
    LoadRank(kPlayerRank);
}

void CWarRankInfoView::InitTableView()
{
    // Measured before any row exists, since each new row takes this size as its parent size.
    if (gx::GXNode* cell = getNode("node_cellcontent"))
        m_cellSize = cell->getContentSize();
    // Without this node there is no table. m_table then stays null, which is why the code that
    // reloads it checks it first.
    if (gx::GXNode* content = getNode("node_content")) {
        m_table = gx::extension::GXTableView::create(this, content->getContentSize());
        m_table->setDelegate(this);
        m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
        m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
        content->addChild(m_table);
        m_table->reloadData();
    }
    m_page = 1;
}

void CWarRankInfoView::ReadHonorData()
{
    // Cleared first, so a missing table leaves an empty list instead of old titles.
    m_honors.clear();
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    if (auto* titles = tables ? tables->GetTable<Struct_Countrywarhonor>() : nullptr)
        m_honors = BuildHonorList(*titles);
}

void CWarRankInfoView::LoadRank(int cmd)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    auto* request = new CQXRequest();
    request->AutoRelease();
    // The Cmd is stored both as the command and as the request type; onHttpRequestCompleted drops
    // a reply in which the two differ.
    request->AddCMD(cmd);
    request->AddData("Page", m_page);
    // Country 0 is sent when there is no player data.
    request->AddData("Country", player ? player->GetPlayerInfoData()->m_countrytype : 0);
    request->FillNormalData();
    request->SetRequestType(cmd);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_r_countryrank");
    request->Start();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

CWarRankInfoView::RankReply CWarRankInfoView::ReadRankReply(const std::string& body, int cmd)
{
    RankReply reply;
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    // A wrong root name and a missing code both give null here, which makes the reply unreadable.
    // A code other than "0" is readable but refused, and the two cases are handled differently
    // later.
    const char* code = root && std::strcmp(root.name(), "VELMORA") == 0 ? gx::GXXmlReader::Attribute(root, "code")
                                                                         : nullptr;
    reply.readable = code != nullptr;
    reply.accepted = code && std::strcmp(code, "0") == 0;
    if (!reply.accepted)
        return reply;
    if (cmd == kPlayerRank) {
        // pugixml returns an empty node for a missing child, and reading on from it is allowed.
        // The two has-flags record whether the elements were really there.
        pugi::xml_node rank = root.child("userrank");
        reply.hasUserRank = rank;
        reply.curPage = AttributeInt(rank, "curpage", 0);
        pugi::xml_node list = rank.child("userlist");
        reply.hasUserList = list;
        reply.users = UserRankData::ListFromXML(list, "power");
    } else if (cmd == kCountryRank) {
        reply.countries =
            CountryRankData::RankedFromXML(root.child("countryrank"), uifile::MenuString(kNoKingText, kTextBuffer));
    }
    return reply;
}

void CWarRankInfoView::onHttpRequestCompleted(CQXRequest* request)
{
    // The loading dialog is closed before any check, so a failed or foreign request cannot leave
    // it open.
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived)
        return;
    const int cmd = request->GetCMD();
    if ((cmd != kPlayerRank && cmd != kCountryRank) || request->GetRequestType() != cmd)
        return;
    const RankReply reply = ReadRankReply(request->GetResponseData(), cmd);
    if (!reply.readable) {
        if (hub)
            hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        return;
    }
    ShowRankReply(reply, cmd);
}

void CWarRankInfoView::ShowRankReply(const RankReply& reply, int cmd)
{
    // A refusal changes nothing and shows nothing.
    if (!reply.accepted)
        return;
    // The reply goes into the list of its own Cmd, while the table draws the list of m_mode. A
    // late player reply on the country tab therefore updates m_users but still shows countries.
    if (cmd == kCountryRank) {
        m_countries = reply.countries;
        if (m_table)
            m_table->reloadData();
        return;
    }
    if (cmd != kPlayerRank)
        return;
    if (reply.hasUserRank) {
        // The page moves to the server's value but at most one step up. After asking for page 3,
        // an answer of 2 falls back to 2, while an answer of 7 gives 4.
        m_page = reply.curPage > m_page ? m_page + 1 : reply.curPage;
        if (reply.hasUserList) {
            // An empty page keeps the rows shown.
            if (!reply.users.empty())
                m_users = reply.users;
            if (m_table)
                m_table->reloadData();
        }
    }
    // Reached even when the reply held no rank element; only the player reply drives the guide.
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->SetDelegate(this);
        onStepNext();
    }
}

void CWarRankInfoView::onUserRank(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    m_mode = E_PLAYER_PAGE;
    SetEnabled(getNode("ctrl_userrank"), false);
    SetEnabled(getNode("ctrl_countryrank"), true);
    Show(getNode("ctrl_nextpage"), true);
    SetEnabled(getNode("ctrl_nextpage"), true);
    Show(getNode("node_myrank"), true);
    Show(getNode("node_countryrank"), false);
    LoadRank(kPlayerRank);
    m_page = 1;
}

void CWarRankInfoView::onCountryRank(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    m_mode = E_COUNTRY_PAGE;
    SetEnabled(getNode("ctrl_userrank"), true);
    SetEnabled(getNode("ctrl_countryrank"), false);
    // onNextPage requests players whatever the mode, so its button must be out of reach on this
    // tab.
    Show(getNode("ctrl_nextpage"), false);
    SetEnabled(getNode("ctrl_nextpage"), false);
    Show(getNode("node_myrank"), false);
    Show(getNode("node_countryrank"), true);
    LoadRank(kCountryRank);
    m_page = 1;
}

void CWarRankInfoView::onNextPage(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // Raised before the call because LoadRank sends m_page; the reply then settles the final
    // value.
    ++m_page;
    LoadRank(kPlayerRank);
}

void CWarRankInfoView::onStepNext()
{
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    const GuideStep* step = guide ? guide->CheckUserGuide() : nullptr;
    if (!step)
        return;
    CMainMenu* hub = GetMainMenu();
    // Open dialogs are cleared for any pending step, even one this screen goes on to ignore.
    if (hub)
        hub->ClearDialogLayer();
    if (step->m_actionType == kGuideTip) {
        guide->ShowTips(step);
        return;
    }
    if (step->m_actionType != kGuideMask || step->m_level != kGuideLevel || step->m_stepNo != kGuideRankStep)
        return;
    // Both nodes are looked up in the main menu, not in this view. If either is missing, the guide
    // is cancelled instead of waiting for a button that cannot be pressed.
    gx::GXNode* border = hub ? hub->getNode(step->m_borderName.c_str()) : nullptr;
    auto* button = hub ? dynamic_cast<gx::GXTouchDelegate*>(hub->getNode(step->m_maskButton.c_str())) : nullptr;
    if (border && button)
        guide->ShowMask(step, border, button);
    else
        guide->CancelUserGuide();
}

unsigned int CWarRankInfoView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return static_cast<unsigned int>(m_mode == E_COUNTRY_PAGE ? m_countries.size() : m_users.size());
}

gx::extension::GXTableViewCell* CWarRankInfoView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                    unsigned int idx)
{
    // The row view is a tagged child of the table cell, so a recycled cell brings its row back and
    // only the contents change.
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    CRankCell* row = cell ? dynamic_cast<CRankCell*>(cell->getChildByTag(kCellTag)) : nullptr;
    const bool reused = row != nullptr;
    if (!cell) {
        cell = new gx::extension::GXTableViewCell();
        cell->autorelease();
    }
    if (!row) {
        cell->removeAllChildrenWithCleanup(true);
        row = new CRankCell();
        row->SetParentSize(m_cellSize);
    }
    row->SetIndex(static_cast<int>(idx));
    // An index past the end gets a default row instead of an out-of-range read, for example index
    // 7 with five countries.
    if (m_mode == E_COUNTRY_PAGE)
        row->SetCountryData(idx < m_countries.size() ? m_countries[idx] : CountryRankData());
    else
        row->SetUserData(idx < m_users.size() ? m_users[idx] : UserRankData());
    // The type must be set before init or loadCCBI, as it differs between the tabs. A recycled row
    // that last showed the other tab has to load its layout again.
    if (row->GetType() != m_mode) {
        row->SetType(m_mode);
        // A new row reads its file in init.
        if (reused)
            row->loadCCBI();
    }
    row->SetHonorList(&m_honors);
    if (reused) {
        row->InitUI();
        return cell;
    }
    row->init();
    row->setTag(kCellTag);
    cell->addChild(row);
    // The cell retains the row in addChild, so dropping the reference from new leaves the cell as
    // its owner.
    row->release();
    return cell;
}

void CWarRankInfoView::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell*,
                                        const gx::GXPoint&)
{
}

gx::extension::SEL_GXControlHandler CWarRankInfoView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                    const char* name)
{
    // Only handlers aimed at this view are resolved; an unknown name gives null.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "clickUserRank") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CWarRankInfoView::onUserRank);
    if (std::strcmp(name, "clickCountryRank") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CWarRankInfoView::onCountryRank);
    if (std::strcmp(name, "BtnNextPage") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CWarRankInfoView::onNextPage);
    return nullptr;
}

bool CWarRankInfoView::onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node)
{
    return ISubMenu::onAssignGXBMemberVariable(target, name, node);
}
