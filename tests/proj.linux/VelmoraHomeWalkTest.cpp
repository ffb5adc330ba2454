// Walks the home screen with real taps against the standalone test server:
// a returning player of the Thunder country with a team of three in five
// slots. Taps are design points of the bundle's files: the strip's cells
// (104 wide from x 120) at y 652 between its paging buttons (68 and 700),
// the ninja dialog's close at (654, 92), the picker's first "Choose" at
// (676, 670), the store at (534, 228) on the scene's ring, "Profile" at
// (660, 780) and the information dialog's "OK" at (384, 68), "Settings" at
// (684, 468) and its "Redeem" at (558, 442).
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TestServerProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmoratest;

// The paths of the server's log, in order.
std::vector<std::string> loggedPaths(const std::string& file)
{
    std::vector<std::string> paths;
    std::istringstream lines(fileText(file));
    std::string head;
    std::string body;
    while (std::getline(lines, head) && std::getline(lines, body))
        paths.push_back(head.substr(head.find(' ') + 1));
    return paths;
}

TEST(VelmoraHomeWalkTest, TheHomeScreensCellsSceneAndDialogsLeadWhereTheySay)
{
    gxtest::TempDir dir;
    const std::string routes = dir.file("routes.txt");
    std::ofstream(routes) << velmoratest::kQuietLaunchRoutes
                          << "/qx_r_mainpage 1301 home/tour_mainpage.xml\n"
                             "/qx_r_bagage 1300 home/tour_bagage.xml\n"
                             "/qx_r_ninjalist 1200 home/tour_ninjalist.xml\n"
                             "/qx_w_ninjalist 2300 home/tour_teamchange.xml\n";
    const std::string log = dir.file("requests.log");
    RunResult run;
    {
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", routes, "--log", log});
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        const std::string steps =
            velmoratest::loginSteps() + "wait 60\nidle\nwait 60\nidle\nwait 10\n" + capture(dir, "home") +
            "tap 700 652\nwait 30\ntap 588 652\nwait 10\n" + capture(dir, "locked") +
            "tap 68 652\nwait 30\ntap 172 652\nwait 30\n" + capture(dir, "ninja") + "tap 654 92\nwait 20\n" +
            "tap 484 652\nwait 40\nidle\nwait 30\n" + capture(dir, "picker") +
            "tap 676 670\nwait 40\nidle\nwait 40\nidle\nwait 20\n" + capture(dir, "new_home") +
            "tap 534 228\nwait 40\nidle\nwait 30\n" + capture(dir, "store") + "tap 48 50\nwait 40\nidle\nwait 30\n" +
            "tap 660 780\nwait 20\n" + capture(dir, "information") + "tap 384 68\nwait 20\n" +
            "tap 684 468\nwait 20\n" + capture(dir, "settings") + "tap 558 442\nwait 20\nidle\nwait 30\n" +
            capture(dir, "reward");
        run = runVelmora(dir, {"--headless", "--size", "384x512", "--touch-script", velmoratest::script(dir, steps),
                               "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
    }
    ASSERT_EQ(run.status, 0) << run.output;

    // The team change, then the home screen's chain, each from the reply before.
    const std::vector<std::string> paths = loggedPaths(log);
    const std::vector<std::string> chain = {"/qx_w_ninjalist", "/qx_r_mainpage", "/qx_r_wheel", "/qx_r_war"};
    auto change = std::search(paths.begin(), paths.end(), chain.begin(), chain.end());
    EXPECT_NE(change, paths.end()) << "the team change and its chain\n" << run.output;
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/qx_w_invitecode"), paths.end()) << "the empty code was sent";

    constexpr float kScale = 0.5f;
    EXPECT_TRUE(Capture(dir.file("home.png"), kScale).is(384, 512, kHome)) << "home";
    // The tip floats in the middle of the content area; the home screen shows below it.
    EXPECT_TRUE(Capture(dir.file("locked.png"), kScale).is(384, 360, kHome)) << "a tip, the home screen stays";
    EXPECT_FALSE(Capture(dir.file("ninja.png"), kScale).is(384, 512, kHome)) << "the ninja's dialog over it";
    EXPECT_FALSE(Capture(dir.file("picker.png"), kScale).is(384, 512, kHome)) << "the picker";
    EXPECT_TRUE(Capture(dir.file("new_home.png"), kScale).is(384, 512, kHome)) << "a new home screen";
    EXPECT_FALSE(Capture(dir.file("store.png"), kScale).is(384, 512, kHome)) << "the store";
    EXPECT_FALSE(Capture(dir.file("information.png"), kScale).is(384, 512, kHome)) << "the information dialog";
    EXPECT_FALSE(Capture(dir.file("settings.png"), kScale).is(384, 512, kHome)) << "the settings dialog";
    EXPECT_FALSE(Capture(dir.file("reward.png"), kScale).is(384, 512, kHome)) << "the reward pop-up";
}

}  // namespace
