/*
 * Checks how a GL view maps between frame pixels and design points, and how it tracks touches. A
 * table of frames and policies drives one parameterised test that compares scale, viewport and
 * visible area, then presses two fingers to run the same mapping backwards. Further tests cover
 * the starting state, refused sizes and names. The touch tests record what reaches a delegate, and
 * the last test reads viewport and scissor back from GL, where the scaled values have become
 * integers.
 */
#include "gx/cocoa/GXSet.h"
#include "gx/touch_dispatcher/EGLTouchDelegate.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"
#include "tests/gx/platform/TestGLView.h"
#include "tests/support/GLTestContext.h"

#include <cstring>
#include <string>

namespace {

using gx::ResolutionPolicy;
using gxtest::TestGLView;

// One row: a frame in pixels, the design resolution 480 x 320 (unless given)
// under a policy, and what it yields. topLeft is where the frame's top-left
// pixel lands in design points.
struct PolicyCase {
    float frameW, frameH;
    // The fit-height and fit-width policies take one scale from the named side and use it on both
    // axes.
    ResolutionPolicy policy;
    // Pixels per design point: exact fit divides each axis on its own, no-border uses the larger
    // quotient twice and show-all the smaller.
    float sx, sy;
    // The viewport in pixels, centred on the frame. Its origin is negative when the scaled design
    // overflows: (640 - 757.33) / 2 = -58.67.
    float vx, vy, vw, vh;
    // The design size after the policy was applied. The fit policies replace the free side,
    // rounded up: 640 / 2.3667 = 270.42 becomes 271.
    float designW, designH;
    // The part of the design that the frame shows, in points, and where that part starts.
    float visibleW, visibleH, visibleX, visibleY;
    // The viewport offset undone and divided by the scale: an offset of 88 at scale 2 gives (0 -
    // 88) / 2 = -44, a point outside the design.
    float topLeftX, topLeftY;
    // Kept last so that a row can leave them out and get the default.
    float askW = 480, askH = 320;
};

// Names the failing row in the trace; the casts drop the decimals that to_string would print for a
// float.
std::string describe(const PolicyCase& c)
{
    return std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH)) + " policy " +
           std::to_string(int(c.policy));
}

