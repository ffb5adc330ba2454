// The sample world's returning player arranges the battle team and browses
// the backpack with real taps, walked by a touch script against the
// standalone test server. Design points of the bundle's files: the bar at
// y 50 (team x 240, bag x 336); the team list's rows of 380 from y 716 down,
// so the first row's picture at (124, 586) and the second row's weapon slot
// at (282, 160); the picker's first "Choose" at (676, 670); the ninja
// dialog's close at (654, 92), the equipment dialog's remove at (384, 112)
// and close at (672, 112); the backpack's tabs at y 768 (weapons x 200,
// armour x 320), its rows of 200 from y 712 down: the first row's icon at
// (112, 612) and upgrade button at (656, 662), the third row's page link at
// (208, 172).
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace velmoratest;

constexpr float kScale = 240.0f / 768;
const unsigned char kScreen[3] = {30, 44, 60};  // the team screen's and the backpack's background

// The log's requests: (path, body), in order.
std::vector<std::pair<std::string, std::string>> readLog(const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> requests;
    std::istringstream lines(fileText(file));
    std::string head;
    std::string body;
    while (std::getline(lines, head) && std::getline(lines, body))
        requests.emplace_back(head.substr(head.find(' ') + 1), body);
    return requests;
}

std::string endOf(const std::string& body, size_t length)
{
    return body.size() < length ? body : body.substr(body.size() - length);
}

TEST(VelmoraTeamBackpackWalkTest, TheTeamTakesAWeaponAndGivesItBackAndTheBackpackShowsEveryKind)
{
    gxtest::TempDir dir;
    const std::string at = dir.file("");
    auto shot = [&](const char* name) { return "capture " + at + name + ".png\n"; };
    const std::string steps = velmoratest::loginSteps() + idleStretches(6) +
                              "tap 240 50\nwait 40\nidle\nwait 5\n" + shot("team") +
                              "tap 282 160\nwait 40\nidle\nwait 5\n" + shot("picker") +
                              "tap 676 670\nwait 40\nidle\nwait 5\n" + shot("changed") +
                              "tap 124 586\nwait 40\n" + shot("ninja_dialog") + "tap 654 92\nwait 10\n" +
                              "tap 282 160\nwait 40\n" + shot("gear_dialog") +
                              "tap 384 112\nwait 10\nidle\nwait 5\n" + shot("removed") +
                              "tap 336 50\nwait 40\nidle\nwait 5\n" + shot("backpack") +
                              "tap 200 768\nwait 5\n" + shot("weapons") + "tap 112 612\nwait 40\n" +
                              shot("weapon_dialog") + "tap 672 112\nwait 10\n" +
                              "tap 320 768\nwait 5\n" + shot("armour") + "tap 208 172\nwait 40\nidle\n" +
                              shot("marks") + "tap 336 50\nwait 40\nidle\nwait 5\n" +
                              "tap 656 662\nwait 40\nidle\n" + shot("upgrade");
    const std::string log = dir.file("requests.log");
    RunResult run;
    {
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER,
                                         {"--port", "0", "--fixtures", VELMORA_SAMPLE_WORLD, "--routes", velmoratest::sampleWorldWithoutNotice(dir), "--log", log});
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        run = runVelmora(dir, {"--headless", "--size", "240x320", "--touch-script", velmoratest::script(dir, steps),
                               "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
    }
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("HTTP status"), std::string::npos) << run.output;

    // The team changes in order: the weapon put on the second ninja, then taken off.
    std::vector<std::string> changes;
    for (const auto& request : readLog(log)) {
        if (request.first == "/qx_w_ninjalist")
            changes.push_back(request.second);
    }
    ASSERT_EQ(changes.size(), 2u) << run.output;
    EXPECT_EQ(endOf(changes[0], 34), "&Cmd=2301&Seq=2&OldID=0&NewID=2002");
    EXPECT_EQ(endOf(changes[1], 34), "&Cmd=2301&Seq=2&OldID=2002&NewID=0");

    for (const char* screen : {"team", "changed", "removed", "backpack", "weapons", "armour"})
        EXPECT_TRUE(Capture(at + screen + ".png", kScale).is(384, 108, kScreen)) << screen;
    // The dialogs and the upgrade screen cover the list (the marks screen's
    // rows share its colour).
    const Capture team(at + "team.png", kScale);
    unsigned char list[3] = {};
    ASSERT_TRUE(team.at(384, 600, list));
    for (const char* other : {"picker", "ninja_dialog", "gear_dialog", "weapon_dialog", "upgrade"})
        EXPECT_FALSE(Capture(at + other + ".png", kScale).is(384, 600, list)) << other;
}

}  // namespace
