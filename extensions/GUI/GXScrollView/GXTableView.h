#ifndef EXTENSIONS_GUI_GXSCROLLVIEW_GXTABLEVIEW_H
#define EXTENSIONS_GUI_GXSCROLLVIEW_GXTABLEVIEW_H

#include "extensions/GUI/GXScrollView/GXScrollView.h"
#include "extensions/GUI/GXScrollView/GXTableViewCell.h"

#include <set>
#include <vector>

namespace gx {
namespace extension {

class GXArrayForObjectSorting;
class GXTableView;

enum GXTableViewVerticalFillOrder {
    kGXTableViewFillTopDown = 0,  // index 0 at the top of the container
    kGXTableViewFillBottomUp,     // index 0 at the bottom
};

class GXTableViewDataSource {
public:
    virtual ~GXTableViewDataSource() = default;
    // The same size for every cell unless overridden.
    virtual GXSize tableCellSizeForIndex(GXTableView* table, unsigned int) { return cellSizeForTable(table); }
    virtual GXSize cellSizeForTable(GXTableView* table) = 0;
    // A cell for the index, usually one from dequeueCell filled again.
    virtual GXTableViewCell* tableCellAtIndex(GXTableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(GXTableView* table) = 0;
};

// Hears the scrolling and the cell events. Locations are the touch's, in
// world coordinates; the unhighlights of a tap and of a second finger carry
// (0, 0).
class GXTableViewDelegate : public GXScrollViewDelegate {
public:
    virtual void tableCellTouched(GXTableView* table, GXTableViewCell* cell, const GXPoint& location) = 0;
    virtual void tableCellHighlight(GXTableView*, GXTableViewCell*, const GXPoint&) {}
    virtual void tableCellUnhighlight(GXTableView*, GXTableViewCell*, const GXPoint&) {}
    // Before a cell leaves the view for the reuse queue.
    virtual void tableCellWillRecycle(GXTableView*, GXTableViewCell*) {}
    // Never sent by the table view.
    virtual void onDisappearCell(GXObject*) {}
};

// A single column (or row) of cells over a scroll view. Only the cells in
// view exist in the container; cells that leave it wait in a first-in,
// first-out queue for the data source to take back with dequeueCell.
class GXTableView : public GXScrollView, public GXScrollViewDelegate {
public:
    GXTableView();
    ~GXTableView() override;

    // Autoreleased. The cells in view are asked for already, before a table
    // delegate can be set.
    static GXTableView* create(GXTableViewDataSource* dataSource, GXSize size);
    static GXTableView* create(GXTableViewDataSource* dataSource, GXSize size, GXNode* container);

    // Vertical, bottom-up, its own scroll delegate.
    bool initWithViewSize(GXSize size, GXNode* container = nullptr) override;

    GXTableViewDataSource* getDataSource() { return m_pDataSource; }
    void setDataSource(GXTableViewDataSource* source) { m_pDataSource = source; }
    // The scroll view's delegate stays the table itself.
    GXTableViewDelegate* getDelegate() { return m_pTableViewDelegate; }
    void setDelegate(GXTableViewDelegate* delegate) { m_pTableViewDelegate = delegate; }
    // Off: finger moves neither scroll nor zoom, so every touch on a cell is a tap.
    void setTouchMove(bool touchMove) { m_bTouchMove = touchMove; }
    bool isTouchMove() const { return m_bTouchMove; }
    // A change reloads a table that shows cells.
    void setVerticalFillOrder(GXTableViewVerticalFillOrder order);
    GXTableViewVerticalFillOrder getVerticalFillOrder() const { return m_eVordering; }

    // Recycles every cell, recomputes the layout, goes back to the start of
    // the content and fills the view again.
    void reloadData();
    // The shown cell of that index, or null.
    GXTableViewCell* cellAtIndex(unsigned int idx);
    // The cell recycled first, autoreleased; null when none waits.
    GXTableViewCell* dequeueCell();
    // Each ignores kGXInvalidIndex, an empty data source and an index past the last.
    void updateCellAtIndex(unsigned int idx);
    void insertCellAtIndex(unsigned int idx);
    void removeCellAtIndex(unsigned int idx);

    // Refills the view: cells scrolled out are recycled, cells scrolled in made.
    void scrollViewDidScroll(GXScrollView* view) override;
    void scrollViewDidZoom(GXScrollView*) override {}
    void scrollViewDidEvent(GXScrollView* view) override;

    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;

    // Where each cell starts along the scroll axis, and the total length last.
    const std::vector<float>& getCellPositions() const { return m_vCellsPositions; }

protected:
    unsigned int cellCount();
    // The cell under an offset in container space, or kGXInvalidIndex.
    unsigned int _indexFromOffset(GXPoint offset);
    GXPoint _offsetFromIndex(unsigned int idx);
    void _setIndexForCell(unsigned int idx, GXTableViewCell* cell);
    void _addCellIfNecessary(GXTableViewCell* cell);
    void _moveCellOutOfSight(GXTableViewCell* cell);
    void _updateCellPositions();
    void _updateContentSize();
    // The shown-index set made again from the shown cells.
    void renumberShownIndices();

    GXTableViewCell* m_pTouchedCell;  // not retained
    GXTableViewVerticalFillOrder m_eVordering;
    std::set<unsigned int>* m_pIndices;  // owned
    std::vector<float> m_vCellsPositions;
    GXArrayForObjectSorting* m_pCellsUsed;   // owned
    GXArrayForObjectSorting* m_pCellsFreed;  // owned
    GXTableViewDataSource* m_pDataSource;
    GXTableViewDelegate* m_pTableViewDelegate;
    GXScrollViewDirection m_eOldDirection;
    bool m_bTouchMove;
};

}  // namespace extension
}  // namespace gx

#endif
