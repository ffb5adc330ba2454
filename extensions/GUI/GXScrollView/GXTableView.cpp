/*
 * Fills a scroll container with cells for the indices in view and recycles those that leave it.
 * The table is its own scroll delegate: offset changes in the base arrive at scrollViewDidScroll,
 * which turns the view's edges into indices through m_vCellsPositions, retires cells outside that
 * range and asks the data source for missing ones. m_pCellsUsed and m_pIndices describe the same
 * shown cells and must change together, while m_pCellsFreed holds retired cells for dequeueCell.
 * Cell positions have to be computed before the content size, which is their last entry.
 */
#include "extensions/GUI/GXScrollView/GXTableView.h"

#include "extensions/GUI/GXScrollView/GXSorting.h"
#include "gx/cocoa/GXArray.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <algorithm>

namespace gx {
namespace extension {

GXTableView::GXTableView()
    : m_pTouchedCell(nullptr),
      m_eVordering(kGXTableViewFillBottomUp),
      m_pIndices(nullptr),
      m_pCellsUsed(nullptr),
      m_pCellsFreed(nullptr),
      m_pDataSource(nullptr),
      m_pTableViewDelegate(nullptr),
      m_eOldDirection(kGXScrollViewDirectionNone),
      m_bTouchMove(true)
{
}

GXTableView::~GXTableView()
{
    // The index set is a plain object, so it is deleted, while the arrays are reference counted
    // and released.
    delete m_pIndices;
    if (m_pCellsUsed)
        m_pCellsUsed->release();
    if (m_pCellsFreed)
        m_pCellsFreed->release();
}

GXTableView* GXTableView::create(GXTableViewDataSource* dataSource, GXSize size)
{
    return create(dataSource, size, nullptr);
}

GXTableView* GXTableView::create(GXTableViewDataSource* dataSource, GXSize size, GXNode* container)
{
    GXTableView* table = new GXTableView();
    table->initWithViewSize(size, container);
    table->autorelease();
    table->setDataSource(dataSource);
    table->_updateCellPositions();
    // The old direction is still none, so this call also sets the first offset, and the resulting
    // scroll report fills in the first cells.
    table->_updateContentSize();
    return table;
}

bool GXTableView::initWithViewSize(GXSize size, GXNode* container)
{
    if (!GXScrollView::initWithViewSize(size, container))
        return false;
    if (!m_pCellsUsed) {
        m_pCellsUsed = new GXArrayForObjectSorting();
        m_pCellsFreed = new GXArrayForObjectSorting();
        m_pIndices = new std::set<unsigned int>();
    }
    m_eVordering = kGXTableViewFillBottomUp;
    setDirection(kGXScrollViewDirectionVertical);
    // The base reports to the table itself, which passes scroll events on to m_pTableViewDelegate.
    GXScrollView::setDelegate(this);
    return true;
}

unsigned int GXTableView::cellCount()
{
    // A count of 0 without a data source makes the layout and refill code return before it would
    // use the null pointer.
    return m_pDataSource ? m_pDataSource->numberOfCellsInTableView(this) : 0;
}

void GXTableView::setVerticalFillOrder(GXTableViewVerticalFillOrder order)
{
    if (m_eVordering == order)
        return;
    m_eVordering = order;
    if (m_pCellsUsed->count() > 0)
        reloadData();
}

void GXTableView::reloadData()
{
    // Forgetting the direction makes _updateContentSize set the starting offset again, so a reload
    // scrolls back to the start.
    m_eOldDirection = kGXScrollViewDirectionNone;
    for (unsigned int i = 0; i < m_pCellsUsed->count(); ++i) {
        GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsUsed->objectAtIndex(i));
        if (m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellWillRecycle(this, cell);
        // Stored among the freed cells before the used array is released, so the cell stays alive
        // for reuse.
        m_pCellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == getContainer())
            getContainer()->removeChild(cell, true);
    }
    m_pIndices->clear();
    m_pCellsUsed->release();
    m_pCellsUsed = new GXArrayForObjectSorting();

    _updateCellPositions();
    _updateContentSize();
    if (cellCount() > 0)
        scrollViewDidScroll(this);
}

GXTableViewCell* GXTableView::cellAtIndex(unsigned int idx)
{
    // The set answers for indices not shown without a walk through the cell array.
    if (m_pIndices->find(idx) == m_pIndices->end())
        return nullptr;
    return dynamic_cast<GXTableViewCell*>(m_pCellsUsed->objectWithObjectID(idx));
}

GXTableViewCell* GXTableView::dequeueCell()
{
    if (m_pCellsFreed->count() == 0)
        return nullptr;
    GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsFreed->objectAtIndex(0));
    // The extra reference keeps the cell alive while it leaves the array; autorelease then leaves
    // it to the caller to retain it.
    cell->retain();
    m_pCellsFreed->removeObjectAtIndex(0);
    cell->autorelease();
    return cell;
}

