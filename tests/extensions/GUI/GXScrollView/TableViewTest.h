/*
 * Feeds a table view with rows and records what it asks for and reports back, so that a test can
 * compare both with expected lists. The data source answers for count, sizes and cells, and keeps
 * the indices asked for and the number of cells it built. The delegate turns the callbacks into
 * lines of text, except a cell's disappearance, which only sets a flag. A test picks the behaviour
 * through the public fields and then reads the counters or empties the log.
 */
#ifndef TESTS_EXTENSIONS_GUI_GXSCROLLVIEW_TABLEVIEWTEST_H
#define TESTS_EXTENSIONS_GUI_GXSCROLLVIEW_TABLEVIEWTEST_H

#include "extensions/GUI/GXScrollView/GXTableView.h"

#include <cstdio>
#include <string>
#include <vector>

namespace gxtest {

// Rows of one size, or of their own heights: made fresh or taken back from
// the table's reuse queue, never for the index `nullAt`.
class Rows : public gx::extension::GXTableViewDataSource {
public:
    gx::GXSize cellSizeForTable(gx::extension::GXTableView*) override { return size; }
    gx::GXSize tableCellSizeForIndex(gx::extension::GXTableView*, unsigned int idx) override
    {
        // The heights may cover fewer rows than the count: with heights {50, 80}, row 1 is 200 ×
        // 80 and row 2 falls back to 200 × 100.
        return idx < heights.size() ? gx::GXSize(size.width, heights[idx]) : size;
    }
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override
    {
        // Noted before the null check, so a refused index shows up in the list too.
        asked.push_back(idx);
        if (idx == nullAt)
            return nullptr;
        gx::extension::GXTableViewCell* cell = reuse ? table->dequeueCell() : nullptr;
        if (!cell) {
            cell = new gx::extension::GXTableViewCell();
            cell->init();
            cell->autorelease();
            ++made;
        }
        // Set on reused cells as well, since one taken back may still have the height of another
        // row.
        cell->setContentSize(tableCellSizeForIndex(table, idx));
        return cell;
    }
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView*) override { return count; }

    unsigned int count = 5;
    gx::GXSize size = gx::GXSize(200, 100);
    std::vector<float> heights;
    bool reuse = true;
    unsigned int nullAt = gx::extension::kGXInvalidIndex;
    unsigned int made = 0;
    std::vector<unsigned int> asked;
};

// Writes the table's events into a log, cells by index and points rounded.
class TableEvents : public gx::extension::GXTableViewDelegate {
public:
    void scrollViewDidScroll(gx::extension::GXScrollView*) override { note("scroll"); }
    void scrollViewDidZoom(gx::extension::GXScrollView*) override { note("zoom"); }
    void scrollViewDidEvent(gx::extension::GXScrollView*) override { note("event"); }
    void tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& at) override
    {
        note("touched", cell, &at);
    }
    void tableCellHighlight(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                            const gx::GXPoint& at) override
    {
        note("highlight", cell, &at);
    }
    void tableCellUnhighlight(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                              const gx::GXPoint& at) override
    {
        note("unhighlight", cell, &at);
    }
    void tableCellWillRecycle(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell) override
    {
        note("recycle", cell);
    }
    void onDisappearCell(gx::GXObject*) override { disappeared = true; }

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    bool disappeared = false;
    bool withScrolls = true;

private:
    void note(const char* what, gx::extension::GXTableViewCell* cell = nullptr, const gx::GXPoint* at = nullptr)
    {
        // Compared as a string, because two char pointers would compare by address. Only scroll
        // lines are dropped; zooms and events stay.
        if (!withScrolls && std::string(what) == "scroll")
            return;
        std::string line = what;
        if (cell)
            line += " " + std::to_string(cell->getIdx());
        if (at) {
            char text[48];
            // Adding 0.0f turns a negative zero into a plain one, which would otherwise print as
            // "-0". A touch on cell 3 at (12.4, -0.0) becomes "touched 3 12,0".
            std::snprintf(text, sizeof(text), " %.0f,%.0f", at->x + 0.0f, at->y + 0.0f);
            line += text;
        }
        log.push_back(line);
    }
};

}  // namespace gxtest

#endif