// The 1136 x 640 no-border row, worked through: the quotients are 1136 / 480 = 2.3667 and 640 /
// 320 = 2, and the larger wins. The viewport is then 320 * 2.3667 = 757.33 high and starts at
// -58.67. Of the 320 points, 640 / 2.3667 = 270.42 stay visible, starting at (320 - 270.42) / 2 =
// 24.79. Fit-width at the same scale makes the design 271 high, so the viewport is 271 * 2.3667 =
// 641.37 high and sticks out by 0.68 at either end.
const PolicyCase kPolicyCases[] = {
    // Twice the design size: every policy agrees.
    {960, 640, gx::kResolutionExactFit, 2, 2, 0, 0, 960, 640, 480, 320, 480, 320, 0, 0, 0, 0},
    {960, 640, gx::kResolutionNoBorder, 2, 2, 0, 0, 960, 640, 480, 320, 480, 320, 0, 0, 0, 0},
    {960, 640, gx::kResolutionShowAll, 2, 2, 0, 0, 960, 640, 480, 320, 480, 320, 0, 0, 0, 0},
    {960, 640, gx::kResolutionFitHeight, 2, 2, 0, 0, 960, 640, 480, 320, 480, 320, 0, 0, 0, 0},
    {960, 640, gx::kResolutionFitWidth, 2, 2, 0, 0, 960, 640, 480, 320, 480, 320, 0, 0, 0, 0},
    // Wider than the design aspect.
    {1136, 640, gx::kResolutionExactFit, 2.366667f, 2, 0, 0, 1136, 640, 480, 320, 480, 320, 0, 0, 0, 0},
    {1136, 640, gx::kResolutionNoBorder, 2.366667f, 2.366667f, 0, -58.66667f, 1136, 757.3333f, 480,
     320, 480, 270.4225f, 0, 24.78873f, 0, 24.78873f},
    {1136, 640, gx::kResolutionShowAll, 2, 2, 88, 0, 960, 640, 480, 320, 480, 320, 0, 0, -44, 0},
    {1136, 640, gx::kResolutionFitHeight, 2, 2, 0, 0, 1136, 640, 568, 320, 568, 320, 0, 0, 0, 0},
    {1136, 640, gx::kResolutionFitWidth, 2.366667f, 2.366667f, 0, -0.683333f, 1136, 641.3667f, 480,
     271, 480, 271, 0, 0, 0, 0.288732f},
    // Taller than the design aspect.
    {1024, 720, gx::kResolutionExactFit, 2.133333f, 2.25f, 0, 0, 1024, 720, 480, 320, 480, 320, 0, 0, 0, 0},
    {1024, 720, gx::kResolutionNoBorder, 2.25f, 2.25f, -28, 0, 1080, 720, 480, 320, 455.1111f, 320,
     12.44444f, 0, 12.44444f, 0},
    {1024, 720, gx::kResolutionShowAll, 2.133333f, 2.133333f, 0, 18.66667f, 1024, 682.6667f, 480,
     320, 480, 320, 0, 0, 0, -8.75f},
    {1024, 720, gx::kResolutionFitHeight, 2.25f, 2.25f, -1, 0, 1026, 720, 456, 320, 456, 320, 0, 0,
     0.444444f, 0},
    {1024, 720, gx::kResolutionFitWidth, 2.133333f, 2.133333f, 0, -0.533333f, 1024, 721.0667f, 480,
     338, 480, 338, 0, 0, 0, 0.25f},
    // Unknown policy stretches.
    {1024, 720, gx::kResolutionUnKnown, 2.133333f, 2.25f, 0, 0, 1024, 720, 480, 320, 480, 320, 0, 0, 0, 0},
    // The game's own set-up: 768 x 1024 filling a tall phone and a tablet.
    {640, 1136, gx::kResolutionNoBorder, 1.109375f, 1.109375f, -106, 0, 852, 1136, 768, 1024,
     576.9014f, 1024, 95.54929f, 0, 95.54929f, 0, 768, 1024},
    {1536, 2048, gx::kResolutionNoBorder, 2, 2, 0, 0, 1536, 2048, 768, 1024, 768, 1024, 0, 0, 0, 0,
     768, 1024},
};

class PolicyTest : public gxtest::CocoaTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyTest, ScaleViewportVisibleAreaAndTouchPoints)
{
    const PolicyCase& c = GetParam();
    // The table holds values rounded to about seven digits, so the derived floats are compared
    // with a tolerance.
    const float eps = 1e-3f;
    TestGLView view;
    view.setFrameSize(c.frameW, c.frameH);
    // Must follow setFrameSize: the scale is worked out from the frame, and setting the frame
    // overwrites the design size.
    view.setDesignResolutionSize(c.askW, c.askH, c.policy);
    SCOPED_TRACE(describe(c));

