/*
 * Runs the collection book as one scrolling grid that several tabs share. At init the screen file
 * is read first, then its template nodes are measured, the table is created with this view as
 * source and delegate, and the tab buttons are looked up. A tab press changes m_currentTab and
 * reloads the table, whose callbacks then take their counts, rows and cells from that one field.
 * Cells are recycled across tabs, so an entry may have to change its kind before it is filled
 * again. Taps go on to the entry inside the touched cell.
 */
#include "Classes/scene/sublayer/CGameBookListView.h"

#include "Classes/gameobj/CardTables.h"
#include "Classes/gameobj/IUpgradeable.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CGameBookCardView.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "libs/gamedata/src/records/Struct_Equipbookrank.h"
#include "libs/gamedata/src/records/Struct_Equipmentinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjabookrank.h"
#include "libs/gamedata/src/records/Struct_Ninjutsubookrank.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuinfo.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kEntryInset = 23;

gx::GXSize SizeOf(gx::GXNode* node)
{
    return node ? node->getContentSize() : gx::GXSize();
}

}  // namespace

CGameBookListView::~CGameBookListView()
{
    // The table was given this view as source and delegate, so the children go here, while this
    // part of the object still exists.
    removeAllChildrenWithCleanup(true);
}

int CGameBookListView::RowsFor(int count)
{
    // Truncated towards zero, one more for a remainder: -1 (an empty info
    // table less one) gives one row.
    return count / kColumns + (count % kColumns != 0 ? 1 : 0);
}

