// Walks through the hub with real taps: a returning level-5 player signs in
// against the standalone test server and uses the bar, a failed request and
// the idle dialog. Taps and pixels are design points of the bundle's files:
// "MainMenu.ccbi" puts the eight bar buttons (96 x 96) at y 50 from x 48 on,
// the top bar's numbers after their captions (the silver from x 510 at
// y 952), the ticker box "node_inform" at (24, 937) to (424, 967); the home
// screen's numbers sit at y 860 (the silver about x 324) under their captions;
// both dialogs put their panel (44, 36, 28) at the window's centre and
// "ctrl_retry" at (384, 382).
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace velmoratest;

constexpr int kBarY = 50;
const int kBarX[8] = {48, 144, 240, 336, 432, 528, 624, 720};
const unsigned char kPlaceholder[3] = {30, 44, 60};
const unsigned char kBar[3] = {60, 40, 30};
const unsigned char kHighlight[3] = {179, 147, 36};
const unsigned char kDialog[3] = {44, 36, 28};
const unsigned char kHomeUnderOverlay[3] = {18, 27, 18};  // 115/255 of kHome

// Nothing waits for the player before the login screen.
std::string routes(const gxtest::TempDir& dir, const std::string& extra)
{
    const std::string path = dir.file("routes.txt");
    std::ofstream(path) << velmoratest::kQuietLaunchRoutes << extra;
    return path;
}

// From the splash to the hub: the sign-in with "BtnLogin", then the loader
// and the hub's own first requests each end in an idle stretch.
std::string toTheHub()
{
    return velmoratest::loginSteps() + idleStretches(6);
}

