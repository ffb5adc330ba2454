// Table views over data sources of our own, laid out, scrolled, edited and
// touched through the dispatcher. The window is 320 x 480 points stretched
// over the 64-pixel view (scales 1/5 and 2/15), so a drag starts after 42 points.
#include "extensions/GUI/GXScrollView/GXTableView.h"

#include "extensions/GUI/GXScrollView/GXSorting.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "tests/extensions/GUI/GXScrollView/ScrollViewTest.h"
#include "tests/extensions/GUI/GXScrollView/TableViewTest.h"

#include <map>
#include <set>
#include <vector>

namespace {

using namespace gx;
using namespace gx::extension;
using gxtest::Log;

// Fixture for the table tests. The rows are the data source and the events the delegate of the
// tables made here, so a test changes the rows, acts on the table, then compares the cells in the
// container, the indices the source was asked for and the events heard. The table itself is told
// of changed rows by a reload or an edit call.
class TableViewTest : public gxtest::ScrollViewTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the window size is changed on what it has set up.
        gxtest::ScrollViewTest::SetUp();
        useWindow(320, 480);
    }

    // A 200 x 300 table at (60, 90) over the rows, in the scene.
    GXTableView* makeTable(GXTableViewVerticalFillOrder order)
    {
        GXTableView* table = GXTableView::create(&rows, GXSize(200, 300));
        table->setPosition(GXPoint(60, 90));
        table->setDelegate(&events);
        // Creation fills bottom up, so asking for top down is a change and reloads the table. The
        // events of that reload are dropped below.
        table->setVerticalFillOrder(order);
        scene->addChild(table);
        events.take();
        return table;
    }

    // Index → container position of every shown cell, checked against
    // cellAtIndex and the container's children.
    std::map<unsigned int, GXPoint> shown(GXTableView* table)
    {
        std::map<unsigned int, GXPoint> cells;
        GXArray* children = table->getContainer()->getChildren();
        // The child array may be null when nothing was added to the container yet. Children that
        // are not cells, such as the pull panel, are passed over.
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            GXTableViewCell* cell = dynamic_cast<GXTableViewCell*>(children->objectAtIndex(i));
            if (!cell)
                continue;
            EXPECT_EQ(cells.count(cell->getIdx()), 0u) << "two cells for index " << cell->getIdx();
            EXPECT_EQ(table->cellAtIndex(cell->getIdx()), cell) << "cellAtIndex of shown index " << cell->getIdx();
            cells[cell->getIdx()] = cell->getPosition();
        }
        return cells;
    }

    // The map is ordered by index, so the result is ascending whatever the order of the children.
    // Calling this also runs the checks made by shown.
    std::vector<unsigned int> indices(GXTableView* table)
    {
        std::vector<unsigned int> out;
        for (const auto& cell : shown(table))
            out.push_back(cell.first);
        return out;
    }

    // By default five rows of 200 x 100, which gives the content height of 500 used in many tests.
    // Tests also set count, size, heights, reuse and nullAt, and read back asked and made.
    gxtest::Rows rows;
    gxtest::TableEvents events;
};

TEST_F(TableViewTest, FiveCellsTopDownShowCellZeroAtTheTopOfTheView)
{
    GXTableView* table = GXTableView::create(&rows, GXSize(200, 300));
    table->setDelegate(&events);
    EXPECT_EQ(table->getDirection(), kGXScrollViewDirectionVertical);
    EXPECT_EQ(table->getVerticalFillOrder(), kGXTableViewFillBottomUp);
    // One entry more than there are cells: entry i is where cell i starts, and the last one is the
    // total length.
    EXPECT_EQ(table->getCellPositions(), (std::vector<float>{0, 100, 200, 300, 400, 500}));
    EXPECT_TRUE(table->getContentSize().equals(GXSize(200, 500)));

    table->setVerticalFillOrder(kGXTableViewFillTopDown);
    // The offset is view height minus content height, 300 - 500, which brings the top of the
    // content to the top of the view. Top down, a cell's y is content height minus its start minus
    // its height: 500 - 0 - 100 = 400 for cell 0 and 500 - 200 - 100 = 200 for cell 2.
    EXPECT_TRUE(table->getContentOffset().equals(GXPoint(0, -200)));
    const std::map<unsigned int, GXPoint> cells = shown(table);
    ASSERT_EQ(cells.size(), 3u) << "start index 0, end index 2: the boundary 300 is cell 2's";
    EXPECT_EQ(cells.at(0).y, 400);
    EXPECT_EQ(cells.at(1).y, 300);
    EXPECT_EQ(cells.at(2).y, 200);
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    EXPECT_EQ(table->getChildrenCount(), 1u);
    EXPECT_FALSE(events.disappeared);
}

