// The grid's layout, index and hit rules, recycling and reloads, on a data
// source of our own: 7 cells of 100 x 120 in 3 columns, touchable 80 x 100,
// in a 300 x 240 view (the content is 300 x 360).
#include "tests/Classes/ui/GridViewTest.h"

namespace {

using namespace gridtest;
using gx::extension::kGXTableViewFillBottomUp;
using gx::extension::kGXTableViewFillTopDown;

TEST_F(GridViewTest, CreateLaysOutBeforeItReturnsBottomUpWithTheFirstRowsOnTop)
{
    // Made directly and not through makeGrid, so that the direction, the fill order and the
    // missing delegate are the defaults of create().
    GXMyTableView* table = GXMyTableView::create(&cells, GXSize(300, 240));
    EXPECT_EQ(table->getDirection(), gx::extension::kGXScrollViewDirectionVertical);
    EXPECT_EQ(table->getVerticalFillOrder(), kGXTableViewFillBottomUp);
    EXPECT_EQ(table->getDelegate(), nullptr);
    EXPECT_TRUE(table->getContentSize().equals(GXSize(300, 360)));
    // The offset is the view's height less the content's, 240 - 360 = -120, so the view shows the
    // container's y from 120 to 360.
    EXPECT_TRUE(table->getContentOffset().equals(GXPoint(0, -120))) << "the top of the content at the view's top";
    // Bottom-up: index 0 in the bottom row, so the view shows rows 1 and 2.
    const std::map<unsigned int, GXPoint> placed = shown(table);
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{3, 4, 5, 6}));
    EXPECT_TRUE(placed.at(3).equals(GXPoint(0, 120)));
    EXPECT_TRUE(placed.at(5).equals(GXPoint(200, 120)));
    EXPECT_TRUE(placed.at(6).equals(GXPoint(0, 240)));
    // Cells 0 to 2 lie below the view, and the data source must not even be asked for them.
    EXPECT_EQ(cells.asked, (std::vector<unsigned int>{3, 4, 5, 6}));
}

TEST_F(GridViewTest, TopDownPutsIndexZeroInTheTopRow)
{
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    const std::map<unsigned int, GXPoint> placed = shown(table);
    // The view's lower edge lies on row 2's upper edge, which counts as row 2.
    ASSERT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6}));
    // Top-down, row r stands at y = 360 - 120 * (r + 1). Cell 5 is in row 1 and column 2, which
    // gives (200, 120).
    const struct {
        unsigned int idx;
        GXPoint at;
    } table_[] = {{0, GXPoint(0, 240)},   {1, GXPoint(100, 240)}, {2, GXPoint(200, 240)},
                  {3, GXPoint(0, 120)},   {5, GXPoint(200, 120)}, {6, GXPoint(0, 0)}};
    for (const auto& row : table_) {
        EXPECT_TRUE(placed.at(row.idx).equals(row.at))
            << "cell " << row.idx << " at " << placed.at(row.idx).x << "," << placed.at(row.idx).y;
        // With the anchor at (0, 0) a cell's position is its lower-left corner, which the expected
        // points rely on.
        EXPECT_TRUE(table->cellAtIndex(row.idx)->getAnchorPoint().equals(GXPoint(0, 0)));
    }
    EXPECT_EQ(table->cellAtIndex(7), nullptr);
}