void GXTableView::updateCellAtIndex(unsigned int idx)
{
    const unsigned int count = cellCount();
    // Zero is tested before the subtraction, because count - 1 would wrap around to the largest
    // unsigned value.
    if (idx == kGXInvalidIndex || count == 0 || idx > count - 1)
        return;
    if (GXTableViewCell* shown = cellAtIndex(idx))
        _moveCellOutOfSight(shown);
    GXTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    // A data source without a cell for the index: nothing to show there.
    if (!cell)
        return;
    // The index must be set first, since _addCellIfNecessary records it in m_pIndices.
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

void GXTableView::insertCellAtIndex(unsigned int idx)
{
    const unsigned int count = cellCount();
    // A cell appended at the end is accepted only when the data source already counts it.
    if (idx == kGXInvalidIndex || count == 0 || idx > count - 1)
        return;
    if (GXTableViewCell* shown = cellAtIndex(idx)) {
        for (unsigned int i = m_pCellsUsed->indexOfSortedObject(shown); i < m_pCellsUsed->count(); ++i) {
            GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsUsed->objectAtIndex(i));
            // Shown cells 3, 4 and 5 become 4, 5 and 6 when 3 is inserted. All cells from the
            // insertion point on shift by one, so their order in the array holds.
            _setIndexForCell(cell->getIdx() + 1, cell);
        }
        // The shown indices move with their cells.
        renumberShownIndices();
    }
    if (GXTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx)) {
        _setIndexForCell(idx, cell);
        _addCellIfNecessary(cell);
    }
    _updateCellPositions();
    _updateContentSize();
}

void GXTableView::removeCellAtIndex(unsigned int idx)
{
    const unsigned int count = cellCount();
    if (idx == kGXInvalidIndex || count == 0 || idx > count - 1)
        return;
    GXTableViewCell* cell = cellAtIndex(idx);
    if (!cell)
        return;
    // Looked up while the cell is still in the array.
    const unsigned int position = m_pCellsUsed->indexOfSortedObject(cell);
    _moveCellOutOfSight(cell);
    m_pIndices->erase(idx);
    // Laid out anew before the shift below, so the following cells are placed by the new
    // positions.
    _updateCellPositions();
    // The cells that followed the removed one now start at its position.
    for (unsigned int i = position; i < m_pCellsUsed->count(); ++i) {
        GXTableViewCell* following = static_cast<GXTableViewCell*>(m_pCellsUsed->objectAtIndex(i));
        // After cell 3 is removed, the shown cells 4 and 5 become 3 and 4.
        _setIndexForCell(following->getIdx() - 1, following);
    }
    renumberShownIndices();
}

void GXTableView::renumberShownIndices()
{
    // Rebuilt from the cells themselves, so the set matches them however they were shifted.
    m_pIndices->clear();
    for (unsigned int i = 0; i < m_pCellsUsed->count(); ++i)
        m_pIndices->insert(static_cast<GXTableViewCell*>(m_pCellsUsed->objectAtIndex(i))->getIdx());
}

// Layout

void GXTableView::_updateCellPositions()
{
    const unsigned int count = cellCount();
    // One entry more than there are cells, so cell i spans entries i to i + 1. Heights of 40, 60
    // and 50 give 0, 40, 100 and 150.
    m_vCellsPositions.resize(count + 1, 0);
    if (count == 0)
        return;
    float total = 0;
    for (unsigned int i = 0; i < count; ++i) {
        m_vCellsPositions[i] = total;
        const GXSize size = m_pDataSource->tableCellSizeForIndex(this, i);
        total += getDirection() == kGXScrollViewDirectionHorizontal ? size.width : size.height;
    }
    m_vCellsPositions[count] = total;
}

void GXTableView::_updateContentSize()
{
    GXSize size(0, 0);
    if (cellCount() > 0) {
        // The last entry is the total length. The other axis takes the view's own size, which
        // leaves nothing to scroll there at scale 1.
        const float length = m_vCellsPositions.back();
        if (getDirection() == kGXScrollViewDirectionHorizontal)
            size = GXSize(length, m_tViewSize.height);
        else
            size = GXSize(m_tViewSize.width, length);
    }
    setContentSize(size);

    // The offset is reset only after a change of direction or a reload; other layout updates keep
    // the scroll position. The content size is set beforehand because minContainerOffset reads it.
    if (m_eOldDirection != m_eDirection) {
        if (m_eDirection == kGXScrollViewDirectionHorizontal)
            setContentOffset(GXPoint(0, 0));
        else
            setContentOffset(GXPoint(0, minContainerOffset().y));
        m_eOldDirection = m_eDirection;
    }

    if (m_pTouchEndLayer) {
        const float contentHeight = getContainer()->getContentSize().height;
        const float y = getContainer()->getPositionY();
        if (y >= 0)
            m_pTouchEndLayer->setPosition(GXPoint(0, contentHeight));
        else
            m_pTouchEndLayer->setPosition(GXPoint(0, y + contentHeight + m_tViewSize.height + m_tTouchEndSize.height));
    }
}

