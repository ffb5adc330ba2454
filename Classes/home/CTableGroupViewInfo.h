#ifndef CLASSES_HOME_CTABLEGROUPVIEWINFO_H
#define CLASSES_HOME_CTABLEGROUPVIEWINFO_H

#include "Classes/scene/sublayer/ISubView.h"
#include "Classes/ui/CTableList.h"

// The home screen's battle-team strip: one cell per team slot the player
// may have, plus one more (locked while the team has no more slots than
// that), side by side in a horizontal table.
class CTableGroupViewInfo : public ISubView,
                            public CTableList {
public:
    // The cells a tap or a reuse looks for among a table cell's children.
    static constexpr int kCellViewTag = 100;

    // Builds the table of that size; the count is fixed from here on.
    void InitWithNode(const gx::GXSize& viewSize, const gx::GXSize& cellSize);
    // One cell to the left or to the right, when the strip is not at that end.
    void MoveToNext();
    void MoveToPre();
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;

    gx::extension::GXTableView* GetTable() const { return m_table; }

private:
    gx::extension::GXTableView* m_table = nullptr;  // a child
    unsigned int m_count = 0;
};

#endif