bool CGameBookListView::init()
{
    if (!GXLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("sub_ui/GameObjBookList.ccbi", this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root);
    // The nodes can be looked up only after the file is read. A missing "node_cardcontent" gives a
    // zero cell size, not a crash.
    InitWithNode(getNode("node_tablecontent"), SizeOf(getNode("node_cardcontent")));
    InitUI();
    return true;
}

void CGameBookListView::InitWithNode(gx::GXNode* node, const gx::GXSize& cellSize)
{
    // Both sizes are stored before the early return, so the size callbacks have their values even
    // when there is no node to hold a table.
    m_cellSize = cellSize;
    m_touchSize = SizeOf(getNode("node_touchcontent"));
    if (!node)
        return;
    m_table = GXMyTableView::create(this, node->getContentSize());
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    node->addChild(m_table);
}

void CGameBookListView::InitUI()
{
    InitNormalHeader();
    // The cast leaves null for a node that is missing or not a button. Kinds without a tab keep
    // their null slot too, which is why users of m_buttons check each one.
    m_buttons[e_obj_ninja] = dynamic_cast<gx::extension::GXControlButton*>(getNode("ctrl_ninja"));
    m_buttons[e_obj_weapon] = dynamic_cast<gx::extension::GXControlButton*>(getNode("ctrl_weapon"));
    m_buttons[e_obj_ninjutsu] = dynamic_cast<gx::extension::GXControlButton*>(getNode("ctrl_ninjutsu"));
    // The tab that is open at the start is disabled, as onBtnClick does after a press, so it
    // cannot be pressed again while shown.
    if (m_currentTab >= 0 && m_currentTab < kKinds && m_buttons[m_currentTab])
        m_buttons[m_currentTab]->setEnabled(false);
}

void CGameBookListView::onExit()
{
    ISubMenu::onExit();
    // The base's exit empties the screen.
    m_table = nullptr;
    std::fill(std::begin(m_buttons), std::end(m_buttons), nullptr);
}

gx::extension::GXControlButton* CGameBookListView::GetTabButton(int kind) const
{
    return kind >= 0 && kind < kKinds ? m_buttons[kind] : nullptr;
}

void CGameBookListView::onBtnClick(gx::GXObject* sender, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    for (int kind = 0; kind < kKinds; ++kind) {
        gx::extension::GXControlButton* button = m_buttons[kind];
        if (!button)
            continue;
        if (button == sender) {
            // The tab is stored before the reload, because the table's callbacks read m_currentTab
            // to count and build the cells. The other buttons are enabled again as the loop
            // reaches them.
            m_currentTab = kind;
            if (m_table)
                m_table->reloadData();
            button->setEnabled(false);
        } else {
            button->setEnabled(true);
        }
    }
}

gx::GXSize CGameBookListView::cellSizeForTable(GXMyTableView*)
{
    return m_cellSize;
}

gx::GXSize CGameBookListView::cellTouchedSize(GXMyTableView*)
{
    return m_touchSize;
}

int CGameBookListView::numberOfColumsInTableView(GXMyTableView*)
{
    return kColumns;
}

int CGameBookListView::numberOfCellsInTableView(GXMyTableView*)
{
    switch (m_currentTab) {
    case e_obj_ninja:
        return cardtables::RowCount<Struct_Ninjabookrank>();
    case e_obj_weapon:
        return cardtables::RowCount<Struct_Equipbookrank>();
    case e_obj_ninjutsu:
        return cardtables::RowCount<Struct_Ninjutsubookrank>();
    default:
        return 0;
    }
}

int CGameBookListView::numberOfRowsInTableView(GXMyTableView* table)
{
    // The equipment and ninjutsu rows come from their info tables less
    // one; never fewer than the entries need, so every entry scrolls into view.
    int rows = 0;
    if (m_currentTab == e_obj_weapon)
        rows = RowsFor(cardtables::RowCount<Struct_Equipmentinfo>() - 1);
    else if (m_currentTab == e_obj_ninjutsu)
        rows = RowsFor(cardtables::RowCount<Struct_Ninjutsuinfo>() - 1);
    // With 10 info rows the first figure is RowsFor(9) = 3; if the book table holds 13 entries,
    // RowsFor(13) = 4 wins. The ninja tab leaves rows at 0, so its entries alone decide.
    return std::max(rows, RowsFor(numberOfCellsInTableView(table)));
}

gx::extension::GXTableViewCell* CGameBookListView::tableCellAtIndex(GXMyTableView* table, unsigned int idx)
{
    const int index = static_cast<int>(idx);
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        auto* entry = dynamic_cast<CGameBookCardView*>(cell->getChildByTag(CGameBookCardView::kTag));
        if (!entry)
            return cell;
        entry->SetParentSize(m_cellSize);
        // A recycled entry of the same kind keeps its nodes and takes only the new index, unless
        // it is marked for reload. Another kind needs its cell file read afresh, after SetKind.
        if (entry->GetKind() == m_currentTab) {
            entry->SetIndex(index);
            if (entry->IsReload())
                entry->ReadCCB();
        } else {
            entry->SetReload();
            entry->SetKind(m_currentTab);
            entry->SetIndex(index);
            entry->ReadCCB();
        }
        // The tap box is measured after any new read, since reading replaces the nodes it is taken
        // from.
        entry->initBtnClickFunction();
        entry->Fill();
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    auto* entry = new CGameBookCardView();
    entry->SetIndex(index);
    entry->SetParentSize(m_cellSize);
    // This compares with the kind the entry was constructed with, so it has to come before
    // SetKind.
    if (m_currentTab != entry->GetKind())
        entry->SetReload();
    entry->SetKind(m_currentTab);
    entry->SetMainMenu(GetMainMenu());
    const float width = SizeOf(getNode("node_tablecontent")).width;
    // An eighth of the table's width is half of one of four columns; a width of 640 gives x = 80 -
    // 23 = 57.
    entry->setPosition(gx::GXPoint(width / 8 - kEntryInset, 0));
    entry->init();
    entry->setTag(CGameBookCardView::kTag);
    cell->addChild(entry);
    // The cell holds the entry from addChild on, so the creating reference is dropped; the cell
    // itself is left to the autorelease pool and whoever retains it.
    entry->release();
    cell->autorelease();
    return cell;
}

void CGameBookListView::tableCellTouched(GXMyTableView*, gx::extension::GXTableViewCell* cell,
                                         const gx::GXPoint& location)
{
    auto* entry = cell ? dynamic_cast<CGameBookCardView*>(cell->getChildByTag(CGameBookCardView::kTag)) : nullptr;
    // The entry tests the point against its own frame, so a touch beside the frame opens nothing.
    if (entry)
        entry->TapAt(location);
}

void CGameBookListView::tableCellHighlight(GXMyTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&) {}

void CGameBookListView::tableCellUnhighlight(GXMyTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&)
{
}

void CGameBookListView::scrollViewDidScroll(gx::extension::GXScrollView*) {}

void CGameBookListView::scrollViewDidZoom(gx::extension::GXScrollView*) {}

gx::extension::SEL_GXControlHandler CGameBookListView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                     const char* name)
{
    if (target != this || !name)
        return nullptr;
    // The three names share one handler, which tells the tabs apart by comparing the sender with
    // m_buttons.
    if (std::strcmp(name, "BtnNinja") == 0 || std::strcmp(name, "BtnWeapon") == 0 ||
        std::strcmp(name, "BtnNinjustu") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CGameBookListView::onBtnClick);
    return nullptr;
}
