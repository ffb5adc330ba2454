/*
 * Shows a grid of cells while keeping only those in view as children of the scroll container. A
 * scroll turns the content offset into a first and last index, recycles used cells outside that
 * range and asks the data source for the missing ones, which it may take back out of the recycled
 * queue. The used array, sorted by index, and the index set describe the same cells and must
 * change together. Touches go through the same point-to-index rule, then a narrower rectangle,
 * before the table delegate hears of a cell.
 */
#include "Classes/ui/GXMyTableView.h"

#include "extensions/GUI/GXScrollView/GXSorting.h"
#include "gx/cocoa/GXArray.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <cmath>

using gx::GXPoint;
using gx::GXSize;
using gx::extension::GXArrayForObjectSorting;
using gx::extension::GXTableViewCell;

GXMyTableView::GXMyTableView()
    : m_pTouchedCell(nullptr),
      m_eVordering(gx::extension::kGXTableViewFillBottomUp),
      m_pIndices(nullptr),
      m_pCellsUsed(nullptr),
      m_pCellsFreed(nullptr),
      m_pDataSource(nullptr),
      m_pTableViewDelegate(nullptr),
      m_eOldDirection(-1)
{
}

GXMyTableView::~GXMyTableView()
{
    delete m_pIndices;
    if (m_pCellsUsed)
        m_pCellsUsed->release();
    if (m_pCellsFreed)
        m_pCellsFreed->release();
}

GXMyTableView* GXMyTableView::create(GXMyTableViewDataSource* dataSource, GXSize viewSize)
{
    return create(dataSource, viewSize, nullptr);
}

GXMyTableView* GXMyTableView::create(GXMyTableViewDataSource* dataSource, GXSize viewSize, gx::GXNode* container)
{
    GXMyTableView* table = new GXMyTableView();
    table->initWithViewSize(viewSize, container);
    table->autorelease();
    // The source must be set before the size is computed, or the content would be 0 by 0. As
    // m_eOldDirection is still -1, the size update also sets the offset, which fills the first
    // cells.
    table->setDataSource(dataSource);
    table->_updateContentSize();
    return table;
}

bool GXMyTableView::initWithViewSize(GXSize size, gx::GXNode* container)
{
    if (!GXScrollView::initWithViewSize(size, container))
        return false;
    // A repeated init keeps the existing containers; one test covers all three because they are
    // created together.
    if (!m_pCellsUsed) {
        m_pCellsUsed = new GXArrayForObjectSorting();
        m_pCellsFreed = new GXArrayForObjectSorting();
        m_pIndices = new std::set<unsigned int>();
    }
    m_eVordering = gx::extension::kGXTableViewFillBottomUp;
    setDirection(gx::extension::kGXScrollViewDirectionVertical);
    // Offset changes reach scrollViewDidScroll this way. The call is qualified because this
    // class's own setDelegate takes the table delegate and hides the base one.
    GXScrollView::setDelegate(this);
    return true;
}

// Without a data source the columns stay 0, so usable() is false and callers stop before dividing
// by them.
GXMyTableView::Grid GXMyTableView::grid()
{
    Grid g;
    if (!m_pDataSource)
        return g;
    g.cell = m_pDataSource->cellSizeForTable(this);
    g.columns = m_pDataSource->numberOfColumsInTableView(this);
    g.cells = m_pDataSource->numberOfCellsInTableView(this);
    return g;
}

int GXMyTableView::cellCount()
{
    return m_pDataSource ? m_pDataSource->numberOfCellsInTableView(this) : 0;
}

void GXMyTableView::setVerticalFillOrder(gx::extension::GXTableViewVerticalFillOrder order)
{
    if (m_eVordering == order)
        return;
    m_eVordering = order;
    // Shown cells got their positions under the old order, so they must be placed again.
    if (m_pCellsUsed->count() > 0)
        reloadData();
}

