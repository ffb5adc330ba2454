/*
 * Holds the current opponents in m_records and shows them as table rows that are filled again as
 * data changes. init reads the screen, asks for a page, swaps the search background for an edit
 * box and builds the table. Replies arrive in onHttpRequestCompleted, which tells a page from a
 * nick search by command number; a search replaces the records with one row at most. The tutorial
 * enters through OnOpened and onStepNext, which can lock and unlock the table's scrolling.
 */
#include "Classes/scene/sublayer/CFightListView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/UserGuideManager/GuideStep.h"
#include "Classes/scene/sublayer/CFightCardView.h"
#include "Classes/scene/sublayer/CFightPreView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "Classes/utils/calcCharCount.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

#include <cstring>

namespace {

// The two command numbers are used twice: to send a request and to recognise its reply in
// onHttpRequestCompleted. Both places must agree.
constexpr int kPageCmd = 1701;
constexpr int kSearchCmd = 5000;
constexpr int kPlaceholderText = 136;
constexpr int kNickTooLong = 125;
// The edit box's own limit on typing; onClickSearch still checks the text against kNickRefused.
constexpr int kNickLength = 10;

}  // namespace

bool CFightListView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadScreen("sub_ui/FightListView.ccbi");
    SendPage();
    BuildSearchBox();
    BuildTable();
    InitNormalHeader();
    return true;
}

// Without a session nothing is sent; without a player the request goes out for level 1.
void CFightListView::SendPage()
{
    CNetUser* session = CNetUser::s_instance;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (session)
        session->FightList(kPageCmd, m_pageCounter, player ? player->GetPlayerInfoData()->m_level : 1, this, this);
}

// The layout can't hold an edit box itself, so its background sprite marks the place and becomes
// the box's skin. If the sprite is absent there is no search box, and onClickSearch treats the
// text as empty.
void CFightListView::BuildSearchBox()
{
    auto* background = dynamic_cast<gx::extension::GXScale9Sprite*>(getNode("sprite_input"));
    if (!background || !background->getParent())
        return;
    // The box will be a child of the screen, while the sprite's position is relative to its
    // parent, so it is converted through world space. With an unscaled parent at (100, 50) and the
    // sprite at (20, 10), the world point is (120, 60). This must happen before the sprite loses
    // its parent.
    const gx::GXPoint position =
        convertToNodeSpace(background->getParent()->convertToWorldSpace(background->getPosition()));
    const gx::GXSize size = background->getContentSize();
    const gx::GXPoint anchor = background->getAnchorPoint();
    // Leaving the parent drops the parent's reference, which could free the sprite before the edit
    // box takes it. The release after create balances this.
    background->retain();
    background->removeFromParentAndCleanup(false);
    // The sprite now belongs to the edit box, so the name must no longer lead to it.
    m_nodes.erase("sprite_input");
    m_searchBox = gx::extension::GXEditBox::create(size, background);
    background->release();
    if (!m_searchBox)
        return;
    m_searchBox->setAnchorPoint(anchor);
    m_searchBox->setPosition(position);
    m_searchBox->setPlaceHolder(uifile::MenuString(kPlaceholderText, 256).c_str());
    m_searchBox->setMaxLength(kNickLength);
    m_searchBox->setFontColor(gx::gxc3(120, 75, 60));
    m_searchBox->setInputMode(gx::extension::kEditBoxInputModeSingleLine);
    m_searchBox->setReturnType(gx::extension::kKeyboardReturnTypeDone);
    addChild(m_searchBox, 1);
}

void CFightListView::AddRecord(pugi::xml_node user)
{
    m_records.push_back(CFightData::FromXML(user));
}

// Size, row and data are set before init because init already draws them. The card is returned
// without a release, so its creation reference passes to the caller.
CPvpCardView* CFightListView::NewCard(int row)
{
    if (row < 0 || row >= RecordCount())
        return nullptr;
    auto* card = new CFightCardView();
    card->SetParentSize(m_cellSize);
    card->SetRowIndex(row);
    card->SetData(m_records[static_cast<size_t>(row)]);
    card->init();
    return card;
}

// Reuses a card for another row: only the data is exchanged and drawn, while the layout stays
// loaded. A card of another class or a row outside the records is left alone.
void CFightListView::FillCard(CPvpCardView* card, int row)
{
    auto* duel = dynamic_cast<CFightCardView*>(card);
    if (!duel || row < 0 || row >= RecordCount())
        return;
    duel->SetRowIndex(row);
    duel->SetData(m_records[static_cast<size_t>(row)]);
    duel->InitUI();
}

