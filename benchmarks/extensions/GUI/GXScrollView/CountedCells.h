#ifndef BENCHMARKS_EXTENSIONS_GUI_GXSCROLLVIEW_COUNTEDCELLS_H
#define BENCHMARKS_EXTENSIONS_GUI_GXSCROLLVIEW_COUNTEDCELLS_H

#include "extensions/GUI/GXScrollView/GXTableViewCell.h"

namespace gxbench {

// A cell the table let go of, or a new one counted in `made`: the cells a
// scroll makes show whether the table reuses them.
template <class Table>
gx::extension::GXTableViewCell* reusedOrNewCell(Table* table, unsigned long& made)
{
    gx::extension::GXTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new gx::extension::GXTableViewCell();
        cell->init();
        cell->autorelease();
        ++made;
    }
    return cell;
}

}  // namespace gxbench

#endif