// Bottom up, a cell's y is simply its start. At offset -200 the view shows container y 200 to 500,
// cells 2 to 4; at offset 0 it shows 0 to 300, cells 0 to 2.
TEST_F(TableViewTest, FiveCellsBottomUpShowTheHighestIndicesAtTheTop)
{
    GXTableView* table = GXTableView::create(&rows, GXSize(200, 300));
    table->reloadData();
    EXPECT_TRUE(table->getContentOffset().equals(GXPoint(0, -200)));
    const std::map<unsigned int, GXPoint> cells = shown(table);
    ASSERT_EQ(indices(table), (std::vector<unsigned int>{2, 3, 4}));
    EXPECT_EQ(cells.at(2).y, 200);
    EXPECT_EQ(cells.at(4).y, 400);

    table->setContentOffset(GXPoint(0, 0));
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2})) << "the bottom: cell 0 at container y 0";
    EXPECT_EQ(shown(table).at(0).y, 0);
}

TEST_F(TableViewTest, ReloadGoesBackToTheStartOfTheContent)
{
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    table->setContentOffset(GXPoint(0, -50));
    table->reloadData();
    EXPECT_TRUE(table->getContentOffset().equals(GXPoint(0, -200)));

    rows.size = GXSize(80, 100);
    table->setDirection(kGXScrollViewDirectionHorizontal);
    // The change of order reloads the table, as cells are shown, and so picks up the new direction
    // and row size: 5 x 80 = 400 wide and as high as the view. Horizontally the start of the
    // content is offset 0, where x 0 to 200 touches cells 0 to 2.
    table->setVerticalFillOrder(kGXTableViewFillBottomUp);
    EXPECT_TRUE(table->getContentSize().equals(GXSize(400, 300)));
    table->setContentOffset(GXPoint(-120, 0));
    table->reloadData();
    EXPECT_TRUE(table->getContentOffset().equals(GXPoint(0, 0)));
    const std::map<unsigned int, GXPoint> cells = shown(table);
    ASSERT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(cells.at(1).x, 80);
    EXPECT_EQ(cells.at(2).x, 160);
    EXPECT_EQ(cells.at(2).y, 0);
}

TEST_F(TableViewTest, CellsOfTheirOwnHeightsStackAndAreFoundByBisection)
{
    rows.count = 4;
    // The heights add up to 300, exactly the view, so the four cells are shown at once. Top down
    // the y values are 300 - 0 - 50 = 250, 300 - 50 - 150 = 100, 300 - 200 - 20 = 80 and 300 - 220
    // - 80 = 0.
    rows.heights = {50, 150, 20, 80};
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    EXPECT_EQ(table->getCellPositions(), (std::vector<float>{0, 50, 200, 220, 300}));
    EXPECT_TRUE(table->getContentSize().equals(GXSize(200, 300)));
    const std::map<unsigned int, GXPoint> cells = shown(table);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells.at(0).y, 250);
    EXPECT_EQ(cells.at(1).y, 100);
    EXPECT_EQ(cells.at(2).y, 80);
    EXPECT_EQ(cells.at(3).y, 0);
}

