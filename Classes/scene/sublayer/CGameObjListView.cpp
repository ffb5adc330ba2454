/*
 * Fills a table with one row per card of the bag's kind and gathers the cards the player taps
 * until enough are chosen. init reads the bag and then InitUI, which counts the rows before it
 * builds the table; the table then draws its cells through cellOf from the row count, cell size
 * and row flags kept here. Each tap goes to the row's card cell first, and the cell's selected
 * state then updates m_chosen and the flags. A full choice and Back both end in HandBack, which
 * opens the next screen on the hub.
 */
#include "Classes/scene/sublayer/CGameObjListView.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/platform/GXCommon.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kGuideLevel = 1;
constexpr int kGuideStep = 14;

// The flag picks between two counts of the player model: all objects of type T, or only those not
// in use.
template <typename T>
int CountOf(CPlayerDataMgr& player, bool all)
{
    return all ? player.GetObjCount<T>() : player.GetObjNotUesedCount<T>();
}

}  // namespace

bool CGameObjListView::init()
{
    if (!GXLayer::init())
        return false;
    ReadUIFile(kFile, GetParentSize(), false);
    // Without a bag the member defaults stand: ninja cards, unused ones only, one to choose. The
    // bag must be read before InitUI, because CalcRowCount depends on the kind and on m_viewAll.
    if (m_initMessager) {
        m_viewAll = m_initMessager->GetData("viewall") == 1;
        // The number is kept unchecked. One that no kind has falls to the default case of
        // CalcRowCount and gives an empty list.
        m_viewType = static_cast<E_TAB_TYPE>(m_initMessager->GetData("viewtype"));
        m_maxSelected = m_initMessager->GetData("maxselected");
    }
    InitUI();
    return true;
}

// onStepNext tests m_table, so a tutorial step that arrives after the exit does nothing.
void CGameObjListView::onExit()
{
    ISubMenu::onExit();
    m_table = nullptr;  // gone with the base's exit
}

void CGameObjListView::RunCloseDoor()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToLoadData();
}

CGameObjCardView* CGameObjListView::CardViewOf(gx::GXNode* cell)
{
    return cell ? dynamic_cast<CGameObjCardView*>(cell->getChildByTag(CGameObjCardView::kTag)) : nullptr;
}

void CGameObjListView::setRowCount(int rows)
{
    // The clamp comes before the cast to size_t, where -1 would turn into a huge size. Flags of
    // rows that remain keep their values when the count changes.
    m_rowCount = std::max(rows, 0);
    m_rowFlags.resize(static_cast<size_t>(m_rowCount), false);
}

void CGameObjListView::CalcRowCount()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    int rows = 0;
    if (player) {
        switch (m_viewType) {
        case E_TAB_NINJA: rows = CountOf<CPlayerNinja>(*player, m_viewAll); break;
        case E_TAB_WEAPON: rows = CountOf<CPlayerWeapon>(*player, m_viewAll); break;
        case E_TAB_ARMOR: rows = CountOf<CPlayerArmor>(*player, m_viewAll); break;
        case E_TAB_ACCESSORY: rows = CountOf<CPlayerAccessories>(*player, m_viewAll); break;
        case E_TAB_NINJUTSU: rows = CountOf<CPlayerNinjutsu>(*player, m_viewAll); break;
        case E_TAB_MARK: rows = CountOf<CPlayerMark>(*player, m_viewAll); break;
        default: break;
        }
    }
    setRowCount(rows);
}

void CGameObjListView::InitUI()
{
    // Without "node_tablecontent" no table is made and m_table stays null, but the header is still
    // set up.
    gx::GXNode* content = getNode("node_tablecontent");
    if (gx::GXNode* card = getNode("node_cardcontent"))
        m_cellSize = card->getContentSize();
    // Count and flags must be ready before the table exists: it asks for them through
    // numberOfCellsInTableView and tableCellAtIndex.
    CalcRowCount();
    if (content) {
        m_table = gx::extension::GXTableView::create(this, content->getContentSize());
        m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
        m_table->setDelegate(this);
        m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
        content->addChild(m_table);
        m_table->reloadData();
    }
    InitNormalHeader();
    m_listBuilt = true;
}

// The tutorial's step once the picker is on the hub, where a mask finds
// its nodes as they show.
void CGameObjListView::onEnter()
{
    ISubMenu::onEnter();
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    if (!guide || !m_listBuilt)
        return;
    guide->SetDelegate(this);
    onStepNext();
}

unsigned int CGameObjListView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return static_cast<unsigned int>(m_rowCount);
}

gx::extension::GXTableViewCell* CGameObjListView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                   unsigned int idx)
{
    return cellOf<CGameObjCardView>(table, idx);
}