GXPoint GXTableView::_offsetFromIndex(unsigned int idx)
{
    // Never past the positions of the last layout.
    const float position = m_vCellsPositions.empty()
                               ? 0
                               : m_vCellsPositions[std::min<size_t>(idx, m_vCellsPositions.size() - 1)];
    return getDirection() == kGXScrollViewDirectionHorizontal ? GXPoint(position, 0) : GXPoint(0, position);
}

unsigned int GXTableView::_indexFromOffset(GXPoint offset)
{
    const unsigned int count = cellCount();
    // The cells of the last layout, which a data source may have changed since.
    const size_t laidOut = m_vCellsPositions.empty() ? 0 : m_vCellsPositions.size() - 1;
    if (count == 0 || laidOut == 0)
        return kGXInvalidIndex;
    // Positions count from the first cell, which is at the top in this order, so y is mirrored: in
    // content 150 high, y 120 becomes 30.
    if (m_eVordering == kGXTableViewFillTopDown)
        offset.y = getContainer()->getContentSize().height - offset.y;
    const float search = getDirection() == kGXScrollViewDirectionHorizontal ? offset.x : offset.y;

    long low = 0;
    // Signed, so that high can fall to -1 when the search value lies before the first cell.
    long high = static_cast<long>(laidOut) - 1;
    unsigned int index = kGXInvalidIndex;
    while (high >= low) {
        const long mid = low + (high - low) / 2;
        const float cellStart = m_vCellsPositions[static_cast<size_t>(mid)];
        const float cellEnd = m_vCellsPositions[static_cast<size_t>(mid) + 1];
        // Both ends are inclusive, so a value on a border fits two cells and the one probed first
        // wins. With positions 0, 40, 100 and 150, both 40 and 100 give cell 1.
        if (search >= cellStart && search <= cellEnd) {
            index = static_cast<unsigned int>(mid);
            break;
        }
        if (search < cellStart)
            high = mid - 1;
        else
            low = mid + 1;
    }
    if (index == kGXInvalidIndex)
        return low <= 0 ? 0 : kGXInvalidIndex;
    // Drops an index that was laid out but that the data source no longer has.
    return index > count - 1 ? kGXInvalidIndex : index;
}

void GXTableView::_setIndexForCell(unsigned int idx, GXTableViewCell* cell)
{
    cell->setAnchorPoint(GXPoint(0, 0));
    GXPoint position = _offsetFromIndex(idx);
    if (m_eVordering == kGXTableViewFillTopDown)
        position.y = getContainer()->getContentSize().height - position.y -
                     m_pDataSource->tableCellSizeForIndex(this, idx).height;
    cell->setPosition(position);
    cell->setIdx(idx);
}

void GXTableView::_addCellIfNecessary(GXTableViewCell* cell)
{
    // A cell that is already in the container is not added a second time.
    if (cell->getParent() != getContainer())
        getContainer()->addChild(cell);
    m_pCellsUsed->insertSortedObject(cell);
    m_pIndices->insert(cell->getIdx());
}

void GXTableView::_moveCellOutOfSight(GXTableViewCell* cell)
{
    if (m_pTableViewDelegate)
        m_pTableViewDelegate->tableCellWillRecycle(this, cell);
    // Added here before it leaves the used array and the container, so a reference to the cell
    // remains throughout.
    m_pCellsFreed->addObject(cell);
    m_pCellsUsed->removeSortedObject(cell);
    // Reads the cell's index before reset runs on it.
    m_pIndices->erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer())
        getContainer()->removeChild(cell, true);
}

// Refill

