#ifndef CLASSES_UI_GXMYTABLEVIEWDATASOURCE_H
#define CLASSES_UI_GXMYTABLEVIEWDATASOURCE_H

#include "extensions/GUI/GXScrollView/GXTableViewCell.h"
#include "gx/cocoa/GXGeometry.h"

class GXMyTableView;

// What a grid shows: one cell size for all, the touchable rectangle
// centred in each cell, the rows, columns and cells.
class GXMyTableViewDataSource {
public:
    virtual ~GXMyTableViewDataSource() = default;
    // The grid pitch.
    virtual gx::GXSize cellSizeForTable(GXMyTableView* table) = 0;
    virtual gx::GXSize cellTouchedSize(GXMyTableView* table) = 0;
    // A cell filled for the index, usually one from dequeueCell filled again.
    virtual gx::extension::GXTableViewCell* tableCellAtIndex(GXMyTableView* table, unsigned int idx) = 0;
    virtual int numberOfRowsInTableView(GXMyTableView* table) = 0;
    virtual int numberOfColumsInTableView(GXMyTableView* table) = 0;
    virtual int numberOfCellsInTableView(GXMyTableView* table)
    {
        return numberOfRowsInTableView(table) * numberOfColumsInTableView(table);
    }
};

#endif
