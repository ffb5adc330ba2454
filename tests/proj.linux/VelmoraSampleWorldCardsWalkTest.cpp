// The returning player's cards walked against the sample world, each walk
// answered without a 404 or a 500: a ninja strengthened by hand and
// automatically, one reincarnated with its pair, a weapon upgraded from the
// backpack and from the team, and the collection book read from home.
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/SampleWorld.h"
#include "tests/proj.linux/VelmoraProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace velmoratest::sampleworld;
using velmoratest::Capture;
using velmoratest::RunResult;

// On the home screen "BtnStrength" at (204, 468) and "BtnGroups" at
// (324, 468). On the strengthening screen the card picker at (124, 566),
// the stone at (644, 566), strengthen at (384, 566), two stones at
// (180, 172), the automatic mode at (664, 262) and back at (384, 764); in
// the stone dialog the large stone at (544, 520) and confirm at (544, 316).
// The pickers' first row chooses at (676, 671). The backpack's first ninja
// at (110, 612), the team's first at (123, 587), the detail dialog's
// strengthen button at (473, 92).
TEST(VelmoraSampleWorldTest, TheReturningPlayerStrengthensANinjaByHandAndAutomatically)
{
    gxtest::TempDir dir;
    const std::string steps =
        velmoratest::loginSteps() + idleStretches(8) + "tap 204 468\nwait 40\nidle\nwait 30\n" +
        capture(dir, "empty") + "tap 124 566\nwait 40\nidle\nwait 20\n" + capture(dir, "picker") +
        "tap 676 671\nwait 40\nidle\nwait 30\n" + capture(dir, "strength") + "tap 644 566\nwait 30\n" +
        capture(dir, "stones") + "tap 544 520\nwait 5\ntap 544 316\nwait 10\n" +
        "tap 180 172\nwait 5\ntap 384 566\nwait 2\nidle\nwait 20\n" + capture(dir, "result") +
        "wait 170\ntap 664 262\nwait 5\ntap 384 566\nwait 2\nidle\nwait 200\n" + capture(dir, "chain") +
        "tap 384 764\n" + idleStretches(3) + capture(dir, "home") + "tap 336 50\nwait 40\nidle\nwait 30\n" +
        "tap 110 612\nwait 30\ntap 473 92\nwait 40\nidle\nwait 30\n" + capture(dir, "from_bag") +
        "tap 240 50\nwait 40\nidle\nwait 30\ntap 123 587\nwait 30\ntap 473 92\nwait 40\nidle\nwait 30\n" +
        capture(dir, "from_team") + "tap 384 764\nwait 40\nidle\nwait 30\n" + capture(dir, "team_again");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    expectEveryRequestAnswered(run, requests);
    EXPECT_EQ(countOf(requests, "/qx_w_star"), 2u) << "one attempt by hand, one automatic to the target";
    size_t bag = requests.size();
    size_t firstAttempt = requests.size();
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].path == "/qx_r_bagage" && bag == requests.size())
            bag = i;
        if (requests[i].path == "/qx_w_star" && firstAttempt == requests.size()) {
            firstAttempt = i;
            EXPECT_EQ(requests[i].cmd, "1");
        }
    }
    EXPECT_LT(bag, firstAttempt) << "the cards were loaded first";
    constexpr float kScale = 240.0f / 768;
    const unsigned char panel[3] = {24, 28, 44};
    const unsigned char accent[3] = {210, 130, 40};
    const unsigned char dialog[3] = {40, 40, 60};
    for (const char* shot : {"empty", "strength", "result", "chain", "from_bag", "from_team"}) {
        const Capture screen(dir.file(std::string(shot) + ".png"), kScale);
        EXPECT_TRUE(screen.is(700, 400, panel)) << shot << ": the stats panel";
        // The chain ends with its tip, which floats in the middle of the content area, over the button.
        if (std::string(shot) != "chain") {
            EXPECT_TRUE(screen.is(300, 545, accent)) << shot << ": the strengthen button";
        }
    }
    EXPECT_TRUE(Capture(dir.file("stones.png"), kScale).is(70, 460, dialog)) << "the stone dialog";
    EXPECT_FALSE(Capture(dir.file("picker.png"), kScale).is(300, 545, accent)) << "the picker in its place";
    EXPECT_FALSE(Capture(dir.file("home.png"), kScale).is(700, 400, panel)) << "back home";
    EXPECT_FALSE(Capture(dir.file("team_again.png"), kScale).is(700, 400, panel)) << "back to the team";
}

