// Walks the country war's first tab with real taps against the sample
// world: the returning player of the Thunder country opens the war from the
// home screen (84, 468), competes for office 5 (580, 468), confirms the cost
// dialog (254, 396), opens the office's pack (692, 468) and takes it (254,
// 316), closes the reward box (384, 512), asks to pick Wind (76, 234) and
// to declare war (538, 234), which the running war refuses, and enters it
// (678, 234). Design points from the bottom left.
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmoratest;

const unsigned char kCompete[3] = {210, 130, 40};     // the compete and confirm buttons
const unsigned char kPicked[3] = {240, 150, 70};      // a picked target's upper half
const unsigned char kShownTab[3] = {240, 170, 70};    // the frame's shown tab, its upper half
constexpr float kScale = 0.5f;

// "Path Cmd" of the server's log, in order, without the reports and bulletins.
std::vector<std::string> logged(const std::string& file)
{
    std::vector<std::string> requests;
    std::istringstream lines(fileText(file));
    std::string head;
    std::string body;
    const std::regex cmd("(^|&)Cmd=([0-9]+)");
    while (std::getline(lines, head) && std::getline(lines, body)) {
        const std::string path = head.substr(head.find(' ') + 1);
        if (path == "/qx_w_report" || path == "/qx_r_notice")
            continue;
        std::smatch found;
        std::regex_search(body, found, cmd);
        requests.push_back(path + " " + (found.size() > 2 ? found[2].str() : ""));
    }
    return requests;
}

TEST(VelmoraMyCountryWalkTest, ThePlayerCompetesTakesThePackAndEntersTheRunningWar)
{
    gxtest::TempDir dir;
    const std::string log = dir.file("requests.log");
    const std::string steps =
        velmoratest::loginSteps() + "wait 60\nidle\nwait 60\nidle\nwait 60\nidle\n" +
        "tap 84 468\nwait 60\nidle\nwait 10\nidle\nwait 20\n" + capture(dir, "tab") + "tap 580 468\nwait 20\n" +
        capture(dir, "cost") + "tap 254 396\nwait 2\nidle\nwait 5\nidle\nwait 5\nidle\nwait 10\n" +
        capture(dir, "taken") + "wait 60\ntap 692 468\nwait 20\n" + capture(dir, "pack") +
        "tap 254 316\nwait 2\nidle\nwait 5\nidle\nwait 5\nidle\nwait 40\n" + capture(dir, "reward") +
        "tap 384 512\nwait 40\ntap 76 234\nwait 10\n" + capture(dir, "target") +
        "tap 538 234\nwait 2\nidle\nwait 5\nidle\nwait 10\n" + capture(dir, "declared") +
        "wait 120\ntap 678 234\nwait 30\n" + capture(dir, "war");
    RunResult run;
    {
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER,
                                         {"--port", "0", "--fixtures", VELMORA_SAMPLE_WORLD, "--routes", velmoratest::sampleWorldWithoutNotice(dir), "--log", log});
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        run = runVelmora(dir, {"--headless", "--size", "384x512", "--touch-script", velmoratest::script(dir, steps),
                               "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
    }
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("HTTP status"), std::string::npos) << run.output;

    // From the tab's first request on, each from the reply or tap before.
    const std::vector<std::string> all = logged(log);
    std::vector<std::string> tab;
    for (const std::string& request : all) {
        if (!tab.empty() || request == "/qx_r_country 7100")
            tab.push_back(request);
    }
    // The sample world's war runs: the target and the declaration are refused
    // by their tip and send nothing; the war tab entered then polls its ticker.
    const std::vector<std::string> expected = {"/qx_r_country 7100", "/qx_r_war 7200", "/qx_w_country 4002",
                                               "/qx_r_country 7100", "/qx_r_war 7200", "/qx_w_country 4003",
                                               "/qx_r_country 7100", "/qx_r_war 7200"};
    ASSERT_GE(tab.size(), expected.size()) << fileText(log);
    EXPECT_EQ(std::vector<std::string>(tab.begin(), tab.begin() + expected.size()), expected) << fileText(log);
    EXPECT_EQ(std::count(tab.begin(), tab.end(), "/qx_w_country 4001"), 0) << "no declaration in a running war";
    EXPECT_NE(std::find(tab.begin() + expected.size(), tab.end(), "/qx_r_warmsg 7700"), tab.end()) << "the war tab";
    const std::string bodies = fileText(log);
    EXPECT_NE(bodies.find("Cmd=7100&Country=1&"), std::string::npos) << "the player's country";
    EXPECT_NE(bodies.find("Cmd=4002&Offical=5&"), std::string::npos);
    EXPECT_NE(bodies.find("Cmd=4003&Offical=5&"), std::string::npos);

    const Capture tabShot(dir.file("tab.png"), kScale);
    EXPECT_TRUE(tabShot.shows(530, 440, 630, 500, kCompete)) << "office 5's compete button";
    EXPECT_FALSE(tabShot.shows(300, 840, 460, 890, kShownTab)) << "the war tab not shown";
    EXPECT_TRUE(Capture(dir.file("cost.png"), kScale).shows(150, 360, 360, 430, kCompete)) << "the confirm button";
    EXPECT_FALSE(Capture(dir.file("taken.png"), kScale).shows(150, 360, 360, 430, kCompete)) << "the dialog closed";
    EXPECT_FALSE(Capture(dir.file("reward.png"), kScale).shows(24, 250, 128, 268, kPicked));
    EXPECT_FALSE(Capture(dir.file("target.png"), kScale).shows(24, 250, 128, 268, kPicked)) << "no target in a running war";
    EXPECT_TRUE(Capture(dir.file("war.png"), kScale).shows(300, 840, 460, 890, kShownTab)) << "the war tab shown";
}

}  // namespace
