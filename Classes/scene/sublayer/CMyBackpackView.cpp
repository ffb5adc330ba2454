/*
 * Runs the backpack screen: six tabs choose the kind, and a table shows one row per card of it
 * plus a closing tips row. The kind and the row count are shared state that the table's callbacks
 * read, so both are updated before each reload. Cells are reused, and their rows reread the layout
 * when the kind has changed. A touch is turned into the row's click area, whose handler does the
 * rest. The scroll offset is carried over a refresh and over a return from the upgrade screen.
 */
#include "Classes/scene/sublayer/CMyBackpackView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CMyBackpackCardView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"

#include <cstring>

namespace {

// The view constructed last. The destructor clears it only if it still names that view, so
// destroying an older screen does not wipe out a newer one.
CMyBackpackView* s_current = nullptr;  // not retained; cleared by its destructor

// The tab button of each kind.
const char* const kTabNodes[CMyBackpackView::kKinds] = {"ctrl_ninja",  "ctrl_weapon",   "ctrl_armors",
                                                        "ctrl_shipin", "ctrl_ninjutsu", "ctrl_marks"};
// The order differs from the tab nodes without harm: the names are only compared, and all of them
// lead to onBtnClick, which finds the kind from the sender.
const char* const kTabHandlers[] = {"BtnNinja", "BtnWeapon", "BtnArmors", "BtnAccessori", "BtnMarks", "Btnninjutsu"};

gx::GXSize SizeOf(gx::GXNode* node)
{
    return node ? node->getContentSize() : gx::GXSize();
}

CMyBackpackCardView* RowOf(gx::extension::GXTableViewCell* cell)
{
    return cell ? dynamic_cast<CMyBackpackCardView*>(cell->getChildByTag(CMyBackpackView::kRowTag)) : nullptr;
}

}  // namespace

CMyBackpackView* getMyBackpackView()
{
    return s_current;
}

CMyBackpackView::CMyBackpackView()
{
    s_current = this;
}

CMyBackpackView::~CMyBackpackView()
{
    if (s_current == this)
        s_current = nullptr;
    // The table has this view as data source and delegate, so the children are removed while the
    // view's own members still exist.
    removeAllChildrenWithCleanup(true);
}

bool CMyBackpackView::init()
{
    if (!gx::GXLayer::init())
        return false;
    // The layout is read first because the table's holder, the cell size and the tabs all come
    // from its nodes.
    ReadUIFile("backpack/MyBackpackView.ccbi", GetParentSize(), false);
    InitWithNode(getNode("node_tablecontent"), SizeOf(getNode("node_cardcontent")));
    InitUI();
    return true;
}

void CMyBackpackView::onExit()
{
    ISubMenu::onExit();
    m_table = nullptr;  // gone with the base's exit
    for (auto*& tab : m_tabs)
        tab = nullptr;
}

void CMyBackpackView::InitWithNode(gx::GXNode* node, const gx::GXSize& cellSize)
{
    // The row count and cell size are set before the table is created, because the table asks this
    // view for them.
    CalcRowCount();
    m_cellSize = cellSize;
    if (!node)
        return;
    m_table = gx::extension::GXTableView::create(this, node->getContentSize());
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    node->addChild(m_table);
    // Only a bag from the upgrade screen carries an offset to restore; other ways in start at the
    // table's own position.
    if (m_initMessager && m_initMessager->GetData("from") == E_UPGRADEVIEW)
        RestoreOffset(gx::GXPoint(static_cast<float>(m_initMessager->GetData("offsetx")),
                                  static_cast<float>(m_initMessager->GetData("offsety"))));
}

void CMyBackpackView::RestoreOffset(const gx::GXPoint& offset)
{
    if (!m_table)
        return;
    // An offset on or beyond a limit is ignored. With limits of -600 and 0, -200 is restored,
    // while -700, left over from a longer list, is not.
    if (offset.y > m_table->minContainerOffset().y && offset.y < m_table->maxContainerOffset().y)
        m_table->setContentOffset(offset, false);
}

void CMyBackpackView::InitUI()
{
    InitNormalHeader();
    for (int kind = 0; kind < kKinds; ++kind)
        m_tabs[kind] = dynamic_cast<gx::extension::GXControlButton*>(getNode(kTabNodes[kind]));
    // The tab of the current kind is the disabled one, so it cannot be pressed again while it is
    // shown.
    if (gx::extension::GXControlButton* tab = GetTab(m_kind))
        tab->setEnabled(false);
}