void CGameObjListView::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                        const gx::GXPoint& location)
{
    CGameObjCardView* view = CardViewOf(cell);
    if (!view)
        return;
    // The cell settles in ClickEnd whether it is selected, so IsSelected is read only after this
    // call.
    view->ClickEnd(location);
    IGameObjBase* shown = view->GetShownCard();
    if (view->IsSelected()) {
        // A limit below 1 counts as full from the start, so such a list never chooses a card. A
        // refused row is unselected again, which keeps the cell in step with m_chosen.
        const bool full = m_maxSelected < 1 || static_cast<int>(m_chosen.size()) >= m_maxSelected;
        // A row without a card chooses nothing; a card is chosen once.
        if (full || !shown)
            view->SetSelected(false);
        else if (std::find(m_chosen.begin(), m_chosen.end(), shown) == m_chosen.end())
            m_chosen.push_back(shown);
    } else {
        // A tap that leaves the row unselected takes its card out of the choice, if it was in it.
        auto found = std::find(m_chosen.begin(), m_chosen.end(), shown);
        if (shown && found != m_chosen.end())
            m_chosen.erase(found);
    }
    // Table cells are reused for other rows, so the selection is stored by row index; cellOf hands
    // it to whichever cell shows the row next.
    const int index = view->GetIndex();
    if (index >= 0 && index < static_cast<int>(m_rowFlags.size()))
        m_rowFlags[static_cast<size_t>(index)] = view->IsSelected();
    // With a limit of 2 the first card makes the size 1 and the list stays open; the second makes
    // it 2 and the first card's id goes back. The test for empty matters at a limit of 0, where 0
    // == 0 would otherwise call front on an empty vector.
    if (!m_chosen.empty() && static_cast<int>(m_chosen.size()) == m_maxSelected)
        HandBack(m_chosen.front()->GetGUID());
}

void CGameObjListView::onBtnCancel(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    HandBack(-1);
}

void CGameObjListView::onMenuItem(gx::GXObject*) {}

// Without a bag, and for a "from" the hub cannot build, the home screen
// takes the answer.
void CGameObjListView::HandBack(int select)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    // A screen installed without the door replaces the picker at once; the
    // table or button that called lives on to the end of the frame.
    retain();
    autorelease();
    if (!m_initMessager) {
        hub->ChangeToSub(E_DEFAULTMENU);
        return;
    }
    auto* bag = new CUIMessger();
    // The answer goes into a copy, so the caller's own "from" can still be read from
    // m_initMessager after the copy's has been set to this picker's type.
    m_initMessager->CopyTo(bag);
    bag->AddData("select", select);
    bag->AddData("from", E_GAMEOBJLISTVIEW);
    // "from" is a number from the caller's bag: only a type is cast to one.
    const int asked = m_initMessager->GetData("from");
    SUBMENUTYPE from = E_DEFAULTMENU;
    ISubMenu* screen = nullptr;
    if (asked >= 0 && asked < E_SUBMENUCOUNT) {
        from = static_cast<SUBMENUTYPE>(asked);
        screen = CMainMenu::CreateSubMenu(from);
    } else {
        gx::GXLog("no screen of type %d", asked);
    }
    // Reached with null both for a number out of range and for a type in range that CreateSubMenu
    // gave no screen for.
    if (!screen) {
        from = E_DEFAULTMENU;
        screen = CMainMenu::CreateSubMenu(from);
    }
    if (screen) {
        // The bag goes in before the hub gets the screen, since a screen may read it in init, as
        // this one does.
        screen->SetInitMessager(bag);
        hub->ChangeToSub(screen, from);
    }
    bag->release();
}

void CGameObjListView::onStepNext()
{
    const GuideStep* step = CUserGuideManager::DueMaskStep();
    if (!step || step->m_level != kGuideLevel || step->m_stepNo != kGuideStep || !m_table)
        return;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    // An empty list has no row 0, and then the step is left alone without a mask or a cancel.
    CGameObjCardView* first = CardViewOf(m_table->cellAtIndex(0));
    if (!first)
        return;
    if (gx::GXNode* node = first->getNode(step->m_borderName.c_str())) {
        guide->ShowMask(step, node, m_table);
        // Touch moves of the table are off while the mask is up. If the step's node is missing
        // they are turned on again and the guide is cancelled.
        m_table->setTouchMove(false);
    } else {
        m_table->setTouchMove(true);
        guide->CancelUserGuide();
    }
}

gx::ObjectSelector CGameObjListView::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CGameObjListView::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CGameObjListView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                    const char* name)
{
    if (name && std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CGameObjListView::onBtnCancel);
    return nullptr;
}
