// The grid's touch sequences through the GL view and its dispatcher. The
// 300 x 240 grid stands at (50, 60) of a 400 x 400 window, top-down at its
// first rows: cell 0 covers the window's (50, 180)-(150, 300), touchable
// (60, 190)-(140, 290); cell 4 covers (150, 60)-(250, 180).
#include "tests/Classes/ui/GridViewTest.h"

namespace {

using namespace gridtest;
using gx::extension::kGXTableViewFillTopDown;

// Starts each test with a top-down grid at its first rows and an empty event log. The scene holds
// the table, and the pointer here only refers to it.
class GridViewTouchTest : public GridViewTest {
protected:
    void SetUp() override
    {
        GridViewTest::SetUp();
        table = makeGrid(kGXTableViewFillTopDown);
    }
    GXMyTableView* table = nullptr;
};

TEST_F(GridViewTouchTest, ATapHighlightsThenUnhighlightsAndTouchesWithTheLocation)
{
    // The window point (100, 240) is (50, 180) in the view and, at offset -120, (50, 300) in the
    // container, the centre of cell 0.
    press(1, 100, 240);
    EXPECT_EQ(events.touches(), Log{"highlight 0 100,240"});
    lift(1, 100, 240);
    // The unhighlight comes before the touch, so a delegate can restore the cell's look before it
    // acts on the tap.
    EXPECT_EQ(events.touches(), (Log{"unhighlight 0 100,240", "touched 0 100,240"}));

    press(1, 200, 120);
    lift(1, 201, 121);
    // The last two events carry the point of release, one pixel off the press, and not the point
    // of the press.
    EXPECT_EQ(events.touches(), (Log{"highlight 4 200,120", "unhighlight 4 201,121", "touched 4 201,121"}));
}

TEST_F(GridViewTouchTest, TheMarginAndTheEmptySlotHighlightNothingButStillScroll)
{
    const struct {
        const char* what;
        // Window points. (150, 240) is on the border of cells 0 and 1, inside the 10 wide margin
        // of both.
        float x, y;
    } misses[] = {
        {"left margin of cell 0", 55, 240},
        {"top margin of cell 0", 100, 296},
        {"between cells 0 and 1", 150, 240},
    };
    for (const auto& miss : misses) {
        press(1, miss.x, miss.y);
        lift(1, miss.x, miss.y);
        EXPECT_TRUE(events.touches().empty()) << miss.what;
    }
    // Row 2's empty slots after scrolling it into view.
    table->setContentOffset(GXPoint(0, 0));
    events.take();
    // At offset 0 this is (150, 60) in the container: row 2, column 1, where index 7 would be.
    press(1, 200, 120);
    lift(1, 200, 120);
    EXPECT_TRUE(events.touches().empty()) << "the empty slot of the last row";

    // A drag from the margin moves the list.
    table->setContentOffset(GXPoint(0, -120));
    press(1, 55, 100);
    drag(1, 55, 150);
    drag(1, 55, 200);
    // The finger moves up by 100, and the offset rises with it from -120.
    EXPECT_GT(table->getContentOffset().y, -120);
    lift(1, 55, 200);
    EXPECT_TRUE(events.touches().empty());
}

TEST_F(GridViewTouchTest, ADragPastTheThresholdUnhighlightsAndReleasesNothing)
{
    press(1, 200, 120);
    drag(1, 200, 125);
    EXPECT_EQ(events.touches(), Log{"highlight 4 200,120"}) << "under the threshold the highlight stays";
    // 80 from the press, against 5 in the first move, which was too little to count as a drag.
    drag(1, 200, 200);
    // The event names the cell that was pressed but gives the finger's present location. The later
    // move and the release add nothing.
    EXPECT_EQ(events.touches(), Log{"unhighlight 4 200,200"});
    drag(1, 200, 230);
    lift(1, 200, 230);
    EXPECT_TRUE(events.touches().empty());
}

TEST_F(GridViewTouchTest, ASecondFingerUnhighlightsAndNothingIsTouched)
{
    press(1, 100, 240);
    press(2, 200, 120);
    // The second finger ends the tap: the unhighlight is for the first finger's cell 0, with the
    // second finger's location.
    EXPECT_EQ(events.touches(), (Log{"highlight 0 100,240", "unhighlight 0 200,120"}));
    lift(2, 200, 120);
    lift(1, 100, 240);
    EXPECT_TRUE(events.touches().empty());
}

TEST_F(GridViewTouchTest, AReleaseOutsideTheBoxReportsNothingAndForgetsTheCell)
{
    press(1, 100, 240);
    // (380, 380) is beyond the grid's upper-right corner at (350, 300). Neither an unhighlight nor
    // a touch is reported.
    lift(1, 380, 380);
    EXPECT_EQ(events.touches(), Log{"highlight 0 100,240"});
    // A new tap on another cell shows that cell 0 was forgotten, since no event for it turns up
    // among these.
    press(1, 200, 120);
    lift(1, 200, 120);
    EXPECT_EQ(events.touches(), (Log{"highlight 4 200,120", "unhighlight 4 200,120", "touched 4 200,120"}));
}

TEST_F(GridViewTouchTest, ACancelUnhighlights)
{
    press(1, 100, 240);
    // Unlike a release, a cancel gives the unhighlight without a touch after it.
    cancel(1, 100, 240);
    EXPECT_EQ(events.touches(), (Log{"highlight 0 100,240", "unhighlight 0 100,240"}));
}

TEST_F(GridViewTouchTest, AnInvisibleTableTakesNoTouch)
{
    table->setVisible(false);
    press(1, 100, 240);
    lift(1, 100, 240);
    EXPECT_TRUE(events.touches().empty());
    table->setVisible(true);
    press(1, 100, 240);
    table->setVisible(false);
    lift(1, 100, 240);
    EXPECT_EQ(events.touches(), Log{"highlight 0 100,240"}) << "hidden before the release: no tap";
}

TEST_F(GridViewTouchTest, TheEngineTablesTapIsNeverHeard)
{
    // The call goes through the base type, because GridEvents' own tableCellTouched hides the
    // overload for the engine's table. The cast of the null pointer picks that overload, which
    // must leave the log empty.
    gx::extension::GXTableViewDelegate* plain = &events;
    plain->tableCellTouched(static_cast<gx::extension::GXTableView*>(nullptr), table->cellAtIndex(0), GXPoint(1, 1));
    EXPECT_TRUE(events.take().empty());
}

}  // namespace