gx::extension::GXControlButton* CMyBackpackView::GetTab(int kind) const
{
    return kind >= 0 && kind < kKinds ? m_tabs[kind] : nullptr;
}

void CMyBackpackView::CalcRowCount()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (m_kind < 0 || m_kind >= kKinds) {
        m_rows = 0;
        return;
    }
    // The extra row is the tips row: 12 cards give 13 rows, and row 12 finds no card. Without
    // player data only the tips row is left.
    m_rows = (player ? player->GetObjCount(m_kind) : 0) + 1;
}

void CMyBackpackView::onBtnClick(gx::GXObject* sender, unsigned int)
{
    for (int kind = 0; kind < kKinds; ++kind) {
        gx::extension::GXControlButton* tab = m_tabs[kind];
        if (!tab)
            continue;
        if (tab == sender) {
            // Kind, count and reload have to follow in this order, since the reload fills cells
            // from the first two.
            m_kind = kind;
            CalcRowCount();
            if (m_table)
                m_table->reloadData();
            tab->setEnabled(false);
        } else {
            tab->setEnabled(true);
        }
    }
}

void CMyBackpackView::ReFreshData()
{
    CalcRowCount();
    if (!m_table)
        return;
    // The offset is saved because reloading does not keep it. It goes back as whole numbers, and
    // RestoreOffset drops it if the list has become too short.
    const gx::GXPoint offset = m_table->getContentOffset();
    m_table->reloadData();
    RestoreOffset(gx::GXPoint(static_cast<float>(static_cast<int>(offset.x)),
                              static_cast<float>(static_cast<int>(offset.y))));
}

unsigned int CMyBackpackView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return static_cast<unsigned int>(m_rows);
}

gx::extension::GXTableViewCell* CMyBackpackView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                  unsigned int idx)
{
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        CMyBackpackCardView* row = RowOf(cell);
        if (!row)
            return cell;
        row->SetParentSize(m_cellSize);
        row->SetRowIndex(static_cast<int>(idx));
        row->SetOwner(this);
        // A row that was once given another kind than it had is flagged and rereads its layout on
        // each reuse. An unflagged row of the same kind keeps its nodes and is only refilled.
        if (row->GetKind() == m_kind) {
            if (row->IsReload())
                row->ReadCCB(false);
        } else {
            row->SetReload(true);
            row->SetKind(m_kind);
            row->ReadCCB(false);
        }
        row->Fill();
        row->initCustomClicks();
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    auto* row = new CMyBackpackCardView();
    // Everything init reads is set before it is called, because init reads the layout and fills
    // the row at once.
    row->SetParentSize(m_cellSize);
    row->SetRowIndex(static_cast<int>(idx));
    if (m_kind != row->GetKind())
        row->SetReload(true);
    row->SetKind(m_kind);
    row->SetOwner(this);
    row->init();
    row->setTag(kRowTag);
    row->SetMainMenu(GetMainMenu());
    cell->addChild(row);
    // The cell now holds the row, so the reference from new is given up; the cell itself goes to
    // the table autoreleased.
    row->release();
    cell->autorelease();
    return cell;
}

CMyBackpackCardView* CMyBackpackView::rowCard(gx::extension::GXTableViewCell* cell)
{
    return RowOf(cell);
}

void CMyBackpackView::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                       const gx::GXPoint& location)
{
    CMyBackpackCardView* row = RowOf(cell);
    if (!row)
        return;
    const gx::GXPoint point = row->convertToNodeSpace(location);
    // The first area that holds the point runs and the search stops, so one touch starts at most
    // one action.
    for (int i = 0; i < CMyBackpackCardView::kClickAreas; ++i) {
        if (!row->GetClickArea(i).Contains(point))
            continue;
        // A handler may refresh the list under the row (a script's ReFreshData).
        row->retain();
        row->RunClickArea(i);
        row->release();
        return;
    }
}

gx::extension::SEL_GXControlHandler CMyBackpackView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                   const char* name)
{
    // Only names bound to this view are resolved. Null tells the reader that there is no handler
    // here.
    if (target != this || !name)
        return nullptr;
    for (const char* handler : kTabHandlers) {
        if (std::strcmp(name, handler) == 0)
            return static_cast<gx::extension::SEL_GXControlHandler>(&CMyBackpackView::onBtnClick);
    }
    return nullptr;
}