TEST_F(TableViewTest, ScrollingRecyclesWhatLeavesAndAsksOnlyForWhatComes)
{
    rows.count = 20;
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2}));
    rows.asked.clear();
    // Twenty rows make 2000 points, so the top is at offset -1700. Adding 150 shows the stretch
    // from 150 to 450 below the top, cells 1 to 4: cells 1 and 2 are kept, 0 is recycled, and the
    // source is asked for 3 and 4 alone. The scroll is reported before the recycling.
    const GXPoint top = table->getContentOffset();
    table->setContentOffset(top + GXPoint(0, 150));
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{1, 2, 3, 4}));
    EXPECT_EQ(rows.asked, (std::vector<unsigned int>{3, 4}));
    EXPECT_EQ(events.take(), (Log{"scroll", "recycle 0"}));
    table->setContentOffset(top + GXPoint(0, 1000));
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{9, 10, 11, 12})) << "the boundary 1000 is cell 9's";
    // The second jump replaces all four shown cells, so without reuse the number made would grow
    // past this bound.
    EXPECT_LE(rows.made, 5u) << "the recycled cells come back";
    EXPECT_FALSE(events.disappeared);
}

TEST_F(TableViewTest, TheReuseQueueHandsCellsBackInTheOrderTheyWereRecycled)
{
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    // The source makes new cells instead of dequeuing, so those recycled by the reload stay in the
    // queue for the test to inspect.
    rows.reuse = false;
    std::vector<GXTableViewCell*> before;
    for (unsigned int idx : {0u, 1u, 2u})
        before.push_back(table->cellAtIndex(idx));
    for (GXTableViewCell* cell : before)
        cell->retain();
    table->reloadData();
    EXPECT_EQ(events.take(), (Log{"recycle 0", "recycle 1", "recycle 2", "scroll", "scroll"}));
    for (GXTableViewCell* expected : before) {
        GXTableViewCell* cell = table->dequeueCell();
        EXPECT_EQ(cell, expected);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getIdx(), kGXInvalidIndex) << "reset";
        EXPECT_EQ(cell->getParent(), nullptr);
        cell->release();
    }
    // The queue held just the three old cells; the ones shown by the reload are in use and not in
    // it.
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, RemovingAShownCellMovesTheFollowingOnesUpAndRenumbersThem)
{
    rows.count = 10;
    rows.size = GXSize(200, 60);
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    ASSERT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2, 3, 4}));
    GXTableViewCell* third = table->cellAtIndex(3);
    // The source drops its row first and the table is told afterwards, because the table reads the
    // current count during the edit.
    rows.count = 9;
    table->removeCellAtIndex(2);
    EXPECT_EQ(events.take(), Log{"recycle 2"});
    const std::map<unsigned int, GXPoint> cells = shown(table);
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2, 3}));
    EXPECT_EQ(table->cellAtIndex(2), third);
    // The y still counts from the old content height of 600, so the former cell 3 lands at 420,
    // the place the removed cell had. Four cells remain shown until the next scroll.
    EXPECT_EQ(cells.at(2).y, 600 - 120 - 60) << "where cell 2 was";
    EXPECT_EQ(cells.at(3).y, 600 - 180 - 60);
    EXPECT_EQ(table->cellAtIndex(4), nullptr);

    // Setting the same offset again moves nothing but goes through the scroll handling, which
    // fills the gap at the end of the view.
    table->setContentOffset(table->getContentOffset());
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2, 3, 4})) << "the refill brings one new cell";
}

TEST_F(TableViewTest, InsertingACellMovesTheFollowingOnesDownAndRenumbersThem)
{
    rows.count = 10;
    rows.size = GXSize(200, 60);
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    GXTableViewCell* second = table->cellAtIndex(2);
    GXTableViewCell* fourth = table->cellAtIndex(4);
    // The source grows before the call, so index 2 is read from the new rows. The shown cells from
    // 2 on move up by one index and are kept, which is why the source is asked for a single cell.
    // Eleven rows of 60 give the height 660.
    rows.count = 11;
    rows.asked.clear();
    table->insertCellAtIndex(2);
    EXPECT_EQ(rows.asked, (std::vector<unsigned int>{2}));
    EXPECT_EQ(table->cellAtIndex(3), second);
    EXPECT_EQ(table->cellAtIndex(5), fourth) << "a shown cell is found under its new index";
    EXPECT_NE(table->cellAtIndex(2), second);
    EXPECT_TRUE(table->getContentSize().equals(GXSize(200, 660)));
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5}));

    rows.asked.clear();
    table->setContentOffset(table->getContentOffset());
    // Read through shown so that its duplicate check also runs after the refill. The size is kept
    // for the update below, which swaps one cell for another and must leave the number unchanged.
    std::map<unsigned int, GXPoint> cells = shown(table);
    EXPECT_TRUE(rows.asked.empty()) << "no second cell for a shown index";

    rows.asked.clear();
    events.take();
    table->updateCellAtIndex(1);
    EXPECT_EQ(rows.asked, (std::vector<unsigned int>{1}));
    EXPECT_EQ(events.take(), Log{"recycle 1"});
    EXPECT_EQ(shown(table).size(), cells.size());
}