// On the reincarnation screen the ninja picker at (140, 452), the material
// picker at (200, 232) and start at (628, 140); the result dialog closes at
// (384, 208). Shiro (1008) is the first of the ninjas at their maximum
// level, his elder self (1009) his only material.
TEST(VelmoraSampleWorldTest, TheReturningPlayerReincarnatesANinjaWithItsPair)
{
    gxtest::TempDir dir;
    const std::string steps =
        velmoratest::loginSteps() + idleStretches(8) + "tap 324 468\nwait 40\nidle\nwait 30\n" +
        capture(dir, "empty") + "tap 140 452\nwait 40\nidle\nwait 20\n" + capture(dir, "ninjas") +
        "tap 676 671\nwait 40\nidle\nwait 30\n" + capture(dir, "target") +
        "tap 200 232\nwait 40\nidle\nwait 20\n" + capture(dir, "materials") +
        "tap 676 671\nwait 40\nidle\nwait 30\n" + capture(dir, "material") +
        "tap 628 140\nwait 2\nidle\nwait 30\n" + capture(dir, "effect") + "wait 150\n" + capture(dir, "dialog") +
        "tap 384 208\nwait 10\n" + capture(dir, "rebuilt");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    expectEveryRequestAnswered(run, requests);
    EXPECT_EQ(countOf(requests, "/qx_w_newlife"), 1u);
    constexpr float kScale = 240.0f / 768;
    const unsigned char panel[3] = {24, 28, 44};
    const unsigned char dialog[3] = {40, 40, 60};
    for (const char* shot : {"empty", "target", "material", "effect", "rebuilt"})
        EXPECT_TRUE(Capture(dir.file(std::string(shot) + ".png"), kScale).is(700, 700, panel))
            << shot << ": the bonus panel";
    for (const char* shot : {"ninjas", "materials"})
        EXPECT_FALSE(Capture(dir.file(std::string(shot) + ".png"), kScale).is(700, 700, panel))
            << shot << ": a picker in its place";
    EXPECT_TRUE(Capture(dir.file("dialog.png"), kScale).is(100, 820, dialog)) << "the result dialog";
    EXPECT_FALSE(Capture(dir.file("rebuilt.png"), kScale).is(100, 820, dialog)) << "closed";
}

// The upgrade from the backpack: the weapons' tab, the third row's Upgrade (a
// Great Shuriken at level 1), select-all (the two Kunai), the run, the result
// sheet, a tap back to the refreshed screen and Back to the backpack.
TEST(VelmoraSampleWorldTest, TheReturningPlayerUpgradesAWeaponFromTheBackpack)
{
    const unsigned char kPanel[3] = {44, 52, 78};
    gxtest::TempDir dir;
    const std::string steps = velmoratest::loginSteps() + idleStretches(6) + "tap 336 50\nwait 40\nidle\n" +
                              "tap 200 768\nwait 10\n" + capture(dir, "weapons") + "tap 656 262\nwait 40\nidle\n" +
                              capture(dir, "upgrade") + "tap 294 152\nwait 5\ntap 662 152\nwait 20\n" +
                              capture(dir, "run") + "wait 60\nidle\nwait 20\n" + capture(dir, "sheet") +
                              "tap 384 512\nwait 10\n" + capture(dir, "refreshed") + "tap 110 152\nwait 40\nidle\n" +
                              capture(dir, "back");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    expectEveryRequestAnswered(run, requests);
    size_t bag = requests.size();
    size_t upgrade = requests.size();
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].path == "/qx_r_bagage" && bag == requests.size())
            bag = i;
        if (requests[i].path == "/qx_w_strengthen") {
            EXPECT_EQ(upgrade, requests.size()) << "one upgrade";
            upgrade = i;
            EXPECT_EQ(requests[i].cmd, "2501") << "a weapon";
        }
    }
    ASSERT_LT(upgrade, requests.size()) << "the upgrade was sent";
    EXPECT_LT(bag, upgrade) << "after the cards were loaded";

    constexpr float kScale = 240.0f / 768;
    EXPECT_FALSE(Capture(dir.file("weapons.png"), kScale).is(30, 800, kPanel)) << "the backpack";
    EXPECT_TRUE(Capture(dir.file("upgrade.png"), kScale).is(30, 800, kPanel)) << "the upgrade screen's panel";
    EXPECT_FALSE(Capture(dir.file("upgrade.png"), kScale).is(384, 212, kPanel));
    EXPECT_TRUE(Capture(dir.file("sheet.png"), kScale).is(384, 212, kPanel)) << "the result sheet";
    EXPECT_TRUE(Capture(dir.file("refreshed.png"), kScale).is(30, 800, kPanel)) << "the upgrade screen again";
    EXPECT_FALSE(Capture(dir.file("refreshed.png"), kScale).is(384, 212, kPanel)) << "the sheet closed";
    EXPECT_FALSE(Capture(dir.file("back.png"), kScale).is(30, 800, kPanel)) << "back in the backpack";
}