TEST_F(GridViewTest, IndexAndHitTable)
{
    GXMyTableView* table = makeGrid(kGXTableViewFillBottomUp);
    // Bottom-up the container point is read as it is: cell (c, r) spans
    // x 100c..100c+100, y 120r..120r+120; its touchable part x +10..+90, y +10..+110.
    const struct {
        const char* what;
        GXPoint at;
        // The index is row * 3 + column. (150, 180) is in column 1 and row 1, so 4. (150, 300)
        // would be 7, one past the last cell, and gives -1.
        int index;
        // The cell under the point, or -1 when the point is outside the cell's touchable part.
        // That is why a margin has an index but no hit, and why an index raised to 0 is still no
        // hit.
        int hit;
    } cases[] = {
        {"centre of cell 4", GXPoint(150, 180), 4, 4},
        {"centre of cell 0", GXPoint(50, 60), 0, 0},
        {"left margin of cell 4", GXPoint(105, 180), 4, -1},
        {"top margin of cell 4", GXPoint(150, 235), 4, -1},
        {"lower-left edge of the touchable part", GXPoint(110, 130), 4, 4},
        {"upper-right edge of the touchable part", GXPoint(190, 230), 4, 4},
        {"just past the right edge", GXPoint(190.5f, 180), 4, -1},
        {"empty slot of the last row", GXPoint(150, 300), -1, -1},
        {"past the content", GXPoint(50, 5000), -1, -1},
        {"negative index becomes 0", GXPoint(-150, 60), 0, -1},
        {"far below the content", GXPoint(50, -1e30f), 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table->_indexFromOffset(c.at), c.index) << c.what;
        EXPECT_EQ(table->checkTouched(c.at), c.hit) << c.what;
    }

    // Top-down a point is first turned: y := 360 - y - 120.
    table->setVerticalFillOrder(kGXTableViewFillTopDown);
    // The turn fits a row's lower edge and not a point inside the row: cell 4's corner at y 120
    // becomes 360 - 120 - 120 = 120, the start of row 1, while y 180 becomes 60 and falls in row
    // 0.
    EXPECT_EQ(table->_indexFromOffset(GXPoint(150, 180)), 1) << "y 60 from the top edge of row 0";
    EXPECT_EQ(table->checkTouched(GXPoint(150, 180)), 1);
    // y 0 becomes 240, which is row 2, and column 1 there would be index 7 of a grid whose last
    // index is 6.
    EXPECT_EQ(table->_indexFromOffset(GXPoint(150, 0)), -1) << "row 2's empty middle slot";

    // A touchable size equal to the cell size leaves no margin, so the points on a cell's border
    // below are hits.
    cells.touched = cells.size;
    table->setVerticalFillOrder(kGXTableViewFillBottomUp);
    // The point is the corner where cells 0, 1, 3 and 4 meet, and it counts for the cell that
    // starts there.
    EXPECT_EQ(table->checkTouched(GXPoint(100, 120)), 4) << "the whole cell, its edges inside";
    EXPECT_EQ(table->checkTouched(GXPoint(100.5f, 0)), 1);
}

TEST_F(GridViewTest, ScrollingRecyclesAndReusesTheMostRecentlyRecycledFirst)
{
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    // The cell objects are remembered by index, so that later checks can compare identity and not
    // just position.
    std::map<unsigned int, GXTableViewCell*> before;
    for (unsigned int idx = 0; idx < 7; ++idx)
        before[idx] = table->cellAtIndex(idx);
    EXPECT_EQ(cells.made, 7u);

    // To the bottom: rows 1 and 2 in view; cells 0, 1, 2 leave in that order.
    cells.asked.clear();
    table->setContentOffset(GXPoint(0, 0));
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{3, 4, 5, 6}));
    // Cells 3 to 6 were already shown and stay in place, so scrolling asks the data source for
    // nothing.
    EXPECT_TRUE(cells.asked.empty());
    for (unsigned int idx : {0u, 1u, 2u}) {
        EXPECT_EQ(before[idx]->getParent(), nullptr) << "cell " << idx << " left the container";
        EXPECT_EQ(before[idx]->getIdx(), gx::extension::kGXInvalidIndex) << "reset";
    }
    // One change of offset gives one scroll call, whatever number of cells leaves.
    EXPECT_EQ(events.take(), Log{"scroll"});

    // Back to the top: the queue hands out 2, then 1, then 0.
    table->setContentOffset(GXPoint(0, -120));
    EXPECT_EQ(cells.asked, (std::vector<unsigned int>{0, 1, 2}));
    // The source is asked for 0, 1, 2 and takes a queued cell each time. Cell 2 was recycled last
    // and is handed out first, so index 0 gets the object that used to be cell 2.
    EXPECT_EQ(table->cellAtIndex(0), before[2]);
    EXPECT_EQ(table->cellAtIndex(1), before[1]);
    EXPECT_EQ(table->cellAtIndex(2), before[0]);
    EXPECT_EQ(cells.made, 7u) << "no new cell object";
    // All three recycled cells are in use again, so the queue is empty.
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(GridViewTest, ALargeGridBuildsOnlyWhatIsInViewAndRecyclesWhileScrolling)
{
    // 300 cells in 3 columns make 100 rows, a content height of 12000 and a top offset of 240 -
    // 12000 = -11760.
    cells.cells = 300;
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    // Rows 0, 1, the row under the view's lower edge and, the view being
    // as wide as the columns, the first cell of the row after it.
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const float top = table->getContentOffset().y;
    // 11760 is 784 steps of 15, so the last round lands exactly on offset 0, where the last row is
    // in view. The check for index 299 after the loop depends on that.
    for (float y = top; y <= 0; y += 15) {
        table->setContentOffset(GXPoint(0, y));
        // The pool is emptied on each step, so an object kept only by the pool does not live on
        // through the whole scroll.
        gx::GXPoolManager::sharedPoolManager()->pop();
        // Twelve cells are four rows: the rows the view touches and the one beyond its edge.
        EXPECT_LE(indices(table).size(), 12u) << "at offset " << y;
    }
    EXPECT_LE(cells.made, 15u) << "cells come back from the reuse queue";
    EXPECT_EQ(indices(table).back(), 299u);
}