TEST_F(TableViewTest, EditsOfInvalidIndicesOrAnEmptySourceAreIgnored)
{
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    rows.asked.clear();
    // With five rows the last valid index is 4, so 5 is the first one refused. Since the source
    // has not grown, an insertion at 5 is out of range as well.
    for (unsigned int idx : {kGXInvalidIndex, 5u, 9u}) {
        table->updateCellAtIndex(idx);
        table->insertCellAtIndex(idx);
        table->removeCellAtIndex(idx);
    }
    // A valid index whose cell is not on screen; there is nothing to take away from the view, so
    // the shown indices stay.
    table->removeCellAtIndex(4);  // not shown
    EXPECT_TRUE(rows.asked.empty());
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2}));

    // With no rows there is no valid index, so even 0 is refused although cells of the last layout
    // are still shown.
    rows.count = 0;
    table->updateCellAtIndex(0);
    table->insertCellAtIndex(0);
    table->removeCellAtIndex(0);
    EXPECT_TRUE(rows.asked.empty());
    events.take();
    table->reloadData();
    EXPECT_TRUE(table->getContentSize().equals(GXSize(0, 0)));
    EXPECT_TRUE(shown(table).empty());
    // Other entries are allowed here, as the three cells shown before are recycled by the reload.
    for (const std::string& heard : events.take())
        EXPECT_NE(heard, "scroll") << "an empty source scrolls nothing";
}

TEST_F(TableViewTest, ANullCellFromTheSourceIsSkipped)
{
    // The source gives no cell for index 1. The table has to leave a gap rather than register
    // null, and the refill that asks again must come to the same result.
    rows.nullAt = 1;
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 2}));
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    table->setContentOffset(table->getContentOffset());
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 2}));
    rows.count = 6;
    table->insertCellAtIndex(1);
    EXPECT_EQ(table->cellAtIndex(1), nullptr) << "still no cell to register";
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 2}));
}

// Between reloads the table's positions and the source's count may disagree in either direction.
// The offsets go beyond both ends of the 500-point layout, so an index taken from the wrong one
// would read outside the positions or ask for a row that is gone. The checks come after the final
// reload, where 40 rows give 41 positions.
TEST_F(TableViewTest, ASourceThatChangedBeforeTheReloadIsReadWithinTheLastLayout)
{
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    rows.count = 40;  // grown, not reloaded: the layout still knows 5 cells
    table->setContentOffset(GXPoint(0, 100));
    table->setContentOffset(GXPoint(0, -2000));
    rows.count = 2;  // shrunk
    table->setContentOffset(GXPoint(0, -100));
    table->setContentOffset(GXPoint(0, 0));
    rows.count = 40;
    table->reloadData();
    EXPECT_EQ(table->getCellPositions().size(), 41u);
    EXPECT_EQ(indices(table), (std::vector<unsigned int>{0, 1, 2}));
}

TEST_F(TableViewTest, TheTableForwardsTheEndOfAnAnimatedScroll)
{
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    // The number of scroll reports depends on the frames of the animation, so they are left out of
    // the log. Going from -200 to -50 moves the view 150 points down the content, which takes cell
    // 0 out of sight, and twelve frames are enough to reach the end.
    events.withScrolls = false;
    table->setContentOffset(GXPoint(0, -50), true);
    frame(12);
    EXPECT_EQ(events.take(), (Log{"recycle 0", "event"}));
}

