/*
 * Shows the team cards in a horizontal table and scrolls it one card at a time. InitWithNode fixes
 * the cell count and creates the table, whose reload then calls back for the count and the cells.
 * Taps go on to the card inside the touched cell. Until InitWithNode has run, the move calls do
 * nothing.
 */
#include "Classes/home/CTableGroupViewInfo.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CActiveCardView.h"

#include <algorithm>

namespace {

constexpr float kNextDuration = 0.2f;
constexpr float kPreDuration = 0.1f;

// Gives null for a null cell, a missing child or a child of another type.
CActiveCardView* CellViewOf(gx::GXNode* cell)
{
    return cell ? dynamic_cast<CActiveCardView*>(cell->getChildByTag(CTableGroupViewInfo::kCellViewTag)) : nullptr;
}

}  // namespace

void CTableGroupViewInfo::InitWithNode(const gx::GXSize& viewSize, const gx::GXSize& cellSize)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Without a player the maximum is 0, which leaves one cell.
    const int maximum = player ? player->GetMaxTeamMembers() : 0;
    // The maximum comes from a reply: a negative one leaves the one locked
    // cell, one above the team's own limit counts as that limit.
    m_count = static_cast<unsigned int>(std::clamp(maximum, 0, CActiveTeamMgr::kMaxSlots)) + 1;
    // Set before the reload, since new cards take their size from it.
    m_cellSize = cellSize;
    m_table = gx::extension::GXTableView::create(this, viewSize);
    if (!m_table)
        return;
    m_table->setDirection(gx::extension::kGXScrollViewDirectionHorizontal);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    addChild(m_table);
    m_table->reloadData();
}

void CTableGroupViewInfo::MoveToNext()
{
    if (!m_table)
        return;
    gx::GXPoint offset = m_table->getContentOffset();
    // Moving on shifts the content left, so x falls: with cells 100 wide it goes from 0 to -100.
    // At the minimum offset the strip stays put.
    if (offset.x > m_table->minContainerOffset().x) {
        offset.x -= m_cellSize.width;
        m_table->setContentOffsetInDuration(offset, kNextDuration);
    }
}

void CTableGroupViewInfo::MoveToPre()
{
    if (!m_table)
        return;
    gx::GXPoint offset = m_table->getContentOffset();
    // The reverse: x rises by one cell, from -100 to 0, unless it is already at the maximum.
    if (offset.x < m_table->maxContainerOffset().x) {
        offset.x += m_cellSize.width;
        m_table->setContentOffsetInDuration(offset, kPreDuration);
    }
}

unsigned int CTableGroupViewInfo::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return m_count;
}

gx::extension::GXTableViewCell* CTableGroupViewInfo::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                      unsigned int index)
{
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        // Only the index differs between cells, so a reused card needs nothing else before its
        // redraw.
        if (CActiveCardView* view = CellViewOf(cell)) {
            view->SetIndex(static_cast<int>(index));
            view->InitUI();
        }
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    auto* view = new CActiveCardView();
    // Hub, size and index are given before init so that it can use them.
    view->SetMainMenu(GetOwnMainMenu());
    view->SetParentSize(m_cellSize);
    view->SetIndex(static_cast<int>(index));
    view->init();
    view->setTag(kCellViewTag);
    cell->addChild(view);
    // The cell keeps the card alive from here; the reference from new is no longer needed.
    view->release();
    cell->autorelease();
    return cell;
}

void CTableGroupViewInfo::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                           const gx::GXPoint&)
{
    if (CActiveCardView* view = CellViewOf(cell))
        view->onCellClick();
}