    EXPECT_EQ(view.getResolutionPolicy(), c.policy);
    EXPECT_NEAR(view.getScaleX(), c.sx, eps);
    EXPECT_NEAR(view.getScaleY(), c.sy, eps);
    const gx::GXRect& viewport = view.getViewPortRect();
    EXPECT_NEAR(viewport.origin.x, c.vx, eps);
    EXPECT_NEAR(viewport.origin.y, c.vy, eps);
    EXPECT_NEAR(viewport.size.width, c.vw, eps);
    EXPECT_NEAR(viewport.size.height, c.vh, eps);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, c.designW);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, c.designH);
    EXPECT_NEAR(view.getVisibleSize().width, c.visibleW, eps);
    EXPECT_NEAR(view.getVisibleSize().height, c.visibleH, eps);
    EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleX, eps);
    EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleY, eps);

    // The frame's top-left pixel and its centre, in design points.
    view.press(1, 0, 0);
    // Slots are handed out in order of pressing, so finger 1 is found in slot 0 and finger 2 in
    // slot 1.
    view.press(2, c.frameW / 2, c.frameH / 2);
    gx::GXTouch* corner = view.getTouchInSlot(0);
    gx::GXTouch* centre = view.getTouchInSlot(1);
    ASSERT_TRUE(corner && centre);
    EXPECT_NEAR(corner->getLocationInView().x, c.topLeftX, eps);
    EXPECT_NEAR(corner->getLocationInView().y, c.topLeftY, eps);
    // The viewport is centred under every policy, so the middle of the frame is the middle of the
    // design whatever the scale.
    EXPECT_NEAR(centre->getLocationInView().x, c.designW / 2, eps);
    EXPECT_NEAR(centre->getLocationInView().y, c.designH / 2, eps);
}

INSTANTIATE_TEST_SUITE_P(FramesByPolicy, PolicyTest, ::testing::ValuesIn(kPolicyCases));

TEST(GXEGLViewProtocolTest, StartsAsAStretchOfNothing)
{
    TestGLView view;
    EXPECT_EQ(view.getResolutionPolicy(), gx::kResolutionUnKnown);
    EXPECT_FLOAT_EQ(view.getScaleX(), 1);
    EXPECT_FLOAT_EQ(view.getScaleY(), 1);
    EXPECT_FLOAT_EQ(view.getFrameSize().width, 0);
    EXPECT_FLOAT_EQ(view.getViewPortRect().size.width, 0);
    EXPECT_STREQ(view.getViewName(), "");
}

TEST(GXEGLViewProtocolTest, ZeroDesignSizeChangesNothing)
{
    TestGLView view;
    view.setFrameSize(1024, 768);
    view.setDesignResolutionSize(512, 384, gx::kResolutionShowAll);
    // One zero side is enough for the call to be refused as a whole: policy, size and the scale of
    // 1024 / 512 = 2 all stay as the earlier call left them.
    view.setDesignResolutionSize(0, 100, gx::kResolutionNoBorder);
    view.setDesignResolutionSize(100, 0, gx::kResolutionExactFit);
    EXPECT_EQ(view.getResolutionPolicy(), gx::kResolutionShowAll);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, 512);
    EXPECT_FLOAT_EQ(view.getScaleX(), 2);
}

// Until a design resolution is asked for, one design point is one pixel of the frame.
TEST(GXEGLViewProtocolTest, FrameSizeAlsoSetsTheDesignSize)
{
    TestGLView view;
    view.setFrameSize(300, 200);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, 300);
    EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, 200);
}

TEST(GXEGLViewProtocolTest, ViewNameKeepsFortyNineCharacters)
{
    TestGLView view;
    view.setViewName("Velmora");
    // Null and the empty string are both ignored and do not clear the name.
    view.setViewName(nullptr);
    view.setViewName("");
    EXPECT_STREQ(view.getViewName(), "Velmora");
    const std::string longName(80, 'n');
    view.setViewName(longName.c_str());
    EXPECT_EQ(std::strlen(view.getViewName()), 49u);
}

// Counts what the view hands on, empty sets included.
struct SetCounter : gx::EGLTouchDelegate {
    // One entry per callback, phase and set size, so a comparison covers the order of calls as
    // well as their number.
    std::vector<std::string> calls;
    void note(const char* phase, gx::GXSet* touches)
    {
        calls.push_back(std::string(phase) + " " + std::to_string(touches->count()));
    }
    void touchesBegan(gx::GXSet* t, gx::GXEvent*) override { note("began", t); }
    void touchesMoved(gx::GXSet* t, gx::GXEvent*) override { note("moved", t); }
    void touchesEnded(gx::GXSet* t, gx::GXEvent*) override { note("ended", t); }
    void touchesCancelled(gx::GXSet* t, gx::GXEvent*) override { note("cancelled", t); }
};