void GXMyTableView::reloadData()
{
    // Forgetting the direction makes _updateContentSize put the offset back to its start.
    m_eOldDirection = -1;
    for (unsigned int i = 0; i < m_pCellsUsed->count(); ++i) {
        GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsUsed->objectAtIndex(i));
        // The queue takes its reference first, since removing the cell from its parent and
        // releasing the used array drop the others.
        m_pCellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == getContainer())
            getContainer()->removeChild(cell, true);
    }
    m_pIndices->clear();
    m_pCellsUsed->release();
    m_pCellsUsed = new GXArrayForObjectSorting();

    _updateContentSize();
    // Indices already filled while the offset was set are found in m_pIndices and not requested
    // twice.
    if (cellCount() > 0)
        scrollViewDidScroll(this);
}

GXTableViewCell* GXMyTableView::cellAtIndex(unsigned int idx)
{
    if (m_pIndices->find(idx) == m_pIndices->end())
        return nullptr;
    return dynamic_cast<GXTableViewCell*>(m_pCellsUsed->objectWithObjectID(idx));
}

GXTableViewCell* GXMyTableView::dequeueCell()
{
    if (m_pCellsFreed->count() == 0)
        return nullptr;
    GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsFreed->objectAtIndex(0));
    // The queue may hold the last reference, so the cell is retained across its removal.
    cell->retain();
    m_pCellsFreed->removeObjectAtIndex(0);
    cell->autorelease();
    return cell;
}

void GXMyTableView::updateCellAtIndex(unsigned int idx)
{
    if (idx == gx::extension::kGXInvalidIndex)
        return;
    const Grid g = grid();
    // The count is tested first: with 0 cells, the cast of -1 would give the largest unsigned
    // value and let every index through.
    if (g.cells <= 0 || idx > static_cast<unsigned int>(g.cells - 1) || !g.usable())
        return;
    // Recycling the shown cell first keeps the index from being listed twice and lets the data
    // source dequeue and refill that same cell.
    if (GXTableViewCell* shown = cellAtIndex(idx))
        _moveCellOutOfSight(shown);
    GXTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    // A data source without a cell for the index: nothing shows there.
    if (!cell)
        return;
    // The index must be set before the sorted insertion below, which orders by it.
    _setIndexForCell(idx, cell);
    if (cell->getParent() != getContainer())
        getContainer()->addChild(cell);
    m_pCellsUsed->insertSortedObject(cell);
    m_pIndices->insert(idx);
}

// Layout

void GXMyTableView::_updateContentSize()
{
    GXSize size(0, 0);
    if (m_pDataSource) {
        const GXSize cell = m_pDataSource->cellSizeForTable(this);
        const int rows = m_pDataSource->numberOfRowsInTableView(this);
        const int columns = m_pDataSource->numberOfColumsInTableView(this);
        // Horizontally, rows count the cells along x: 10 rows of 80 by 50 give 800 by 50.
        // Vertically, with 4 columns, they give 320 by 500.
        if (getDirection() == gx::extension::kGXScrollViewDirectionHorizontal)
            size = GXSize(rows * cell.width, cell.height);
        else
            size = GXSize(columns * cell.width, rows * cell.height);
    }
    setContentSize(size);

    if (m_eOldDirection != getDirection()) {
        if (getDirection() == gx::extension::kGXScrollViewDirectionHorizontal)
            setContentOffset(GXPoint(0, 0));
        else
            setContentOffset(GXPoint(0, minContainerOffset().y));
        m_eOldDirection = getDirection();
    }
}

GXPoint GXMyTableView::__offsetFromIndex(unsigned int idx)
{
    const Grid g = grid();
    if (!g.usable())
        return GXPoint(0, 0);
    if (getDirection() == gx::extension::kGXScrollViewDirectionHorizontal)
        return GXPoint(idx * g.cell.width, 0);
    const unsigned int columns = static_cast<unsigned int>(g.columns);
    // With 3 columns of 100 by 50 cells, index 7 is column 1, row 2, so (100, 100), counted from
    // the bottom.
    return GXPoint((idx % columns) * g.cell.width, (idx / columns) * g.cell.height);
}

void GXMyTableView::_setIndexForCell(unsigned int idx, GXTableViewCell* cell)
{
    cell->setAnchorPoint(GXPoint(0, 0));
    GXPoint position = __offsetFromIndex(idx);
    if (m_eVordering == gx::extension::kGXTableViewFillTopDown) {
        const float cellHeight = m_pDataSource->cellSizeForTable(this).height;
        // The cell height comes off too because the position is the cell's lower left corner: in
        // content 500 high, row 2 of 50 goes from y 100 to 350.
        position.y = getContainer()->getContentSize().height - position.y - cellHeight;
    }
    cell->setPosition(position);
    cell->setIdx(idx);
}