TEST_F(GridViewTest, NoCellsBuildsNothingAndTellsTheDelegateNothing)
{
    // With no cells the row count is (0 + 2) / 3 = 0 as well, so the grid has columns but no
    // content.
    cells.cells = 0;
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    EXPECT_TRUE(indices(table).empty());
    // Scrolling and reloading both pass through the code that would build cells and report a
    // scroll, so each is tried here.
    table->setContentOffset(GXPoint(0, -40));
    table->reloadData();
    EXPECT_TRUE(events.take().empty()) << "no scroll call without cells";
    EXPECT_TRUE(cells.asked.empty());
    EXPECT_TRUE(indices(table).empty());
}

TEST_F(GridViewTest, ReloadShowsTheFirstRowsAgain)
{
    cells.cells = 30;
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    const GXPoint top = table->getContentOffset();
    table->setContentOffset(GXPoint(0, -300));
    // Ten rows are 1200 high. At offset -300 the view's upper edge is at y 540, which is 660 below
    // the content's top, inside row 5, whose first index is 15.
    ASSERT_EQ(indices(table).front(), 15u);
    cells.asked.clear();
    // The log is emptied here so that the two scroll calls counted below come from the reload
    // alone.
    events.take();
    table->reloadData();
    EXPECT_TRUE(table->getContentOffset().equals(top));
    EXPECT_EQ(indices(table).front(), 0u);
    EXPECT_EQ(cells.asked.front(), 0u);
    EXPECT_EQ(events.take(), (Log{"scroll", "scroll"})) << "the offset reset, then the reload's own refill";
}

TEST_F(GridViewTest, ReloadQueuesTheShownCellsInTheirOrderBehindTheRecycledOnes)
{
    GXMyTableView* table = makeGrid(kGXTableViewFillBottomUp);
    std::vector<GXTableViewCell*> before;
    for (unsigned int idx : {3u, 4u, 5u, 6u})
        before.push_back(table->cellAtIndex(idx));
    // Without reuse the reload leaves the queue untouched, so the old cells can be taken out and
    // compared one by one.
    cells.reuse = false;
    table->reloadData();
    for (GXTableViewCell* expected : before) {
        // Cells queued by a reload come out in the order they were shown, 3, 4, 5, 6, unlike cells
        // recycled by scrolling, which come out last in, first out.
        GXTableViewCell* cell = table->dequeueCell();
        EXPECT_EQ(cell, expected);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getParent(), nullptr);
    }
    // The four cells made during the reload are on show and not in the queue.
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(GridViewTest, FillOrderUnchangedDoesNothingChangedReloads)
{
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    cells.asked.clear();
    table->setVerticalFillOrder(kGXTableViewFillTopDown);
    // An unchanged order must not reload: a reload would ask for cells again and report scrolls.
    EXPECT_TRUE(cells.asked.empty());
    EXPECT_TRUE(events.take().empty());

    table->setVerticalFillOrder(kGXTableViewFillBottomUp);
    // The change reloads and returns to the content's top, which bottom-up holds the highest rows.
    // Cells 0 to 2 are now at the bottom, out of view.
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{3, 4, 5, 6}));
    EXPECT_EQ(cells.asked, (std::vector<unsigned int>{3, 4, 5, 6}));
    EXPECT_TRUE(shown(table).at(6).equals(GXPoint(0, 240)));
}

