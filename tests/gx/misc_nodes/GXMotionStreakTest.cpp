// Motion streaks: their capacity, which points they record, how the points
// fade and leave, and the ribbon drawn for real.
#include "gx/GXDirector.h"
#include "gx/misc_nodes/GXMotionStreak.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/support/NodeTest.h"

#include <cmath>
#include <limits>

namespace {

using namespace gx;
using gxtest::RGBA;

// Supplies streaks that are white and use a white texture, so the colour of a drawn pixel comes
// from the ribbon alone.
class MotionStreakTest : public gxtest::NodeTest {
protected:
    MotionStreakTest() : NodeTest(gxtest::folderFromEnvironment("VELMORA_MISC_FIXTURES")) {}

    static GXMotionStreak* streak(float fade, float minSeg, float stroke)
    {
        return GXMotionStreak::create(fade, minSeg, stroke, gxc3(255, 255, 255), "white.png");
    }
};

TEST_F(MotionStreakTest, TheFadeTimeSizesThePoints)
{
    struct Case {
        float fade;
        // The expected size is 60 points for each second plus 2: 0.5 × 60 + 2 = 32, and 1092 × 60
        // + 2 = 65522.
        unsigned int points;
    } const cases[] = {{0.5f, 32}, {2.0f, 122}, {0.1f, 8}, {1092.0f, 65522}};
    for (const Case& c : cases) {
        GXMotionStreak* s = streak(c.fade, -1, 10);
        ASSERT_NE(s, nullptr) << c.fade;
        EXPECT_EQ(s->getMaxPoints(), c.points) << c.fade;
        EXPECT_TRUE(s->isFastMode());
        EXPECT_FALSE(s->isStartingPositionInitialized());
        s->cleanup();
    }
}

TEST_F(MotionStreakTest, AFadeThatCannotSizeThePointsIsRefused)
{
    // The values that are not positive or not finite give no usable count. 1093 is just past the
    // largest accepted fade above and would need 65582 points.
    const float fades[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(), 1093.0f, 1e30f};
    // What is made on first use is not the refused streaks'.
    streak(0, -1, 10);
    drainPool();
    const long before = GXObject::liveObjectCount();
    for (float fade : fades)
        EXPECT_EQ(streak(fade, -1, 10), nullptr) << fade;
    // Refused streaks may still sit in the pool, so it is drained again before the live objects
    // are compared.
    drainPool();
    EXPECT_EQ(GXObject::liveObjectCount(), before);
}

TEST_F(MotionStreakTest, NothingIsRecordedBeforeTheFirstPosition)
{
    GXMotionStreak* s = streak(1, -1, 10);
    // Time alone records nothing; a position has to be set first.
    s->update(0.1f);
    EXPECT_EQ(s->getNumberOfPoints(), 0u);
    const unsigned long draws = g_uNumberOfDraws;
    s->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws);

    // The position becomes the head of the ribbon, and the next update records it as a point.
    s->setPosition(GXPoint(5, 6));
    EXPECT_TRUE(s->isStartingPositionInitialized());
    EXPECT_EQ(s->getPosition().x, 0) << "the node itself does not move";
    s->update(0.1f);
    ASSERT_EQ(s->getNumberOfPoints(), 1u);
    EXPECT_EQ(s->getPoints()[0].x, 5);
    s->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws) << "one point draws no ribbon";
}

TEST_F(MotionStreakTest, PointsCloserThanTheMinimumSegmentAreNotRecorded)
{
    // minSeg -1 with stroke 10: 2 points apart.
    GXMotionStreak* s = streak(10, -1, 10);
    const struct {
        float x;
        unsigned int points;
    } steps[] = {{0, 1}, {1, 1}, {1.9f, 1}, {2.5f, 2}, {3.5f, 2}, {5.5f, 3}};
    // Distances count from the last recorded point, not the last position: 3.5 is 1 away from the
    // point at 2.5 and is dropped, while 5.5 is 3 away and is kept.
    for (const auto& step : steps) {
        s->setPosition(GXPoint(step.x, 0));
        s->update(0.01f);
        EXPECT_EQ(s->getNumberOfPoints(), step.points) << "at x " << step.x;
    }
    // Far from the last point but near the second-last one: not recorded either.
    s->setPosition(GXPoint(2.5f, 2.1f));
    s->update(0.01f);
    EXPECT_EQ(s->getNumberOfPoints(), 3u);
}