// The same turn as in _setIndexForCell, and its own inverse: y 350 becomes 100 again. It fits a
// cell's lower edge, so callers with another kind of point must shift it first.
GXPoint GXMyTableView::fillOrderPoint(GXPoint p, const Grid& g)
{
    if (m_eVordering == gx::extension::kGXTableViewFillTopDown)
        p.y = getContainer()->getContentSize().height - p.y - g.cell.height;
    return p;
}

int GXMyTableView::indexOfPoint(GXPoint p, const Grid& g)
{
    if (g.cells <= 0 || !g.usable())
        return -1;
    // In double and bounded before any conversion: a far point is no index.
    double index = std::trunc(static_cast<double>(p.x) / g.cell.width);
    // With 3 columns of 100 by 50 cells, (130, 110) gives 1 + 3 * 2 = 7. The x part is not held to
    // the column count, so x 330 counts on into the next row.
    if (getDirection() != gx::extension::kGXScrollViewDirectionHorizontal)
        index += g.columns * std::trunc(static_cast<double>(p.y) / g.cell.height);
    // The negated test also catches NaN, which gives -1, while a truly negative index becomes 0.
    if (!(index >= 0))
        return index < 0 ? 0 : -1;
    if (index > g.cells - 1)
        return -1;
    return static_cast<int>(index);
}

int GXMyTableView::_indexFromOffset(GXPoint offset)
{
    const Grid g = grid();
    return indexOfPoint(fillOrderPoint(offset, g), g);
}

int GXMyTableView::checkTouched(GXPoint offset)
{
    const Grid g = grid();
    const GXPoint p = fillOrderPoint(offset, g);
    const int index = indexOfPoint(p, g);
    if (index == -1)
        return -1;
    const bool horizontal = getDirection() == gx::extension::kGXScrollViewDirectionHorizontal;
    const int column = horizontal ? index : index % g.columns;
    const int row = horizontal ? 0 : index / g.columns;
    const GXSize touched = m_pDataSource->cellTouchedSize(this);
    // A touched width of 80 in a cell 100 wide leaves 10 on either side, so column 1 accepts x
    // from 110 to 190. Points that indexOfPoint moved to index 0 or into the next row must pass
    // this test as well.
    const float x = column * g.cell.width + (g.cell.width - touched.width) * 0.5f;
    const float y = row * g.cell.height + (g.cell.height - touched.height) * 0.5f;
    const bool inside = p.x >= x && p.x <= x + touched.width && p.y >= y && p.y <= y + touched.height;
    return inside ? index : -1;
}

void GXMyTableView::_moveCellOutOfSight(GXTableViewCell* cell)
{
    // Inserted by its index among reset cells: the queue's front.
    m_pCellsFreed->insertSortedObject(cell);
    // This removal and the erase below both go by the cell's index, so they must come before
    // reset().
    m_pCellsUsed->removeSortedObject(cell);
    m_pIndices->erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer())
        getContainer()->removeChild(cell, true);
}

// Refill