void GXTableView::scrollViewDidScroll(GXScrollView*)
{
    const unsigned int count = cellCount();
    if (count == 0)
        return;
    // The table's delegate is told before the cells are exchanged, so it may still find cells that
    // are about to be retired.
    if (m_pTableViewDelegate)
        m_pTableViewDelegate->scrollViewDidScroll(this);

    const unsigned int maxIdx = count - 1;
    const float visibleHeight = m_tViewSize.height / getContainer()->getScaleY();
    // The negated offset is the view's lower left corner in the content. Top-down, the start index
    // is looked up at the view's upper edge and the end index at its lower one: y -300 in a view
    // 200 high over ten cells of 50 searches 0 and 200 and gives cells 0 to 4.
    GXPoint offset = getContentOffset() * -1;
    if (m_eVordering == kGXTableViewFillTopDown)
        offset.y += visibleHeight;
    unsigned int startIdx = _indexFromOffset(offset);
    if (startIdx == kGXInvalidIndex)
        startIdx = maxIdx;

    if (m_eVordering == kGXTableViewFillTopDown)
        offset.y -= visibleHeight;
    else
        offset.y += visibleHeight;
    offset.x += m_tViewSize.width / getContainer()->getScaleX();
    unsigned int endIdx = _indexFromOffset(offset);
    if (endIdx == kGXInvalidIndex)
        endIdx = maxIdx;

    while (m_pCellsUsed->count() > 0) {
        GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsUsed->objectAtIndex(0));
        // The used cells are in ascending order, so the first one inside the range ends the loop;
        // the second loop does the same from the back.
        if (cell->getIdx() >= startIdx)
            break;
        _moveCellOutOfSight(cell);
    }
    while (m_pCellsUsed->count() > 0) {
        GXTableViewCell* cell = static_cast<GXTableViewCell*>(m_pCellsUsed->lastObject());
        const unsigned int idx = cell->getIdx();
        if (!(idx <= maxIdx && idx > endIdx))
            break;
        _moveCellOutOfSight(cell);
    }
    for (unsigned int i = startIdx; i <= endIdx; ++i) {
        // Cells still shown are left alone, so small scroll steps ask the data source only for
        // indices that came into view.
        if (m_pIndices->find(i) == m_pIndices->end())
            updateCellAtIndex(i);
    }
}

void GXTableView::scrollViewDidEvent(GXScrollView*)
{
    if (m_pTableViewDelegate)
        m_pTableViewDelegate->scrollViewDidEvent(this);
}

// Touches

bool GXTableView::gxTouchBegan(GXTouch* touch, GXEvent* event)
{
    if (!isVisible())
        return false;
    // The base runs first because it records the touch that the count below relies on.
    const bool claimed = GXScrollView::gxTouchBegan(touch, event);
    if (m_pTouches->count() == 1) {
        // Converted to container space, in which the cell positions are laid out.
        const unsigned int index = _indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
        GXTableViewCell* cell = index == kGXInvalidIndex ? nullptr : cellAtIndex(index);
        m_pTouchedCell = cell;
        if (cell && m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellHighlight(this, cell, touch->getLocation());
    } else if (m_pTouchedCell) {
        // A second finger means a pinch rather than a tap, so the highlight is withdrawn.
        if (m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell, GXPoint(0, 0));
        m_pTouchedCell = nullptr;
    }
    return claimed;
}

void GXTableView::gxTouchMoved(GXTouch* touch, GXEvent* event)
{
    // With m_bTouchMove off the base never sees the move, so the content stays still and the
    // touched cell remains a candidate for a tap.
    if (m_bTouchMove)
        GXScrollView::gxTouchMoved(touch, event);
    // Once the drag threshold is passed, the touch can no longer end as a tap.
    if (m_pTouchedCell && isTouchMoved()) {
        if (m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell, touch->getLocation());
        m_pTouchedCell = nullptr;
    }
}

void GXTableView::gxTouchEnded(GXTouch* touch, GXEvent* event)
{
    if (!isVisible())
        return;
    if (m_pTouchedCell) {
        GXRect bounds = boundingBox();
        // The bounding box is in the parent's space, while the touch location is compared in world
        // space.
        if (m_pParent)
            bounds.origin = m_pParent->convertToWorldSpace(bounds.origin);
        if (bounds.containsPoint(touch->getLocation()) && m_pTableViewDelegate) {
            // The highlight is removed before the tap is reported, so the delegate's tap handler
            // runs after the cell is back to normal.
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell, GXPoint(0, 0));
            m_pTableViewDelegate->tableCellTouched(this, m_pTouchedCell, touch->getLocation());
        }
        m_pTouchedCell = nullptr;
    }
    GXScrollView::gxTouchEnded(touch, event);
}

void GXTableView::gxTouchCancelled(GXTouch* touch, GXEvent* event)
{
    GXScrollView::gxTouchCancelled(touch, event);
    if (m_pTouchedCell) {
        // A cancelled touch only withdraws the highlight; it is not reported as a tap.
        if (m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell, touch->getLocation());
        m_pTouchedCell = nullptr;
    }
}

}  // namespace extension
}  // namespace gx