TEST_F(GridViewTest, UpdateCellAtIndexRebuildsOneCellAndIgnoresBadIndices)
{
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    GXTableViewCell* old = table->cellAtIndex(4);
    // With reuse on, the source could take the replaced cell back from the queue, and the check
    // for a different object would prove nothing.
    cells.reuse = false;
    cells.asked.clear();
    table->updateCellAtIndex(4);
    EXPECT_EQ(cells.asked, std::vector<unsigned int>{4});
    EXPECT_NE(table->cellAtIndex(4), old);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_TRUE(shown(table).at(4).equals(GXPoint(100, 120)));

    cells.asked.clear();
    // 7 is the first index past the end, 100 is well past it, and the invalid index is the value a
    // recycled cell carries.
    for (unsigned int bad : {7u, 100u, gx::extension::kGXInvalidIndex})
        table->updateCellAtIndex(bad);
    EXPECT_TRUE(cells.asked.empty());
}

TEST_F(GridViewTest, DefaultCellCountIsRowsTimesColumns)
{
    FullRows full;
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown, &full);
    // The three rows of three columns count as nine cells, although the source's own `cells` is
    // still 7.
    EXPECT_EQ(indices(table).size(), 9u);
    // The same point gives -1 in the grid of seven cells. Here slot 7 exists.
    EXPECT_EQ(table->_indexFromOffset(GXPoint(150, 0)), 7);
}

TEST_F(GridViewTest, ANullCellFromTheDataSourceIsSkipped)
{
    // The source refuses only index 4. The cells after it must still be placed, so the refusal may
    // not end the fill.
    cells.nullAt = 4;
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(table->cellAtIndex(4), nullptr);
    // Scrolling asks again and still shows the others.
    table->setContentOffset(GXPoint(0, -100));
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2, 3, 5, 6}));
}

TEST_F(GridViewTest, NoColumnsOrAnEmptyCellShowsAndHitsNothing)
{
    const struct {
        const char* what;
        int columns;
        GXSize size;
    } cases[] = {
        {"no column", 0, GXSize(100, 120)},
        {"negative columns", -2, GXSize(100, 120)},
        {"zero width", 3, GXSize(0, 120)},
        {"zero height", 3, GXSize(100, 0)},
        {"negative height", 3, GXSize(100, -120)},
    };
    // Changing the fill order, reloading, scrolling and updating a cell are each tried on every
    // bad grid, and none may ask for a cell.
    for (const auto& c : cases) {
        Cells bad;
        bad.columns = c.columns;
        bad.size = c.size;
        GXMyTableView* table = GXMyTableView::create(&bad, GXSize(300, 240));
        table->setVerticalFillOrder(kGXTableViewFillTopDown);
        table->reloadData();
        table->setContentOffset(GXPoint(0, -50));
        EXPECT_TRUE(bad.asked.empty()) << c.what;
        EXPECT_EQ(table->_indexFromOffset(GXPoint(50, 50)), -1) << c.what;
        EXPECT_EQ(table->checkTouched(GXPoint(50, 50)), -1) << c.what;
        table->updateCellAtIndex(0);
        EXPECT_TRUE(bad.asked.empty()) << c.what;
    }

    // A grid that loses its columns while showing cells gives them up.
    GXMyTableView* table = makeGrid(kGXTableViewFillTopDown);
    ASSERT_FALSE(indices(table).empty());
    // The layout changes without a reload, so the next scroll is the first time the table can
    // notice it. It must then drop the shown cells and not keep them at stale places.
    cells.columns = 0;
    table->setContentOffset(GXPoint(0, -100));
    EXPECT_TRUE(indices(table).empty());
}

}  // namespace
