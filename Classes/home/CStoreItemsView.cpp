/*
 * Loads the store's data, builds its one table and switches that table between tabs. init starts
 * the requests and schedules update, which polls each frame until the user-data reply is in and
 * the catalogue is loaded, builds the list and then unschedules itself. Afterwards a tab click
 * changes m_tab and m_rowCount and reloads the same table, which asks numberOfCellsInTableView and
 * tableCellAtIndex for its rows. m_tab and m_rowCount must therefore be right before any reload.
 * The opening tab and focus row have to be set before that first build, and onExit drops the node
 * pointers.
 */
#include "Classes/home/CStoreItemsView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CItemView.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/script/ScriptEntryPoints.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/ReplyValues.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"

#include <algorithm>
#include <cstring>

namespace {

// onHttpRequestCompleted accepts this reply command; the guide values below are the tutorial level
// and step numbers that init and onStepNext compare with.
constexpr int kUserData = 1301;
constexpr int kStoreMusic = 0;
constexpr int kGuideLevel = 1;
constexpr int kGuideEnterStep = 8;
constexpr int kGuideFirstRowStep = 9;
constexpr int kGuideHubStep = 11;
constexpr int kGuideTip = 1;

constexpr const char* kLayout = "store/StoreItemsView.ccbi";
// Indexed by tab number, so the order must match the tab enum in the header.
const char* const kTabButtons[] = {"ctrl_ninja", "ctrl_weapon", "ctrl_armors", "ctrl_vip"};

}  // namespace

CStoreItemsView::CStoreItemsView()
{
    // Shown by its first build, not when the hub installs it.
    m_openAtEnter = false;
}

CStoreItemsView::~CStoreItemsView()
{
    // The table holds this object as data source and delegate, so the children go while this
    // class's part of it still exists.
    removeAllChildrenWithCleanup(true);
}

void CStoreItemsView::SetTabView(int tab)
{
    // Later clicks change m_tab, while m_requestedTab keeps the opener's choice.
    m_tab = tab;
    m_requestedTab = tab;
}

void CStoreItemsView::FocusItemID(int row)
{
    // Counted from 0, unlike the row IDs given to the cells, which start at 1.
    m_focusRow = row;
    m_requestedFocus = row;
}

CItemView* CStoreItemsView::CellOf(gx::extension::GXTableViewCell* cell)
{
    // A child of another type under the same tag gives null too, so callers need a single test.
    return cell ? dynamic_cast<CItemView*>(cell->getChildByTag(CItemView::kTag)) : nullptr;
}

bool CStoreItemsView::init()
{
    if (!gx::GXLayer::init())
        return false;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    if (const GuideStep* step = guide ? guide->CheckUserGuide() : nullptr) {
        // The tip belongs to one step, level 1 step 8. The delegate is set first, so this screen
        // is already in place when the tip shows.
        if (step->m_level == kGuideLevel && step->m_stepNo == kGuideEnterStep && step->m_actionType == kGuideTip) {
            guide->SetDelegate(this);
            guide->ShowTips(step);
        }
    }
    ReadUIFile(kLayout, GetParentSize(), false);
    CTradeMgr* store = CTradeMgr::s_instance;
    // A catalogue that is loading or loaded is not requested again; the consumables below are
    // requested on each init.
    if (store && store->GetStatus() == CTradeMgr::kStatusNotLoaded)
        store->LoadShopList();
    // Scheduled before the session check, because the early return below still relies on update to
    // open the door.
    scheduleUpdate();
    m_scheduled = true;
    if (store)
        store->LoadShopListForConsume();
    // Without a session nothing can answer: the store shows without its
    // list rather than wait behind the overlay and the closed door.
    CNetUser* session = CNetUser::s_instance;
    if (!session || !session->IsLogin()) {
        gx::GXLog("no session to load the player's data for the store with");
        m_noSession = true;
        return true;
    }
    session->LoadUserInfoData(this, this);
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
    return true;
}

void CStoreItemsView::onHttpRequestCompleted(CQXRequest* request)
{
    // Closed before any check, so that a failed or foreign reply cannot leave the overlay up.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    // These returns leave m_userData false, so update keeps waiting.
    if (!request || request->GetState() != CQXRequest::kStateReceived || request->GetCMD() != kUserData)
        return;
    // The document owns the parsed tree; root and user are handles into it and must not outlive
    // it.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
    if (root) {
        const char* code = gx::GXXmlReader::Attribute(root, "code");
        // A missing code counts as an error, and the comparison is by text: "0" passes, "00" does
        // not.
        if (!code || std::strcmp(code, "0") != 0) {
            if (CMainMenu* hub = GetMainMenu())
                hub->ShowErrorTip(ParseDecimal(code), -1);
        } else if (pugi::xml_node user = root.child("user")) {
            if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
                player->UpdatePlayerDataFromXML(user);
        }
    }
    // Set after an error code or an unreadable body as well: the list is then built with the
    // player data already held.
    m_userData = true;
}

