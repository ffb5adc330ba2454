#ifndef CLASSES_UI_GXMYTABLEVIEWDELEGATE_H
#define CLASSES_UI_GXMYTABLEVIEWDELEGATE_H

#include "extensions/GUI/GXScrollView/GXTableView.h"

class GXMyTableView;

// Hears a grid's scrolling and its cells' touches; every point is the
// touch's location in world coordinates.
class GXMyTableViewDelegate : public gx::extension::GXTableViewDelegate {
public:
    using gx::extension::GXTableViewDelegate::tableCellHighlight;
    using gx::extension::GXTableViewDelegate::tableCellUnhighlight;

    // The engine table's tap: a grid never sends it.
    void tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&) override {}
    virtual void tableCellTouched(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                                  const gx::GXPoint& location) = 0;
    virtual void tableCellHighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                                    const gx::GXPoint& location) = 0;
    virtual void tableCellUnhighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                                      const gx::GXPoint& location) = 0;
};

#endif
