// Cardinal and Catmull-Rom splines: passing their points on time, keeping
// what other actions add, reversing, copying and degenerate point lists.
#include "tests/gx/actions/ActionTestSupport.h"

#include "gx/actions/GXCardinalSplineTo.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXPointArray.h"
#include "gx/actions/GXSequence.h"

#include <initializer_list>
#include <typeinfo>

namespace {

using namespace gx;

// Only the list's size is given to create, as the capacity; the points are then appended in order,
// so a three-point list counts 3. The tests never release the result.
GXPointArray* pointsOf(std::initializer_list<GXPoint> points)
{
    GXPointArray* array = GXPointArray::create(static_cast<unsigned int>(points.size()));
    for (const GXPoint& point : points)
        array->addControlPoint(point);
    return array;
}

class SplineActionTest : public gxtest::ActionTest {
protected:
    void expectAt(float x, float y, float tolerance = 1e-3f)
    {
        EXPECT_NEAR(node->getPositionX(), x, tolerance);
        EXPECT_NEAR(node->getPositionY(), y, tolerance);
    }
    // Four corners make three segments, so over a duration of 3 each side takes one second. The
    // fourth side, from (0, 100) back to the start, is not walked.
    GXPointArray* square() { return pointsOf({GXPoint(0, 0), GXPoint(100, 0), GXPoint(100, 100), GXPoint(0, 100)}); }
};

TEST_F(SplineActionTest, CatmullRomPassesEachPointOnItsShareOfTheTime)
{
    run(GXCatmullRomTo::create(3, square()));
    // The first frame counts no time, so it only puts the node on the first point; three seconds
    // of path take four frames.
    step(1);
    expectAt(0, 0);
    step(1);
    expectAt(100, 0);
    step(1);
    expectAt(100, 100);
    step(1);
    expectAt(0, 100);
    EXPECT_EQ(running(), 0u);
}

// Halfway through the first segment the curve bends as if it came from the
// last point, (0, 100): from the first point it would be at y = -3.125.
TEST_F(SplineActionTest, TheFirstSegmentTakesTheLastPointAsThePointBeforeIt)
{
    GXCatmullRomTo* spline = GXCatmullRomTo::create(3, square());
    spline->startWithTarget(node);
    // Each of the three segments gets a third of the time, so 1/6 is the middle of the first.
    // There each outer neighbour weighs -1/32 at tension 0.5: with (0, 100) before and (100, 100)
    // after, y is -(100 + 100) / 32 = -6.25.
    spline->update(1 / 6.0f);
    expectAt(50, -6.25f);
}

TEST_F(SplineActionTest, AnOffsetThatAnotherActionAddsIsKept)
{
    run(GXCatmullRomTo::create(3, square()));
    run(GXMoveBy::create(1, GXPoint(10, 0)));
    // Nine frames are 4 s of action time, enough for both actions to finish. The spline ends on
    // (0, 100) and the move leaves its 10 in x on top.
    step(0.5f, 9);
    EXPECT_EQ(running(), 0u);
    expectAt(10, 100);

    // Moved by hand in the middle: the rest of the path is shifted too.
    node->setPosition(GXPoint(0, 0));
    run(GXCatmullRomTo::create(3, square()));
    step(1, 2);
    // One second has passed here, so the node goes from (100, 0) to (100, -10), and the two later
    // points arrive 10 lower as well.
    node->setPosition(node->getPosition() + GXPoint(0, -10));
    step(1);
    expectAt(100, 90);
    step(1);
    expectAt(0, 90);
}

TEST_F(SplineActionTest, ARelativeSplineAndItsReverseEndWhereTheyStarted)
{
    node->setPosition(GXPoint(5, 5));
    GXCardinalSplineBy* spline =
        GXCardinalSplineBy::create(1, pointsOf({GXPoint(0, 0), GXPoint(50, 20), GXPoint(80, -10)}), 0.2f);
    // The reverse is taken before the spline has run, so it can depend only on the points and not
    // on a start position.
    GXFiniteTimeAction* back = spline->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(typeid(*back), typeid(GXCardinalSplineBy));
    GXPointArray* reversed = static_cast<GXCardinalSplineBy*>(back)->getPoints();
    ASSERT_EQ(reversed->count(), 3u);
    // (0, 0), a1 - a2, -a2: the same path walked back from its end.
    EXPECT_FLOAT_EQ(reversed->getControlPointAtIndex(0).x, 0);
    EXPECT_FLOAT_EQ(reversed->getControlPointAtIndex(1).x, -30);
    EXPECT_FLOAT_EQ(reversed->getControlPointAtIndex(1).y, 30);
    EXPECT_FLOAT_EQ(reversed->getControlPointAtIndex(2).x, -80);
    EXPECT_FLOAT_EQ(reversed->getControlPointAtIndex(2).y, 10);

    run(GXSequence::createWithTwoActions(spline, back));
    // Five frames bring the sequence to 1 s, the end of the first spline: (5, 5) + (80, -10) =
    // (85, -5). The next four play the reverse from there.
    step(0.25f, 5);
    expectAt(85, -5);
    step(0.25f, 4);
    expectAt(5, 5);
    EXPECT_EQ(running(), 0u);
}

TEST_F(SplineActionTest, ReversesOfTheAbsoluteFormsWalkThePointsBackwards)
{
    GXFiniteTimeAction* back = GXCatmullRomTo::create(3, square())->reverse();
    // The reverse of a Catmull-Rom spline is a plain cardinal spline, so code that needs the class
    // must not cast it to the Catmull-Rom one; the tension of 0.5 keeps the shape.
    EXPECT_EQ(typeid(*back), typeid(GXCardinalSplineTo));
    EXPECT_EQ(static_cast<GXCardinalSplineTo*>(back)->getTension(), 0.5f);
    GXFiniteTimeAction* relativeBack = GXCatmullRomBy::create(3, square())->reverse();
    EXPECT_EQ(typeid(*relativeBack), typeid(GXCardinalSplineBy));
    EXPECT_EQ(static_cast<GXCardinalSplineBy*>(relativeBack)->getTension(), 0.5f);

    run(back);
    step(1);
    expectAt(0, 100);
    step(1, 3);
    expectAt(0, 0);
}

TEST_F(SplineActionTest, CopiesAreOfTheirOwnClassAndShareThePoints)
{
    GXPointArray* points = square();
    GXCardinalSplineTo* splines[] = {GXCardinalSplineTo::create(2, points, 0.3f),
                                     GXCardinalSplineBy::create(2, points, 0.3f), GXCatmullRomTo::create(2, points),
                                     GXCatmullRomBy::create(2, points)};
    for (GXCardinalSplineTo* spline : splines) {
        auto* copy = static_cast<GXCardinalSplineTo*>(spline->copy());
        EXPECT_EQ(typeid(*copy), typeid(*spline));
        // The pointers are compared, not the contents: a copy refers to the same array, so a
        // change to it reaches the original and its copies.
        EXPECT_EQ(copy->getPoints(), points);
        EXPECT_EQ(copy->getTension(), spline->getTension());
        EXPECT_EQ(copy->getDuration(), 2.0f);
        copy->release();
    }

    // A copied relative spline still moves relative to its start.
    node->setPosition(GXPoint(1000, 0));
    GXObject* copy = GXCatmullRomBy::create(1, points)->copy();
    run(static_cast<GXAction*>(copy));
    // The copy is released before any frame is stepped, so from here on it lives by the reference
    // taken when it was run.
    copy->release();
    step(0.5f, 3);
    expectAt(1000, 100);
}

TEST_F(SplineActionTest, ChangingTheSharedPointsChangesTheRunningPath)
{
    GXPointArray* points = pointsOf({GXPoint(0, 0), GXPoint(100, 0)});
    run(GXCardinalSplineTo::create(1, points, 0));
    step(0.5f);
    GXPoint moved(100, 50);
    // The spline has already started when the point changes. Ending on (100, 50) shows that the
    // points are read as it runs and not taken over at creation or start.
    points->replaceControlPoint(moved, 1);
    step(0.5f, 2);
    expectAt(100, 50);
}

TEST_F(SplineActionTest, OnePointPlacesTheNodeAndNonePlacesNothing)
{
    node->setPosition(GXPoint(3, 4));
    // An empty array, like the null one further down, leaves the node alone, yet the action still
    // ends normally.
    run(GXCardinalSplineTo::create(1, GXPointArray::create(0), 0.5f));
    step(0.5f, 3);
    expectAt(3, 4);
    EXPECT_EQ(running(), 0u);

    run(GXCardinalSplineTo::create(1, pointsOf({GXPoint(20, 30)}), 0.5f));
    step(0.5f);
    expectAt(20, 30);
    step(0.5f, 2);
    expectAt(20, 30);

    run(GXCatmullRomBy::create(1, pointsOf({GXPoint(5, 5)})));
    step(0.5f, 3);
    // The single relative point is added once to (20, 30), giving (25, 35). Adding it in each of
    // the three frames would give (35, 45).
    expectAt(25, 35);

    run(GXCardinalSplineTo::create(1, nullptr, 0.5f));
    step(0.5f, 3);
    expectAt(25, 35);
    EXPECT_EQ(running(), 0u);
}

}  // namespace