void GXMyTableView::scrollViewDidScroll(gx::extension::GXScrollView*)
{
    const Grid g = grid();
    if (g.cells <= 0)
        return;
    // The delegate is told before the refill, so cellAtIndex still answers for the previous range
    // during this call.
    if (m_pTableViewDelegate)
        m_pTableViewDelegate->scrollViewDidScroll(this);
    if (!g.usable()) {
        while (m_pCellsUsed->count() > 0)
            _moveCellOutOfSight(static_cast<GXTableViewCell*>(m_pCellsUsed->lastObject()));
        return;
    }

    const int maxIdx = g.cells - 1;
    // View sizes are divided by the container's scale to get content units: 300 at scale 1.5
    // covers 200.
    const float viewHeight = m_tViewSize.height / getContainer()->getScaleY();
    GXPoint offset = getContentOffset() * -1;
    // Top-down, the first index lies at the view's top edge. With content 500, view 300, cells 50
    // and offset -200, y is 200 + 300 - 50 = 450, which turns into 0, row 0. The last point, 450 -
    // 300 = 150, turns into 300, row 6.
    if (m_eVordering == gx::extension::kGXTableViewFillTopDown)
        offset.y += viewHeight - g.cell.height;
    int first = indexOfPoint(fillOrderPoint(offset, g), g);
    if (first == -1)
        first = maxIdx;

    if (m_eVordering == gx::extension::kGXTableViewFillTopDown)
        offset.y -= viewHeight;
    else
        offset.y += viewHeight;
    offset.x += m_tViewSize.width / getContainer()->getScaleX();
    int last = indexOfPoint(fillOrderPoint(offset, g), g);
    if (last == -1)
        last = maxIdx;

    // The array is sorted by index, so the first cell inside the range ends the search.
    while (m_pCellsUsed->count() > 0) {
        GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsUsed->objectAtIndex(0));
        if (cell->getIdx() >= static_cast<unsigned int>(first))
            break;
        _moveCellOutOfSight(cell);
    }
    while (m_pCellsUsed->count() > 0) {
        GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsUsed->lastObject());
        const unsigned int idx = cell->getIdx();
        if (!(idx <= static_cast<unsigned int>(maxIdx) && idx > static_cast<unsigned int>(last)))
            break;
        _moveCellOutOfSight(cell);
    }
    // Recycling came first so that its cells can serve here: going from 0-6 to 3-9 frees 0-2 and
    // requests just 7-9.
    for (int i = first; i <= last; ++i) {
        if (m_pIndices->find(static_cast<unsigned int>(i)) == m_pIndices->end())
            updateCellAtIndex(static_cast<unsigned int>(i));
    }
}

// Touches

bool GXMyTableView::gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event)
{
    if (!isVisible())
        return false;
    // The base call goes first because the touch count read below includes this touch.
    const bool claimed = GXScrollView::gxTouchBegan(touch, event);
    if (m_pTouches->count() == 1) {
        GXPoint p = getContainer()->convertTouchToNodeSpace(touch);
        // Rows measured from the content's top edge once checkTouched turns the point.
        if (m_eVordering == gx::extension::kGXTableViewFillTopDown && m_pDataSource)
            p.y -= m_pDataSource->cellSizeForTable(this).height;
        const int index = checkTouched(p);
        GXTableViewCell* cell = index == -1 ? nullptr : cellAtIndex(static_cast<unsigned int>(index));
        // Assigned even when null, so a touch between cells clears an earlier one.
        m_pTouchedCell = cell;
        if (cell && m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellHighlight(this, cell, touch->getLocation());
    } else if (m_pTouches->count() > 1 && m_pTouchedCell) {
        if (m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell, touch->getLocation());
        m_pTouchedCell = nullptr;
    }
    return claimed;
}

void GXMyTableView::gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event)
{
    GXScrollView::gxTouchMoved(touch, event);
    // Once the touch counts as a drag the cell is forgotten, so lifting the finger sends no tap.
    if (m_pTouchedCell && isTouchMoved()) {
        if (m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell, touch->getLocation());
        m_pTouchedCell = nullptr;
    }
}

void GXMyTableView::gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event)
{
    if (!isVisible())
        return;
    if (m_pTouchedCell) {
        gx::GXRect bounds = boundingBox();
        // The touch location is in world space, while boundingBox() is in the parent's.
        if (m_pParent)
            bounds.origin = m_pParent->convertToWorldSpace(bounds.origin);
        if (bounds.containsPoint(touch->getLocation()) && m_pTableViewDelegate) {
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell, touch->getLocation());
            m_pTableViewDelegate->tableCellTouched(this, m_pTouchedCell, touch->getLocation());
        }
        m_pTouchedCell = nullptr;
    }
    GXScrollView::gxTouchEnded(touch, event);
}

void GXMyTableView::gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event)
{
    GXScrollView::gxTouchCancelled(touch, event);
    // A cancelled touch ends the highlight without tableCellTouched.
    if (m_pTouchedCell) {
        if (m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell, touch->getLocation());
        m_pTouchedCell = nullptr;
    }
}