std::string tap(int x, int y)
{
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Runs the steps against a server with the routes, on a window of the size.
RunResult walk(const gxtest::TempDir& dir, const std::string& steps, const std::string& extraRoutes,
               const char* size)
{
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", routes(dir, extraRoutes)});
    setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
    const std::string script = dir.file("walk.txt");
    std::ofstream(script) << steps;
    RunResult run = runVelmora(dir, {"--headless", "--size", size, "--touch-script", script, "--writable",
                                     dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    return run;
}

// A number of several digits (the silver, 3400) at a label's centre, not
// the bundle's "-" or "0": lit columns over more than two glyphs of 6.
// The labels' glyphs are one design point thin: on the half-size capture
// they come out dim, so anything well above the background counts.
void expectNumberOfDigits(const Capture& capture, int x, int y, int background, const char* what)
{
    const std::vector<int> lit = capture.brightColumns(x - 30, x + 30, y - 6, y + 6, background + 20);
    ASSERT_FALSE(lit.empty()) << what << " in " << capture.file();
    EXPECT_GT(lit.back() - lit.front(), 14) << what << " in " << capture.file();
}

void expectHomeWithHeader(const Capture& home)
{
    EXPECT_TRUE(home.is(384, 512, kHome)) << home.file();
    expectNumberOfDigits(home, 538, 952, 60, "the top bar's silver");
    expectNumberOfDigits(home, 496, 844, 80, "the home header's silver");
}

TEST(VelmoraHubWalkTest, HomeShowsHeaderAndTickerAndEachBarButtonItsScreenAndHighlight)
{
    gxtest::TempDir dir;
    constexpr float kScale = 0.5f;  // 384 x 512
    std::string steps = toTheHub() + "capture " + dir.file("home.png") + "\n";
    // Then each button once from Round on, home last; the door takes 0.5 s,
    // and opens only once a screen's replies are in.
    const int order[8] = {1, 2, 3, 4, 5, 6, 7, 0};
    for (int button : order)
        steps += tap(kBarX[button], kBarY) + "wait 40\nidle\nwait 40\ncapture " + dir.file("bar" + std::to_string(button) + ".png") + "\n";
    const RunResult run = walk(dir, steps, "", "384x512");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("GX: area login: signed in"), std::string::npos) << run.output;
    ASSERT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;

    const Capture home(dir.file("home.png"), kScale);
    expectHomeWithHeader(home);
    // The ticker's text inside its box and cut at its ends.
    const std::vector<int> ticker = home.brightColumns(0, 432, 940, 964, 90);
    ASSERT_FALSE(ticker.empty()) << "no ticker text";
    EXPECT_GE(ticker.front(), 24);
    EXPECT_LE(ticker.back(), 424);

    for (int button : order) {
        SCOPED_TRACE("bar button " + std::to_string(button));
        const Capture shot(dir.file("bar" + std::to_string(button) + ".png"), kScale);
        if (button == 1 || button == 5) {
            // The adventure screen and the store have pictures of their own.
            EXPECT_FALSE(shot.is(384, 512, kHome)) << "its own screen, not home";
            EXPECT_FALSE(shot.is(384, 512, kPlaceholder)) << "its own screen, not a placeholder";
        } else {
            // Design (384, 108): the background under the content of every screen but home.
            EXPECT_TRUE(button == 0 ? shot.is(384, 512, kHome) : shot.is(384, 108, kPlaceholder)) << "the screen";
        }
        // Friends and news have no highlight; a point off each button's title.
        for (int other = 0; other < 8; ++other) {
            const bool lit = other == button && button < 6;
            EXPECT_TRUE(shot.is(kBarX[other] - 30, kBarY - 30, lit ? kHighlight : kBar)) << "button " << other;
        }
    }
    expectHomeWithHeader(Capture(dir.file("bar0.png"), kScale));
}

TEST(VelmoraHubWalkTest, AFailedMainPageRequestWaitsBehindTheTimeOutDialogUntilRetried)
{
    // The first main-page request is the loader's, the second the home screen's.
    for (int failed : {1, 2}) {
        SCOPED_TRACE("request " + std::to_string(failed));
        gxtest::TempDir dir;
        const std::string steps = toTheHub() + "wait 2\ncapture " + dir.file("failed.png") + "\n" + tap(384, 382) +
                                  idleStretches(8) + "capture " + dir.file("retried.png") + "\n";
        const RunResult run =
            walk(dir, steps, "/qx_r_mainpage 1301 mainpage.xml fail=" + std::to_string(failed) + "\n", "384x512");
        ASSERT_EQ(run.status, 0) << run.output;
        const size_t hub = run.output.find("GX: the player is loaded: the hub opens");
        const size_t failure = run.output.find(", response failed, error buffer: HTTP status 500");
        ASSERT_NE(hub, std::string::npos) << run.output;
        ASSERT_NE(failure, std::string::npos) << run.output;
        EXPECT_EQ(failure > hub, failed == 2) << "the failure in the loader or in the hub\n" << run.output;
        // Sent again after the retry, and answered.
        size_t mainPages = 0;
        for (size_t at = run.output.find("/qx_r_mainpage, Response code: "); at != std::string::npos;
             at = run.output.find("/qx_r_mainpage, Response code: ", at + 1))
            ++mainPages;
        EXPECT_EQ(mainPages, 3u) << run.output;

        const Capture failedShot(dir.file("failed.png"), 0.5f);
        EXPECT_TRUE(failedShot.is(384, 512, kDialog)) << "the time-out dialog";
        if (failed == 2) {
            // Home, and the hub's busy overlay over it while its request waits.
            EXPECT_TRUE(failedShot.is(384, 300, kHome) || failedShot.is(384, 300, kHomeUnderOverlay)) << "over home";
        }
        expectHomeWithHeader(Capture(dir.file("retried.png"), 0.5f));
    }
}

TEST(VelmoraHubWalkTest, AwayFromHomeALevelFivePlayerIsAskedAfterNinetySecondsAndTakenHome)
{
    gxtest::TempDir dir;
    // Team, then 89 s and 92 s after the tap; the idle dialog's button, and
    // home once its reload of the player's information has come back.
    const std::string steps = toTheHub() + tap(kBarX[2], kBarY) + "wait 5340\ncapture " + dir.file("89s.png") +
                              "\nwait 180\ncapture " + dir.file("92s.png") + "\n" + tap(384, 382) +
                              "wait 40\nidle\nwait 2\ncapture " + dir.file("home.png") + "\n";
    const RunResult run = walk(dir, steps, "", "120x160");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;
    constexpr float kScale = 120.0f / 768;
    EXPECT_TRUE(Capture(dir.file("89s.png"), kScale).is(384, 108, kPlaceholder)) << "not yet";
    EXPECT_TRUE(Capture(dir.file("92s.png"), kScale).is(384, 512, kDialog)) << "the idle dialog";
    EXPECT_TRUE(Capture(dir.file("92s.png"), kScale).is(384, 108, kPlaceholder)) << "over the team screen";
    EXPECT_TRUE(Capture(dir.file("home.png"), kScale).is(384, 512, kHome)) << "taken home";
}

}  // namespace