TEST_F(TableViewTest, ThePullPanelSitsOnTheContentOrAboveTheView)
{
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    table->SetTouchEndEvent(GXSize(200, 60), GXLabelTTF::create("pull", "Helvetica", 12));
    GXNode* panel = nullptr;
    // The panel is recognised as the one child of the container that is not a cell.
    for (unsigned int i = 0; i < table->getContainer()->getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(table->getContainer()->getChildren()->objectAtIndex(i));
        if (!dynamic_cast<GXTableViewCell*>(child))
            panel = child;
    }
    ASSERT_NE(panel, nullptr);
    table->reloadData();
    // The y is the sum of offset, content height, view height and panel height, 660 here. The
    // reload before it is what places the panel.
    EXPECT_TRUE(panel->getPosition().equals(GXPoint(0, -200 + 500 + 300 + 60)));

    // Two rows make 200 points, less than the view, so the offset becomes 300 - 200 = 100 and the
    // panel sits at the content height instead.
    rows.count = 2;
    table->reloadData();
    ASSERT_EQ(table->getContentOffset().y, 100) << "short content against the top";
    EXPECT_TRUE(panel->getPosition().equals(GXPoint(0, 200))) << "on top of the content";
}

TEST_F(TableViewTest, TheFillOrderReloadsOnlyWhenItChangesAndCellsShow)
{
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    // An offset away from the start shows whether a reload happened, since a reload would bring
    // back -200. The 40 further down serves the same purpose for a table without cells.
    table->setContentOffset(GXPoint(0, -50));
    table->setVerticalFillOrder(kGXTableViewFillTopDown);
    EXPECT_EQ(table->getContentOffset().y, -50) << "unchanged: no reload";
    rows.count = 0;
    table->reloadData();
    table->setContentOffset(GXPoint(0, 40));
    table->setVerticalFillOrder(kGXTableViewFillBottomUp);
    EXPECT_EQ(table->getContentOffset().y, 40) << "no cell shown: no reload";
}

// Opens the search of the index under an offset.
class SearchedTable : public GXTableView {
public:
    // Sets the table up by hand because the inherited create would return a plain GXTableView. The
    // positions are laid out before the content size, whose height equals their last entry. The
    // data source must be in place before either call.
    static SearchedTable* create(GXTableViewDataSource* source)
    {
        SearchedTable* table = new SearchedTable();
        table->initWithViewSize(GXSize(200, 300));
        table->autorelease();
        table->setDataSource(source);
        table->_updateCellPositions();
        table->_updateContentSize();
        return table;
    }
    using GXTableView::_indexFromOffset;
};

