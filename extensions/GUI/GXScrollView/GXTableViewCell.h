#ifndef EXTENSIONS_GUI_GXSCROLLVIEW_GXTABLEVIEWCELL_H
#define EXTENSIONS_GUI_GXSCROLLVIEW_GXTABLEVIEWCELL_H

#include "extensions/GUI/GXScrollView/GXSorting.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {
namespace extension {

// One row of a table view; its index is also its id in the table's arrays.
// Data sources make them, usually as subclasses holding the row's nodes.
class GXTableViewCell : public GXNode, public GXSortableObject {
public:
    GXTableViewCell() = default;

    unsigned int getIdx() const { return m_uIdx; }
    void setIdx(unsigned int idx) { m_uIdx = idx; }
    // No index: the cell is queued for reuse.
    void reset() { m_uIdx = kGXInvalidIndex; }

    void setObjectID(unsigned int objectID) override { m_uIdx = objectID; }
    unsigned int getObjectID() override { return m_uIdx; }

private:
    unsigned int m_uIdx = kGXInvalidIndex;
};

}  // namespace extension
}  // namespace gx

#endif
