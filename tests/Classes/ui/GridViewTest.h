/*
 * Supplies the data source, the recording delegate and the fixture shared by the grid tests. Cells
 * answers the table's questions and records which indices it was asked for and how many cells it
 * had to make, while GridEvents turns the delegate calls into lines of text. GridViewTest joins
 * the two in makeGrid and reads back what is on show through shown() and indices(). Tests change
 * the fields of Cells directly, so a table sees a change only when it next asks.
 */
#ifndef TESTS_CLASSES_UI_GRIDVIEWTEST_H
#define TESTS_CLASSES_UI_GRIDVIEWTEST_H

#include "Classes/ui/GXMyTableView.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/extensions/GUI/GXScrollView/ScrollViewTest.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace gridtest {

using gx::GXPoint;
using gx::GXSize;
using gx::extension::GXTableViewCell;
using Log = std::vector<std::string>;

// 7 cells of 100 x 120 in 3 columns (3 rows), touchable 80 x 100 in the
// middle; cells made fresh or taken back from the reuse queue, never for
// the index `nullAt`.
class Cells : public GXMyTableViewDataSource {
public:
    GXSize cellSizeForTable(GXMyTableView*) override { return size; }
    GXSize cellTouchedSize(GXMyTableView*) override { return touched; }
    GXTableViewCell* tableCellAtIndex(GXMyTableView* table, unsigned int idx) override
    {
        // Recorded before the null check, so an index that gets no cell still appears in `asked`.
        asked.push_back(idx);
        if (idx == nullAt)
            return nullptr;
        // When the queue is empty or reuse is off, a new cell is made and counted. A test can thus
        // tell reuse from creation by `made`.
        GXTableViewCell* cell = reuse ? table->dequeueCell() : nullptr;
        if (!cell) {
            cell = new GXTableViewCell();
            cell->init();
            // The source keeps no reference, so the cell lives on only if the table takes one.
            cell->autorelease();
            ++made;
        }
        // Set on reused cells too, since `size` may have changed after they were made.
        cell->setContentSize(size);
        return cell;
    }
    int numberOfRowsInTableView(GXMyTableView*) override
    {
        // Rounds up, so a part-filled row counts: (7 + 2) / 3 = 3. The test for columns also
        // guards the division against zero.
        return columns > 0 ? (cells + columns - 1) / columns : 0;
    }
    int numberOfColumsInTableView(GXMyTableView*) override { return columns; }
    int numberOfCellsInTableView(GXMyTableView*) override { return cells; }

    GXSize size = GXSize(100, 120);
    GXSize touched = GXSize(80, 100);
    int columns = 3;
    int cells = 7;
    bool reuse = true;
    // The default matches no real index, so no cell is refused unless a test sets it.
    unsigned int nullAt = gx::extension::kGXInvalidIndex;
    unsigned int made = 0;
    std::vector<unsigned int> asked;
};

// Only the rows and columns: the cell count is the default, rows x columns.
class FullRows : public Cells {
public:
    int numberOfCellsInTableView(GXMyTableView* table) override
    {
        // Calls the base version by name to get past the override in Cells. With the default
        // fields it answers 3 x 3 = 9, not 7.
        return GXMyTableViewDataSource::numberOfCellsInTableView(table);
    }
};

// What a grid tells its delegate, cells by index, points rounded.
class GridEvents : public GXMyTableViewDelegate {
public:
    void scrollViewDidScroll(gx::extension::GXScrollView*) override { note("scroll"); }
    void scrollViewDidZoom(gx::extension::GXScrollView*) override { note("zoom"); }
    void tableCellTouched(GXMyTableView*, GXTableViewCell* cell, const GXPoint& at) override
    {
        note("touched", cell, &at);
    }
    void tableCellHighlight(GXMyTableView*, GXTableViewCell* cell, const GXPoint& at) override
    {
        note("highlight", cell, &at);
    }
    void tableCellUnhighlight(GXMyTableView*, GXTableViewCell* cell, const GXPoint& at) override
    {
        note("unhighlight", cell, &at);
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the last
    // one.
    Log take()
    {
        Log out;
        out.swap(log);
        return out;
    }
    // Only the cell events.
    Log touches()
    {
        Log out;
        // Reads through take(), so the scroll lines it leaves out are gone from the log as well.
        for (const std::string& line : take())
            if (line != "scroll")
                out.push_back(line);
        return out;
    }
    Log log;

private:
    void note(const char* what, GXTableViewCell* cell = nullptr, const GXPoint* at = nullptr)
    {
        std::string line = what;
        if (cell)
            line += " " + std::to_string(cell->getIdx());
        if (at) {
            char text[48];
            // Adding 0.0f turns a negative zero into a plain one, which would otherwise print as
            // "-0".
            std::snprintf(text, sizeof(text), " %.0f,%.0f", at->x + 0.0f, at->y + 0.0f);
            line += text;
        }
        log.push_back(line);
    }
};

// A 300 x 240 grid at (50, 60) of a 400 x 400 window, in the scene.
class GridViewTest : public gxtest::ScrollViewTest {
protected:
    void SetUp() override
    {
        gxtest::ScrollViewTest::SetUp();
        useWindow(400, 400);
    }

    GXMyTableView* makeGrid(gx::extension::GXTableViewVerticalFillOrder order, GXMyTableViewDataSource* source = nullptr)
    {
        GXMyTableView* table = GXMyTableView::create(source ? source : &cells, GXSize(300, 240));
        table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
        table->setDelegate(&events);
        // A new grid fills bottom-up, so only another order causes a reload here.
        table->setVerticalFillOrder(order);
        table->setPosition(GXPoint(50, 60));
        scene->addChild(table);
        // Drops the scroll calls of the set-up. `cells.asked` is not cleared, so a test that
        // counts requests after this must clear it itself.
        events.take();
        return table;
    }

    // Index to container position of every shown cell, checked against
    // cellAtIndex and the container's children.
    std::map<unsigned int, GXPoint> shown(GXMyTableView* table)
    {
        std::map<unsigned int, GXPoint> out;
        gx::GXArray* children = table->getContainer()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            // The container may have children that are not cells, and these are skipped.
            auto* cell = dynamic_cast<GXTableViewCell*>(children->objectAtIndex(i));
            if (!cell)
                continue;
            EXPECT_EQ(out.count(cell->getIdx()), 0u) << "two cells for index " << cell->getIdx();
            // Checks the table's index lookup against the container's children, so every test that
            // calls shown() or indices() also tests that the two agree.
            EXPECT_EQ(table->cellAtIndex(cell->getIdx()), cell) << "cellAtIndex of shown index " << cell->getIdx();
            out[cell->getIdx()] = cell->getPosition();
        }
        return out;
    }
    std::vector<unsigned int> indices(GXMyTableView* table)
    {
        std::vector<unsigned int> out;
        // The map is ordered by index, so the result is ascending whatever the order of the
        // children.
        for (const auto& cell : shown(table))
            out.push_back(cell.first);
        return out;
    }

    Cells cells;
    GridEvents events;
};

}  // namespace gridtest

#endif