// The cases share one table and depend on their order. Changing the row count does not lay the
// table out again, so the positions stay those of five cells while the count reads 8, 3 or 0.
// Setting the same fill order has no effect; the first top-down case, back at five rows, is the
// one that reloads.
TEST_F(TableViewTest, TheIndexUnderAnOffsetStaysWithinTheLastLayoutAndTheCurrentCount)
{
    SearchedTable* table = SearchedTable::create(&rows);
    struct Case {
        const char* name;
        unsigned int count;
        GXTableViewVerticalFillOrder order;
        float y;
        unsigned int index;
    };
    constexpr unsigned int kNone = kGXInvalidIndex;
    constexpr auto Up = kGXTableViewFillBottomUp;
    constexpr auto Down = kGXTableViewFillTopDown;
    // The search halves the range 0 to 4. For 100 it tries cell 2, then cell 0, whose range 0 to
    // 100 includes its end; for 300 cell 2 matches at once. Below the start the result is held at
    // 0, but past the end it is invalid. At 450 cell 4 is found, and refused when the source has
    // three rows. Top down the offset is turned round first: 500 - 450 = 50 is cell 0.
    const Case cases[] = {
        {"before the first cell", 5, Up, -10, 0},
        {"the start", 5, Up, 0, 0},
        {"inside cell 0", 5, Up, 50, 0},
        {"the boundary 100: the bisection meets cell 0 first", 5, Up, 100, 0},
        {"inside cell 2", 5, Up, 250, 2},
        {"the boundary 300: cell 2", 5, Up, 300, 2},
        {"the end", 5, Up, 500, 4},
        {"past the end", 5, Up, 501, kNone},
        {"grown since the layout: past the laid-out cells", 8, Up, 650, kNone},
        {"grown since the layout: inside them", 8, Up, 450, 4},
        {"shrunk since the layout: a cell that is gone", 3, Up, 450, kNone},
        {"shrunk since the layout: a cell still there", 3, Up, 150, 1},
        {"no cells", 0, Up, 50, kNone},
        // Last: the change of fill order reloads.
        {"top down: 50 below the top is cell 0", 5, Down, 450, 0},
        {"top down: the bottom is cell 4", 5, Down, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.count = c.count;
        table->setVerticalFillOrder(c.order);
        EXPECT_EQ(table->_indexFromOffset(GXPoint(0, c.y)), c.index);
    }
}

// A touch event in absolute points of the 320 x 480 window. Being in an unnamed namespace, it does
// not clash with the struct of the same name in the scroll view tests.
struct Step {
    char kind;  // p press, m move, l lift, c cancel
    int id;
    float x, y;
};

// Runs touches through the dispatcher and compares what the delegate hears: the event, the cell
// index and the location. A location of 0,0 stands for an unhighlight that comes with a tap or a
// second finger; a scroll or a cancel passes the finger's position.
TEST_F(TableViewTest, TouchesOnCellsGiveHighlightsUnhighlightsAndTaps)
{
    struct Case {
        const char* name;
        bool touchMove;
        float offsetY;
        std::vector<Step> steps;
        Log heard;
    };
    // Offset 0 shows cells 4, 3 and 2 from the bottom of the view: cell 3
    // covers the window's y 190 to 290, x 60 to 260.
    const Case cases[] = {
        {"a tap", true, 0, {{'p', 1, 100, 240}, {'l', 1, 102, 240}},
         {"highlight 3 100,240", "unhighlight 3 0,0", "touched 3 102,240"}},
        {"sideways moves of any length keep the tap", true, 0,
         {{'p', 1, 100, 240}, {'m', 1, 250, 245}, {'m', 1, 70, 238}, {'l', 1, 72, 238}},
         {"highlight 3 100,240", "unhighlight 3 0,0", "touched 3 72,238"}},
        {"a move past the threshold unhighlights with its location", true, 0,
         {{'p', 1, 100, 240}, {'m', 1, 100, 280}, {'m', 1, 100, 290}, {'l', 1, 100, 290}},
         {"highlight 3 100,240", "scroll", "unhighlight 3 100,290"}},
        {"a second finger unhighlights with (0, 0)", true, 0,
         {{'p', 1, 100, 240}, {'p', 2, 150, 200}, {'l', 2, 150, 200}, {'l', 1, 100, 240}},
         {"highlight 3 100,240", "unhighlight 3 0,0"}},
        {"an end outside the table's rectangle taps nothing", true, 0,
         {{'p', 1, 100, 240}, {'m', 1, 20, 240}, {'l', 1, 20, 240}}, {"highlight 3 100,240"}},
        {"with touch move off every touch on a cell is a tap", false, 0,
         {{'p', 1, 100, 240}, {'m', 1, 100, 330}, {'l', 1, 100, 330}},
         {"highlight 3 100,240", "unhighlight 3 0,0", "touched 3 100,330"}},
        {"a cancel unhighlights with its location", true, 0, {{'p', 1, 100, 240}, {'c', 1, 100, 250}},
         {"highlight 3 100,240", "unhighlight 3 100,250"}},
        {"a press outside the view is not the table's", true, 0, {{'p', 1, 30, 240}, {'l', 1, 30, 240}}, {}},
        {"a press where no cell is shown highlights nothing", true, 50,
         {{'p', 1, 100, 110}, {'l', 1, 100, 110}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXTableView* table = makeTable(kGXTableViewFillTopDown);
        table->setTouchMove(c.touchMove);
        table->setContentOffset(GXPoint(0, c.offsetY));
        // Drained after the offset is set, since that scroll and its recycling belong to the
        // set-up.
        events.take();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case 'p': press(s.id, s.x, s.y); break;
            case 'm': drag(s.id, s.x, s.y); break;
            case 'l': lift(s.id, s.x, s.y); break;
            default: cancel(s.id, s.x, s.y); break;
            }
        }
        EXPECT_EQ(events.take(), c.heard);
        if (!c.touchMove) {
            EXPECT_EQ(table->getContentOffset().y, c.offsetY) << "no move scrolled";
        }
        // The fingers are cancelled while the table is still in the scene, because the next case
        // presses the same ids on a new table.
        GXEGLView::sharedOpenGLView()->cancelAllTouches();
        table->removeFromParentAndCleanup(true);
    }
    EXPECT_FALSE(events.disappeared);
}

TEST_F(TableViewTest, ATouchOnATableWithoutCellsFindsNoCell)
{
    // Set before the table is made, so it starts without cells. The press lies well inside the
    // table's rectangle, so a missing cell is the reason for the silence.
    rows.count = 0;
    GXTableView* table = makeTable(kGXTableViewFillTopDown);
    press(1, 100, 240);
    lift(1, 100, 240);
    EXPECT_TRUE(events.take().empty());
    (void)table;
}

// The sorted array of the table's cells, searched by id.
TEST(GXArrayForObjectSortingTest, SearchesInsertionsAndRemovalsByID)
{
    // The first two calls run on an empty array: a search finds nothing and removing null does
    // nothing.
    GXArrayForObjectSorting* array = new GXArrayForObjectSorting();
    EXPECT_EQ(array->objectWithObjectID(0), nullptr) << "empty";
    array->removeSortedObject(nullptr);
    std::vector<GXSortedObject*> made;
    // Inserted out of order on purpose; the array has to bring them to 2, 5, 9. The creating
    // reference is released after the insertion, which leaves the array as the owner.
    for (unsigned int id : {9u, 2u, 5u}) {
        GXSortedObject* object = new GXSortedObject();
        object->setObjectID(id);
        array->insertSortedObject(object);
        object->release();
        made.push_back(object);
    }
    ASSERT_EQ(array->count(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(dynamic_cast<GXSortableObject*>(array->objectAtIndex(i))->getObjectID(),
                  (std::vector<unsigned int>{2, 5, 9})[i]);

    struct Case {
        unsigned int id;
        unsigned int index;
        bool found;
    };
    // For an id that is absent the index is where it would be inserted: 3 goes between 2 and 5, at
    // 1, and 10 goes to the end, at 3. An index by itself therefore does not mean the id exists,
    // which is why the lookup by id is checked next to it.
    const Case cases[] = {{0, 0, false}, {2, 0, true},  {3, 1, false},
                          {5, 1, true},  {9, 2, true},  {10, 3, false},
                          {kGXInvalidIndex, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A search key may live on the stack because it is compared by id and not inserted.
        GXSortedObject key;
        key.setObjectID(c.id);
        EXPECT_EQ(array->indexOfSortedObject(&key), c.index);
        GXObject* found = array->objectWithObjectID(c.id);
        EXPECT_EQ(found != nullptr, c.found);
        if (found) {
            EXPECT_EQ(dynamic_cast<GXSortableObject*>(found)->getObjectID(), c.id);
        }
    }
    EXPECT_EQ(array->indexOfSortedObject(nullptr), kGXInvalidIndex);

    GXSortedObject absent;
    // The place for 4 is index 1, where 5 is stored. Removal has to compare the ids and not trust
    // the index, or it would take out 5.
    absent.setObjectID(4);
    array->removeSortedObject(&absent);
    EXPECT_EQ(array->count(), 3u) << "no element of that id";
    // A different object with the same id as the stored one: removal goes by id, not by pointer.
    GXSortedObject five;
    five.setObjectID(5);
    array->removeSortedObject(&five);
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(array->objectWithObjectID(5), nullptr);
    array->release();
}

}  // namespace