TEST_F(MotionStreakTest, TheOldestPointLeavesAfterTheFadeTime)
{
    GXMotionStreak* s = streak(1, 1, 4);
    // A point is recorded opaque and fades from the following update on. The first one has lost 3
    // × 0.25 by the end of the loop, which leaves 0.25 × 255, cut to 63.
    for (int step = 0; step < 4; ++step) {
        s->setPosition(GXPoint(step * 5.0f, 0));
        s->update(0.25f);
    }
    ASSERT_EQ(s->getNumberOfPoints(), 4u);
    EXPECT_EQ(s->getPoints()[0].x, 0);
    EXPECT_EQ(s->getColors()[3], 63) << "a quarter of its opacity is left";
    // A point has two corners of four bytes each, so its alphas are at offsets 3 and 7, and the
    // fourth point starts at byte 3 × 8.
    EXPECT_EQ(s->getColors()[7], 63);
    EXPECT_EQ(s->getColors()[3 * 8 + 3], 255) << "the newest is opaque";

    s->setPosition(GXPoint(20, 0));
    s->update(0.25f);
    // One point left and one was added, so the count stays at 4 while the rest move up one place.
    ASSERT_EQ(s->getNumberOfPoints(), 4u);
    EXPECT_EQ(s->getPoints()[0].x, 5) << "the first point faded out after 1 s";
}

TEST_F(MotionStreakTest, AStreakStandingStillFadesOut)
{
    GXMotionStreak* s = streak(0.5f, 1, 4);
    s->setPosition(GXPoint(10, 10));
    // Sixty steps last 1 s, twice the fade time. The position never gets 1 away from its recorded
    // point, so a second one must not appear.
    for (int step = 0; step < 60; ++step) {
        s->update(1.0f / 60);
        EXPECT_LE(s->getNumberOfPoints(), 1u);
    }
}

TEST_F(MotionStreakTest, ResetStartsTheRibbonAgain)
{
    GXMotionStreak* s = streak(1, 1, 4);
    for (int step = 0; step < 3; ++step) {
        s->setPosition(GXPoint(step * 5.0f, 0));
        s->update(0.1f);
    }
    ASSERT_EQ(s->getNumberOfPoints(), 3u);
    // Without the reset the three old points would still be there, and (40, 0) would be the
    // fourth.
    s->reset();
    EXPECT_EQ(s->getNumberOfPoints(), 0u);
    s->setPosition(GXPoint(40, 0));
    s->update(0.1f);
    ASSERT_EQ(s->getNumberOfPoints(), 1u);
    EXPECT_EQ(s->getPoints()[0].x, 40);
}

TEST_F(MotionStreakTest, TintingRecoloursTheRecordedPoints)
{
    GXMotionStreak* s = streak(1, 1, 4);
    s->setPosition(GXPoint(0, 0));
    s->update(0.5f);
    s->setPosition(GXPoint(10, 0));
    s->update(0.25f);
    s->tintWithColor(gxc3(10, 20, 30));
    const unsigned char* colours = s->getColors();
    // Two points with two corners each make four colours.
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(colours[corner * 4], 10);
        EXPECT_EQ(colours[corner * 4 + 1], 20);
        EXPECT_EQ(colours[corner * 4 + 2], 30);
    }
    // The first point faded for 0.25 s of 1 s: 0.75 × 255 is cut to 191. Tinting must write the
    // three colour bytes and leave the alpha.
    EXPECT_EQ(colours[3], 191) << "the opacity stays";
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_FALSE(s->isOpacityModifyRGB());
}

TEST_F(MotionStreakTest, TheRibbonIsDrawnAlongThePoints)
{
    // A fade of 100 s against 13 ms of updates keeps the points all but opaque, and the tolerance
    // of 2 below takes up the rest.
    GXMotionStreak* s = streak(100, 1, 8);
    for (int x = 8; x <= 56; x += 4) {
        s->setPosition(GXPoint(static_cast<float>(x), 32));
        s->update(0.001f);
    }
    // From 8 to 56 in steps of 4 gives 13 positions, each farther from the last than the minimum
    // of 1.
    ASSERT_EQ(s->getNumberOfPoints(), 13u);
    clear();
    const unsigned long draws = g_uNumberOfDraws;
    s->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    const std::vector<RGBA> image = pixels();
    // A stroke of 8 around y 32 covers 28 to 36, so rows 32 and 29 are white while 38 and 25 stay
    // clear.
    for (int x = 12; x <= 52; x += 8) {
        EXPECT_TRUE(gxtest::near(at(image, x, 32), RGBA{255, 255, 255, 255}, 2)) << x << " " << at(image, x, 32);
        EXPECT_TRUE(gxtest::near(at(image, x, 29), RGBA{255, 255, 255, 255}, 2)) << x;
        EXPECT_EQ(at(image, x, 38), (RGBA{0, 0, 0, 0})) << "beyond half the stroke, at " << x;
        EXPECT_EQ(at(image, x, 25), (RGBA{0, 0, 0, 0})) << x;
    }
    EXPECT_EQ(at(image, 4, 32), (RGBA{0, 0, 0, 0})) << "before the first point";
}

}  // namespace