void CFightListView::onClickSearch(gx::GXObject*, unsigned int)
{
    const char* text = m_searchBox ? m_searchBox->getText() : "";
    const std::string nick = text ? text : "";
    CMainMenu* hub = GetMainMenu();
    // A count of 20 passes and 21 is refused. The check comes before the empty test and sends
    // nothing.
    if (calcCharCount(nick.c_str()) >= kNickRefused) {
        if (hub)
            hub->ShowErrorTip(kNickTooLong, -1);
        return;
    }
    // An empty search asks for an ordinary page, which is the way back from a search result.
    if (nick.empty()) {
        if (hub)
            hub->ShowLoadingDlg();
        SendPage();
        return;
    }
    CQXRequest* request = pvpview::NewRequest(kSearchCmd);
    request->AddData("Nick", nick.c_str());
    pvpview::Send(request, "/qx_r_nickinfo", this, this);
}

void CFightListView::onClickMoreFights(gx::GXObject*, unsigned int)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
    SendPage();
}

void CFightListView::onBtnFightAgain()
{
    // The remembered row may not fit the present list: with 5 remembered and one record left after
    // a search, nothing opens.
    if (m_lastTouched >= 0 && m_lastTouched < RecordCount())
        CFightPreView::Open(m_records[static_cast<size_t>(m_lastTouched)]);
}

void CFightListView::OnOpened()
{
    // The screen must be the guide's delegate before the step is handled; the direct call then
    // deals with a step that is already due.
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->SetDelegate(this);
        onStepNext();
    }
}

void CFightListView::onStepNext()
{
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    const GuideStep* step = guide ? guide->CheckUserGuide() : nullptr;
    if (!step)
        return;
    // Action type 0 points at a node through a mask. Type 1 is handled for level 1 alone: step 24
    // shows tips, and step 27 gives the table back the scrolling that step 25 took away.
    if (step->m_actionType == 0) {
        ShowMaskStep(step);
        return;
    }
    if (step->m_actionType != 1 || step->m_level != 1)
        return;
    if (step->m_stepNo == 24)
        guide->ShowTips(step);
    else if (step->m_stepNo == 27 && m_table)
        m_table->setTouchMove(true);
}

void CFightListView::ShowMaskStep(const GuideStep* step)
{
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    CMainMenu* hub = GetMainMenu();
    if (step->m_level == 1 && step->m_stepNo == 25) {
        // The first row's button, with the table taking the touch.
        CPvpCardView* first = m_table ? CardOf(m_table->cellAtIndex(0)) : nullptr;
        // The border is looked up in the card, not in the screen, since each row has its own
        // layout. An empty table gives no card, and the guide is cancelled.
        gx::GXNode* border = first ? first->getNode(step->m_borderName.c_str()) : nullptr;
        if (!border) {
            guide->CancelUserGuide();
            return;
        }
        // Scrolling would move the row away from under the mask; onStepNext turns it on again at
        // step 27.
        m_table->setTouchMove(false);
        guide->ShowMask(step, border, m_table);
        return;
    }
    // Steps 28 and 2 of level 1 point at nodes of the main menu, other steps at this screen. The
    // menu can be null, so both lookups test the holder.
    ISubView* holder = this;
    if (step->m_level == 1 && (step->m_stepNo == 28 || step->m_stepNo == 2))
        holder = hub;
    gx::GXNode* border = holder ? holder->getNode(step->m_borderName.c_str()) : nullptr;
    auto* control = dynamic_cast<gx::GXTouchDelegate*>(holder ? holder->getNode(step->m_maskButton.c_str()) : nullptr);
    // The mask needs a frame to show and a node that takes touches. If either is missing, the
    // guide is cancelled instead of waiting for a press that can't come.
    if (!border || !control) {
        guide->CancelUserGuide();
        return;
    }
    guide->ShowMask(step, border, control);
}

gx::extension::SEL_GXControlHandler CFightListView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                  const char* name)
{
    if (!name)
        return nullptr;
    // These names must match those in the layout; an unknown name gets null and so no handler from
    // here.
    if (std::strcmp(name, "searchHandler") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CFightListView::onClickSearch);
    if (std::strcmp(name, "clickMoreFights") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CFightListView::onClickMoreFights);
    return nullptr;
}

void CFightListView::onHttpRequestCompleted(CQXRequest* request)
{
    if (pvpview::ReceivedReply(request, kPageCmd)) {
        ReadPage(request, true);
        return;
    }
    if (pvpview::IsReply(request, kSearchCmd))
        ReadSearch(request);
}

void CFightListView::ReadSearch(CQXRequest* request)
{
    // Cleared before the reply is read, so a failed search ends in an empty list and not in the
    // old rows.
    ClearRecords();
    // The nodes are handles into this document, so it must live until AddRecord has copied the
    // values.
    pugi::xml_document document;
    pugi::xml_node root = pvpview::ReadRoot(document, request, "VELMORA");
    // A finished reply with a user gives one row, and one without a user gives none and no tip. An
    // unfinished reply with a root shows its code; with no root at all there is no tip.
    if (pvpview::IsDone(root)) {
        if (pugi::xml_node user = root.child("user"))
            AddRecord(user);
    } else if (root) {
        pvpview::ShowCodeTip(root);
    }
    // Runs in all of these cases, because the table must follow the records cleared above.
    ShowRows();
}
