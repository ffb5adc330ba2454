// A level 1 player's first steps in the hub, walked by a touch script
// against the standalone test server.
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace velmoratest;

struct Rgb {
    int r, g, b;
};

// The screens' backgrounds, bare and under the mask's 60 % black (alpha 150
// kept in 4 bits).
constexpr Rgb kHome{40, 60, 40};
constexpr Rgb kTeam{30, 44, 60};
constexpr Rgb kTipButton{210, 130, 40};
// The home screen's team strip, bare right of a level 1 player's one cell;
// a tip's panel would cover it.
constexpr Rgb kStrip{24, 28, 44};
Rgb masked(Rgb c)
{
    return {c.r * 2 / 5, c.g * 2 / 5, c.b * 2 / 5};
}

void expectColour(const std::string& capture, int x, int y, Rgb want, const char* what)
{
    unsigned char rgb[3] = {};
    ASSERT_TRUE(pixelAt(capture, x, y, rgb)) << capture;
    EXPECT_NEAR(rgb[0], want.r, 3) << what;
    EXPECT_NEAR(rgb[1], want.g, 3) << what;
    EXPECT_NEAR(rgb[2], want.b, 3) << what;
}

// Whether the window's middle rows, where the tip's text stands, hold a bright pixel.
bool brightMiddle(const std::string& capture)
{
    unsigned char rgb[3] = {};
    for (int y = 66; y <= 78; ++y) {
        for (int x = 10; x < 110; ++x) {
            if (pixelAt(capture, x, y, rgb) && rgb[0] + rgb[1] + rgb[2] > 450)
                return true;
        }
    }
    return false;
}

TEST(VelmoraGuideWalkTest, ALevelOnePlayerIsLedFromHomeToTheTeamScreenAndBackOnce)
{
    gxtest::TempDir dir;
    const std::string routes = dir.file("routes.txt");
    std::ofstream(routes) << velmoratest::kQuietLaunchRoutes << "/qx_r_mainpage 1301 mainpage_level1.xml\n";
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", routes});
    setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
    // A 120 x 160 window over the 768 x 1024 design. The loader ends in an
    // idle stretch; the door takes 30 frames. The
    // bar's team button spans (192, 2)-(288, 98), the picture of the team
    // screen's first row (44, 506)-(204, 666), its back button (24, 728)-(256,
    // 816): taps in the lower left of each.
    const std::string at = dir.file("");
    const std::string steps = velmoratest::loginSteps() + "wait 60\nidle\nwait 5\n"
                              "capture " + at + "home_tip.png\n"
                              "tap 384 600\nwait 5\ncapture " + at + "home_mask.png\n"
                              "tap 220 30\nwait 40\nidle\nwait 5\ncapture " + at + "team_tip.png\n"
                              "tap 384 600\nwait 5\ncapture " + at + "team_mask.png\n"
                              "tap 80 540\nwait 5\ntap 60 750\nwait 40\nidle\nwait 5\ncapture " + at + "end.png\n"
                              "tap 220 30\nwait 40\nidle\nwait 5\ncapture " + at + "later.png\n";
    const RunResult run = runVelmora(dir, {"--headless", "--size", "120x160", "--touch-script", script(dir, steps),
                                           "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;

    // Design (10, 200): the content's left edge, away from every hole and label.
    constexpr int kX = 1;
    constexpr int kY = 128;
    expectColour(at + "home_tip.png", kX, kY, kHome, "home under its tip");
    EXPECT_TRUE(brightMiddle(at + "home_tip.png")) << "the tip's text";
    expectColour(at + "home_mask.png", kX, kY, masked(kHome), "home under the mask on the team button");
    expectColour(at + "team_tip.png", kX, kY, kTeam, "the team screen under its tip");
    EXPECT_TRUE(brightMiddle(at + "team_tip.png"));
    expectColour(at + "team_mask.png", kX, kY, masked(kTeam), "the team screen under the mask on its first row");
    expectColour(at + "end.png", kX, kY, kHome, "back home, nothing over it");
    expectColour(at + "end.png", 68, 58, kStrip, "no tip over the home screen's strip");
    expectColour(at + "later.png", kX, kY, kTeam, "the team screen again, nothing over it");
    // The tip's orange button at design (384, 400), where the team screen shows its rows.
    expectColour(at + "team_tip.png", 60, 97, kTipButton, "the tip's button");
    unsigned char rgb[3] = {};
    ASSERT_TRUE(pixelAt(at + "later.png", 60, 97, rgb));
    EXPECT_FALSE(rgb[0] == kTipButton.r && rgb[1] == kTipButton.g && rgb[2] == kTipButton.b) << "no tip";
}

}  // namespace