void CStoreItemsView::update(float)
{
    // m_opened makes the door open once, although update keeps running on this path.
    if (m_noSession && !m_opened) {
        m_opened = true;
        RunOpenDoor();
    }
    CTradeMgr* store = CTradeMgr::s_instance;
    // Still scheduled after this return, so the test repeats next frame and either answer may come
    // first.
    if (!m_userData || !store || store->GetStatus() != CTradeMgr::kStatusLoaded)
        return;
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    gx::GXNode* card = getNode("node_cardcontent");
    // InitWithNode goes first: InitUI needs its table, row count and row height to place the focus
    // row.
    InitWithNode(getNode("node_tablecontent"), card ? card->getContentSize() : gx::GXSize());
    InitUI();
    if (!m_opened) {
        m_opened = true;
        RunOpenDoor();
        if (ISubMenu* shown = hub ? hub->GetCurrentSubMenu() : nullptr)
            shown->InitNormalHeader();
    }
    unscheduleUpdate();
    m_scheduled = false;
}

int CStoreItemsView::RowsOf(int tab) const
{
    CTradeMgr* store = CTradeMgr::s_instance;
    // The recruit tab has a fixed number of rows. The VIP tab falls to the default of 0, since its
    // page is not made of table rows.
    switch (tab) {
    case kTabRecruit:
        return kRecruitRows;
    case kTabGiftPacks:
        return store ? store->GetGiftPackCount() : 0;
    case kTabConsumables:
        return store ? store->GetConsumCount() : 0;
    default:
        return 0;
    }
}

void CStoreItemsView::InitWithNode(gx::GXNode* listParent, const gx::GXSize& rowSize)
{
    // Both are set before the table exists because reloadData below reads them back through the
    // data source calls. An existing table is kept, so a second call adds none.
    m_rowCount = RowsOf(m_tab);
    m_cellSize = rowSize;
    if (!listParent || m_table)
        return;
    m_table = gx::extension::GXTableView::create(this, listParent->getContentSize());
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    listParent->addChild(m_table);
    m_table->reloadData();
}

void CStoreItemsView::InitUI()
{
    InitNormalHeader();
    for (int tab = 0; tab < kTabCount; ++tab) {
        // A button missing from the layout stays null and is skipped in onBtnClick. The open tab's
        // button is disabled, which also marks it as the current one.
        m_tabButtons[tab] = dynamic_cast<gx::extension::GXControlButton*>(getNode(kTabButtons[tab]));
        if (m_tabButtons[tab])
            m_tabButtons[tab]->setEnabled(tab != m_tab);
    }
    if (m_tab == kTabVip && m_table)
        m_table->setVisible(false);
    // Rows 0 to 2 need no scrolling and leave the list where the fill put it. With 10 rows of
    // height 100, focus row 5 gives -100 * (10 - 5 - 1) = -400, and the last row, 9, gives 0.
    if (m_focusRow >= 3 && m_table) {
        // The focus row at the lower edge of the list, within its scroll range.
        const float offset = -m_cellSize.height * static_cast<float>(m_rowCount - m_focusRow - 1);
        const float lowest = m_table->minContainerOffset().y;
        const float highest = m_table->maxContainerOffset().y;
        // Row 3 of that example asks for -600; if the lowest offset is -500, it becomes -500.
        // Should lowest exceed highest, highest wins.
        m_table->setContentOffset(gx::GXPoint(0, std::min(std::max(offset, lowest), highest)), false);
    }
    // The focus applies once, so a later InitUI does not scroll the list again.
    m_focusRow = -1;
}

void CStoreItemsView::RemovePage()
{
    if (gx::GXNode* parent = getNode("node_tablecontent"))
        parent->removeChildByTag(kPageTag, true);
}

void CStoreItemsView::onBtnClick(gx::GXObject* sender, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // One pass does both jobs: it enables the buttons that were not clicked and finds the tab of
    // the one that was.
    for (int tab = 0; tab < kTabCount; ++tab) {
        gx::extension::GXControlButton* button = m_tabButtons[tab];
        if (!button)
            continue;
        if (button != sender) {
            button->setEnabled(true);
            continue;
        }
        // Set before the reload, because tableCellAtIndex hands m_tab to the cells.
        m_tab = tab;
        // Must come before the script call below: removal goes by tag and would otherwise take the
        // new VIP page away.
        RemovePage();
        if (tab == kTabVip) {
            ScriptEntryPoints::InitVipListView(this);
            button->setEnabled(false);
            if (m_table)
                m_table->setVisible(false);
        } else {
            if (m_table)
                m_table->setVisible(true);
            // The reload asks for this count, so it has to be the new tab's by then.
            m_rowCount = RowsOf(tab);
            if (m_table)
                m_table->reloadData();
            button->setEnabled(false);
        }
    }
}