// The upgrade from the battle team and the book from the home screen: the
// bar's Team (240, 50), the first ninja's picture (124, 586), its dialog's
// Upgrade (294, 92), the upgrade screen's Back (110, 152); the bar's Home
// (48, 50), "BtnBook" (444, 468), the book's Equipment (384, 769) and
// Ninjas (138, 769) tabs, the first entry (113, 624), the gear dialog's
// Close (672, 112) and the ninja dialog's (384, 88).
TEST(VelmoraSampleWorldTest, TheReturningPlayerUpgradesFromTheTeamAndReadsTheBookFromHome)
{
    const unsigned char kPanel[3] = {44, 52, 78};
    const unsigned char kTeamBack[3] = {70, 90, 140};   // the team screen's Back
    const unsigned char kBook[3] = {24, 28, 44};        // the book's background
    const unsigned char kGearDialog[3] = {30, 36, 56};
    // The borders of the first ninja's and the first gear's quality frames
    // (small_icon_frame_03 and _05), around pictures fitted inside them.
    const unsigned char kNinjaFrame[3] = {30, 70, 140};
    const unsigned char kGearFrame[3] = {140, 90, 10};
    gxtest::TempDir dir;
    const std::string steps =
        velmoratest::loginSteps() + idleStretches(6) + "tap 240 50\nwait 40\nidle\n" + capture(dir, "team") +
        "tap 124 586\nwait 40\n" + capture(dir, "ninja") + "tap 294 92\nwait 40\nidle\nwait 20\n" +
        capture(dir, "upgrade") + "tap 110 152\nwait 40\nidle\nwait 20\n" + capture(dir, "team_again") +
        "tap 48 50\nwait 40\nidle\nwait 30\n" + capture(dir, "home") + "tap 444 468\nwait 40\nidle\nwait 20\n" +
        capture(dir, "book") + "tap 384 769\nwait 10\n" + capture(dir, "equipment") + "tap 113 624\nwait 20\n" +
        capture(dir, "gear_dialog") + "tap 672 112\nwait 10\n" + capture(dir, "gear_closed") +
        "tap 138 769\nwait 10\n" + capture(dir, "ninjas") + "tap 113 624\nwait 20\n" + capture(dir, "ninja_dialog") +
        "tap 384 88\nwait 10\n" + capture(dir, "ninja_closed");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    expectEveryRequestAnswered(run, requests);
    EXPECT_EQ(countOf(requests, "/qx_w_strengthen"), 0u) << "only looked at";
    EXPECT_GE(countOf(requests, "/qx_r_mainpage"), 2u) << "home again before the book";

    constexpr float kScale = 240.0f / 768;
    auto shot = [&](const char* name) { return Capture(dir.file(std::string(name) + ".png"), kScale); };
    EXPECT_TRUE(shot("team").is(30, 800, kTeamBack)) << "the team screen";
    EXPECT_FALSE(shot("ninja").is(30, 800, kTeamBack)) << "its ninja's dialog over it";
    EXPECT_TRUE(shot("upgrade").is(30, 800, kPanel)) << "the upgrade screen";
    EXPECT_TRUE(shot("team_again").is(30, 800, kTeamBack)) << "back on the team screen";
    EXPECT_TRUE(shot("home").is(384, 512, kHome));
    EXPECT_TRUE(shot("book").is(384, 140, kBook)) << "the book";
    EXPECT_TRUE(shot("book").shows(57, 568, 169, 680, kNinjaFrame)) << "opened on the ninjas";
    EXPECT_TRUE(shot("equipment").shows(57, 568, 169, 680, kGearFrame)) << "the equipment tab";
    EXPECT_TRUE(shot("gear_dialog").is(384, 300, kGearDialog)) << "the gear dialog";
    EXPECT_TRUE(shot("gear_closed").is(384, 140, kBook)) << "closed";
    EXPECT_TRUE(shot("ninjas").shows(57, 568, 169, 680, kNinjaFrame)) << "the ninja tab again";
    EXPECT_TRUE(shot("ninja_dialog").is(384, 140, kPanel)) << "the ninja dialog";
    EXPECT_TRUE(shot("ninja_closed").is(384, 140, kBook)) << "closed";
}

}  // namespace
