// The touch script of the game's test runs: its lines, and how its steps
// reach the native view frame after frame.
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXTouchScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using gx::GXTouchScript;
using Kind = GXTouchScript::Step::Kind;

TEST(GXTouchScriptTest, ReadsEachKindOfStepSkippingBlanksAndComments)
{
    GXTouchScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# a walk\n\nwait 30\n  idle  \ntap 384 512.5 # home\ncapture out/home.png\n", "walk",
                             &error))
        << error;
    const std::vector<GXTouchScript::Step>& steps = script.steps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, Kind::Wait);
    EXPECT_EQ(steps[0].frames, 30);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, Kind::Idle);
    EXPECT_EQ(steps[2].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(steps[2].x, 384);
    EXPECT_FLOAT_EQ(steps[2].y, 512.5f);
    EXPECT_EQ(steps[3].kind, Kind::Capture);
    EXPECT_EQ(steps[3].file, "out/home.png");
    EXPECT_EQ(steps[3].line, 6);
}

TEST(GXTouchScriptTest, ABadLineIsRefusedByNumberAndText)
{
    // Each entry pairs a bad line with part of the message it must give. The long count of nines
    // overflows even 64 bits, "nan" is text that the usual number parsers accept, and "Wait 3"
    // shows that step names are case-sensitive.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"wait", "wait wants a frame count"},      {"wait 0", "wait wants a frame count"},
        {"wait -3", "wait wants a frame count"},   {"wait 2x", "wait wants a frame count"},
        {"wait 99999999999999999999", "wait wants a frame count"},
        {"wait 1 2", "wait wants a frame count"},  {"idle now", "idle takes nothing"},
        {"tap 10", "tap wants two numbers"},       {"tap a b", "tap wants two numbers"},
        {"tap 1 2 3", "tap wants two numbers"},    {"tap nan 2", "tap wants two numbers"},
        {"capture", "capture wants one file name"}, {"capture a b", "capture wants one file name"},
        {"press 1 2", "unknown step"},             {"Wait 3", "unknown step"},
    };
    for (const auto& c : cases) {
        GXTouchScript script;
        // A good parse comes first, so that the refusal below has a step to keep. It also passes
        // no error text, which the parser has to accept.
        ASSERT_TRUE(script.parse("wait 1\n", "s", nullptr));
        std::string error;
        EXPECT_FALSE(script.parse(std::string("idle\n# fine\n") + c.line + "\nwait 1\n", "walk.txt", &error)) << c.line;
        // With a start of 0, rfind can match only at the front, so this tests the prefix.
        EXPECT_EQ(error.rfind("walk.txt line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.line), std::string::npos) << "the line is named: " << error;
        EXPECT_EQ(script.steps().size(), 1u) << "a refused script keeps what it had";
    }
    GXTouchScript script;
    std::string error;
    EXPECT_FALSE(script.load("/nonexistent/walk.txt", &error));
    EXPECT_NE(error.find("/nonexistent/walk.txt"), std::string::npos) << error;
}

// A 480 x 640 headless view under a 768 x 1024 design: a design point is
// 0.625 pixels.
class TouchScriptPlayerTest : public ::testing::Test {
protected:
    // One touch as the view's handler receives it, with the position in view pixels and not in
    // design points.
    struct Touch {
        gx::GXNativeView::TouchPhase phase;
        float x;
        float y;
    };
    // A fatal failure here keeps the test body from running, so the tests can use m_view without
    // checking it. Exact fit scales each axis by itself, and here both come to the same: 480 / 768
    // = 640 / 1024 = 0.625.
    void SetUp() override
    {
        std::string error;
        m_view = gx::GXNativeView::createHeadless(480, 640, &error);
        ASSERT_TRUE(m_view) << error;
        gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
        m_view->setTouchHandler([this](gx::GXNativeView::TouchPhase phase, long, float x, float y) {
            touches.push_back(Touch{phase, x, y});
        });
    }
    std::unique_ptr<gx::GXNativeView> m_view;
    std::vector<Touch> touches;
};

// Drives the player one afterFrame() at a time. Calls 1 and 2 use up the wait, call 3 presses,
// call 4 releases, and the next five are held by the idle step. Once idle holds, one call runs
// both the capture and the second press, and a last call releases it.
TEST_F(TouchScriptPlayerTest, StepsRunAfterTheFramesTheyFollow)
{
    gxtest::TempDir dir;
    GXTouchScript script;
    ASSERT_TRUE(script.parse("wait 2\ntap 384 512\nidle\ncapture " + dir.file("a.png") + "\ntap 0 1024\n", "s", nullptr));
    bool idle = false;
    // The idle test captures the flag by reference, so the test can end the wait between two
    // frames.
    gx::GXTouchScriptPlayer player(script, m_view.get(), [&] { return idle; });
    player.afterFrame();
    player.afterFrame();
    EXPECT_TRUE(touches.empty()) << "two frames waited";
    player.afterFrame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, gx::GXNativeView::TouchPhase::Began);
    // x is 384 * 0.625 = 240. Design y runs upwards and view y downwards, so y is (1024 - 512) *
    // 0.625 = 320.
    EXPECT_FLOAT_EQ(touches[0].x, 240);
    EXPECT_FLOAT_EQ(touches[0].y, 320);
    player.afterFrame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].phase, gx::GXNativeView::TouchPhase::Ended) << "released the next frame";
    for (int i = 0; i < 5; ++i)
        player.afterFrame();
    EXPECT_EQ(touches.size(), 2u) << "waiting for idle";
    EXPECT_FALSE(std::ifstream(dir.file("a.png")).good());
    idle = true;
    player.afterFrame();
    EXPECT_TRUE(std::ifstream(dir.file("a.png")).good()) << "the capture follows at once";
    ASSERT_EQ(touches.size(), 3u) << "and so does the press";
    EXPECT_FLOAT_EQ(touches[2].x, 0);
    // Design y 1024 is the top edge: (1024 - 1024) * 0.625 = 0. The tap at 384, 512 lies in the
    // middle and would read the same without the flip, so this one proves it.
    EXPECT_FLOAT_EQ(touches[2].y, 0) << "the top left corner";
    // The last step has begun, but its release is still owed to the next frame.
    EXPECT_FALSE(player.finished());
    player.afterFrame();
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.failures().empty());
}