void CStoreItemsView::BtnPurchase(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    ScriptEntryPoints::RunTopUp();
}

unsigned int CStoreItemsView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    // A negative count would turn into a huge unsigned number; it counts as an empty list.
    return static_cast<unsigned int>(std::max(m_rowCount, 0));
}

gx::extension::GXTableViewCell* CStoreItemsView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                  unsigned int idx)
{
    // The table counts from 0 and the store cells from 1: index 0 becomes row 1.
    const int row = static_cast<int>(idx) + 1;
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        // A reused cell may come from another row or tab, so size, row and tab are all set again
        // before it is redrawn. The store view and hub stay from its creation.
        if (CItemView* item = CellOf(cell)) {
            item->SetParentSize(m_cellSize);
            item->SetRowID(row);
            item->SetTab(m_tab);
            item->InitUI();
        }
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    auto* item = new CItemView();
    // Size, row, tab and store view are set before init so that it can already use them.
    item->SetParentSize(m_cellSize);
    item->SetRowID(row);
    item->SetTab(m_tab);
    item->SetStoreView(this);
    item->init();
    item->setTag(CItemView::kTag);
    item->SetMainMenu(GetOwnMainMenu());
    cell->addChild(item);
    // The cell holds its own reference after addChild, so the one from new is given up. The cell
    // itself is autoreleased for the table to take over.
    item->release();
    cell->autorelease();
    return cell;
}

void CStoreItemsView::onStepNext()
{
    const GuideStep* step = CUserGuideManager::DueMaskStep();
    if (!step || step->m_level != kGuideLevel)
        return;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    CMainMenu* hub = GetMainMenu();
    // This step points at a button of the hub, not of the store; if its border or button is not
    // found, the tutorial ends.
    if (step->m_stepNo == kGuideHubStep) {
        gx::GXNode* border = hub ? hub->getNode(step->m_borderName.c_str()) : nullptr;
        auto* button = hub ? dynamic_cast<gx::GXTouchDelegate*>(hub->getNode(step->m_maskButton.c_str())) : nullptr;
        if (border && button)
            guide->ShowMask(step, border, button);
        else
            guide->CancelUserGuide();
        return;
    }
    if (step->m_stepNo == kGuideFirstRowStep) {
        // Without a first row the tutorial cannot point at it: it ends.
        CItemView* first = m_table ? CellOf(m_table->cellAtIndex(0)) : nullptr;
        gx::GXNode* border = first ? uifile::Find(first->GetSubMenuNodes(), step->m_borderName) : nullptr;
        if (!border) {
            guide->CancelUserGuide();
            return;
        }
        // The table is the touch target here, and its scrolling is switched off so that the first
        // row stays under the mask.
        guide->ShowMask(step, border, m_table);
        m_table->setTouchMove(false);
        return;
    }
    // A due step of this level that the store does not handle ends the tutorial.
    guide->CancelUserGuide();
}

void CStoreItemsView::onMenuCallBack(CUIMessger*)
{
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        // Running effects and the previous music stop first, so the store's track plays alone.
        sound->StopAllEffect();
        sound->StopBackgroundSound();
        sound->PlayBackgroundSound(kStoreMusic, true);
    }
}

void CStoreItemsView::onEnterTransitionDidFinish()
{
    ISubMenu::onEnterTransitionDidFinish();
}

void CStoreItemsView::onExit()
{
    ISubMenu::onExit();
    // With null here IsBuilt answers false, and the click and tutorial code skip the table.
    m_table = nullptr;  // gone with the base's exit
    for (auto*& button : m_tabButtons)
        button = nullptr;
    // Stops the polling when the screen leaves before its list was built.
    unscheduleAllSelectors();
    m_scheduled = false;
}

gx::extension::SEL_GXControlHandler CStoreItemsView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                   const char* name)
{
    if (target != this || !name)
        return nullptr;
    // The four tabs share one handler, which tells them apart by the sender and not by the name.
    for (const char* tab : {"BtnPray", "BtnGiftPack", "BtnConsum", "BtnVipInfo"}) {
        if (std::strcmp(name, tab) == 0)
            return static_cast<gx::extension::SEL_GXControlHandler>(&CStoreItemsView::onBtnClick);
    }
    if (std::strcmp(name, "BtnPurchase") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CStoreItemsView::BtnPurchase);
    return nullptr;
}