class GXEGLViewTouchTest : public gxtest::CocoaTest {};

// The second press of a held finger and the drag of an unknown one deliver nothing. Ending fingers
// 1 and 2 together reports one touch, since 2 was never down. Lifting 3 and cancelling 4 still
// deliver, with empty sets, while cancelAllTouches with no finger held stays silent.
TEST_F(GXEGLViewTouchTest, EndAndCancelAlwaysDeliverBeginAndMoveOnlyWhenSomethingHappened)
{
    TestGLView view;
    view.setFrameSize(100, 100);
    SetCounter counter;
    view.setTouchDelegate(&counter);

    view.press(1, 5, 5);
    view.press(1, 5, 5);
    view.drag(2, 5, 5);
    int ids[2] = {1, 2};
    float xs[2] = {5, 5};
    float ys[2] = {5, 5};
    view.handleTouchesEnd(2, ids, xs, ys);
    view.lift(3, 5, 5);
    view.cancel(4, 5, 5);
    view.cancelAllTouches();
    EXPECT_EQ(counter.calls,
              (std::vector<std::string>{"began 1", "ended 1", "ended 0", "cancelled 0"}));
}

TEST_F(GXEGLViewTouchTest, TouchesWithoutADelegateStillFreeTheirSlots)
{
    TestGLView view;
    view.setFrameSize(100, 100);
    for (int id = 0; id < 6; ++id) {
        view.press(id, 1, 1);
        view.lift(id, 1, 1);
    }
    // Had the lifts kept their slots, this finger would land in a later slot or in none.
    view.press(50, 1, 1);
    ASSERT_NE(view.getTouchInSlot(0), nullptr);
    EXPECT_EQ(view.getTouchInSlot(1), nullptr);
    // Lets go of the finger so that it is not still held when the test ends.
    view.cancel(50, 1, 1);
}

class GXEGLViewGLTest : public gxtest::GLTest {};

// Points are scaled by 2.3667 and then moved by the viewport origin (0, -58.667); sizes are scaled
// but not moved.
TEST_F(GXEGLViewGLTest, ViewportAndScissorInPointsGoThroughScaleAndOffset)
{
    TestGLView view;
    view.setFrameSize(1136, 640);
    view.setDesignResolutionSize(480, 320, gx::kResolutionNoBorder);

    view.setViewPortInPoints(0, 0, 480, 320);
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    // 0 * 2.3667 - 58.667 truncates toward zero to -58; 320 * 2.3667 = 757.33.
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], -58);
    EXPECT_EQ(box[2], 1136);
    EXPECT_EQ(box[3], 757);

    glEnable(GL_SCISSOR_TEST);
    // The answer follows the GL switch, which was flipped here without going through the view.
    EXPECT_TRUE(view.isScissorEnabled());
    view.setScissorInPoints(10, 50, 100, 50);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 23);   // 23.667
    EXPECT_EQ(box[1], 59);   // 118.333 - 58.667
    EXPECT_EQ(box[2], 236);  // 236.667
    EXPECT_EQ(box[3], 118);  // 118.333
    // Computed back from the integer box GL holds, so the truncation shows: x returns as 23 /
    // 2.3667 = 9.72 and not as the 10 that was set.
    const gx::GXRect scissor = view.getScissorRect();
    EXPECT_NEAR(scissor.origin.x, 23 / 2.366667f, 1e-3);
    EXPECT_NEAR(scissor.origin.y, (59 + 58.66667f) / 2.366667f, 1e-3);
    EXPECT_NEAR(scissor.size.width, 236 / 2.366667f, 1e-3);
    EXPECT_NEAR(scissor.size.height, 118 / 2.366667f, 1e-3);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_FALSE(view.isScissorEnabled());
    // The viewport belongs to the context and outlives the view, so it is put back to the size of
    // the target.
    glViewport(0, 0, target().width(), target().height());
}

}  // namespace