TEST_F(TouchScriptPlayerTest, ACaptureThatCannotBeWrittenIsReported)
{
    GXTouchScript script;
    ASSERT_TRUE(script.parse("capture /nonexistent/folder/a.png\n", "s", nullptr));
    // The script has no idle step, so the player gets by without an idle test.
    gx::GXTouchScriptPlayer player(script, m_view.get(), nullptr);
    player.afterFrame();
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.failures(), std::vector<std::string>{"cannot write the capture /nonexistent/folder/a.png"});
}

// The frames go on while the transfers do; only wall time ends the wait.
TEST_F(TouchScriptPlayerTest, AnIdleThatNeverHoldsStopsTheScriptAfterItsWallTime)
{
    gxtest::TempDir dir;
    GXTouchScript script;
    ASSERT_TRUE(script.parse("wait 1\nidle\ncapture " + dir.file("a.png") + "\n", "s", nullptr));
    // The last argument is the limit for an idle step in seconds of wall time, shortened here to
    // keep the test quick.
    gx::GXTouchScriptPlayer player(script, m_view.get(), [] { return false; }, 0.2);
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    // The ten seconds only keep the loop from running on for ever if the player fails to stop.
    while (!player.finished() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        player.afterFrame();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(player.finished());
    // Frame 1 goes to the wait. With sleeps of 1 ms, 0.2 s leaves room for up to about 200 frames,
    // but a slow machine makes fewer, so only a low bound is checked.
    EXPECT_GT(frames, 2) << "not at the first busy frame";
    EXPECT_EQ(player.failures(), std::vector<std::string>{"line 2: the transfers did not end within 0.2 s"});
    EXPECT_FALSE(std::ifstream(dir.file("a.png")).good()) << "the steps after it do not run";
}

}  // namespace
