#ifndef CLASSES_UI_GXMYTABLEVIEW_H
#define CLASSES_UI_GXMYTABLEVIEW_H

#include "Classes/ui/GXMyTableViewDataSource.h"
#include "Classes/ui/GXMyTableViewDelegate.h"
#include "extensions/GUI/GXScrollView/GXScrollView.h"
#include "extensions/GUI/GXScrollView/GXTableView.h"

#include <set>

namespace gx {
namespace extension {
class GXArrayForObjectSorting;
}
}  // namespace gx

// A grid of equal cells in rows of a fixed number of columns over a
// vertical scroll view. Only the cells in view are nodes; the others wait
// in a reuse queue, the most recently recycled first. A touch counts only
// inside the touched size centred in a cell.
class GXMyTableView : public gx::extension::GXScrollView, public gx::extension::GXScrollViewDelegate {
public:
    GXMyTableView();
    ~GXMyTableView() override;

    // Autoreleased, laid out: the data source is asked for the cells in
    // view before this returns. The delegate is set afterwards.
    static GXMyTableView* create(GXMyTableViewDataSource* dataSource, gx::GXSize viewSize);
    static GXMyTableView* create(GXMyTableViewDataSource* dataSource, gx::GXSize viewSize, gx::GXNode* container);

    // Bottom-up, vertical, its own scroll delegate.
    bool initWithViewSize(gx::GXSize size, gx::GXNode* container = nullptr) override;

    GXMyTableViewDataSource* getDataSource() { return m_pDataSource; }
    void setDataSource(GXMyTableViewDataSource* source) { m_pDataSource = source; }
    // The scroll view's delegate stays the table itself.
    GXMyTableViewDelegate* getDelegate() { return m_pTableViewDelegate; }
    void setDelegate(GXMyTableViewDelegate* delegate) { m_pTableViewDelegate = delegate; }
    // A change reloads a table that shows cells.
    void setVerticalFillOrder(gx::extension::GXTableViewVerticalFillOrder order);
    gx::extension::GXTableViewVerticalFillOrder getVerticalFillOrder() const { return m_eVordering; }

    // Recycles every cell and shows the first rows again.
    void reloadData();
    // The shown cell of that index, or null.
    gx::extension::GXTableViewCell* cellAtIndex(unsigned int idx);
    // Asks the data source again for the cell of one index.
    void updateCellAtIndex(unsigned int idx);
    // The most recently recycled cell, autoreleased; null when none waits.
    gx::extension::GXTableViewCell* dequeueCell();

    void scrollViewDidScroll(gx::extension::GXScrollView* view) override;
    void scrollViewDidZoom(gx::extension::GXScrollView*) override {}

    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event) override;

    // The cell index under a point of the container, -1 for none: a
    // negative index becomes 0, one past the last cell none.
    int _indexFromOffset(gx::GXPoint offset);
    // The index whose touched rectangle (edges inside) holds the point, else -1.
    int checkTouched(gx::GXPoint offset);

protected:
    void _updateContentSize();
    gx::GXPoint __offsetFromIndex(unsigned int idx);
    void _setIndexForCell(unsigned int idx, gx::extension::GXTableViewCell* cell);
    void _moveCellOutOfSight(gx::extension::GXTableViewCell* cell);

private:
    // The data source's numbers of one layout.
    struct Grid {
        gx::GXSize cell;
        int columns = 0;
        int cells = 0;
        // Under one column or with an empty cell nothing can be placed or hit.
        bool usable() const { return columns >= 1 && cell.width > 0 && cell.height > 0; }
    };
    Grid grid();
    int cellCount();
    // The point measured as the index rule reads it: top-down rows count from the top.
    gx::GXPoint fillOrderPoint(gx::GXPoint p, const Grid& g);
    int indexOfPoint(gx::GXPoint p, const Grid& g);

    gx::extension::GXTableViewCell* m_pTouchedCell;  // not retained
    gx::extension::GXTableViewVerticalFillOrder m_eVordering;
    std::set<unsigned int>* m_pIndices;                 // owned
    gx::extension::GXArrayForObjectSorting* m_pCellsUsed;   // owned
    gx::extension::GXArrayForObjectSorting* m_pCellsFreed;  // owned
    GXMyTableViewDataSource* m_pDataSource;
    GXMyTableViewDelegate* m_pTableViewDelegate;
    int m_eOldDirection;
};

#endif
