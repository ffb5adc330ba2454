// The returning player's walks against the sample world, and the second
// server's new account, each answered without a 404 or a 500. Taps are the
// walks' design points: "BtnLogin" at (364, 498), the bar buttons at y 50
// from x 48 on, the step screen's Next at (640, 100) and its chapter button
// at (128, 100), the first chapter cell at (182, 784), the chapter-complete
// sheet's "Claim" at (384, 326), the server button at (410, 496) and the
// selector's second server at (399, 516); the sheets at the window's centre.
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/SampleWorld.h"
#include "tests/proj.linux/VelmoraProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmoratest::sampleworld;
using velmoratest::Capture;
using velmoratest::RunResult;

// The login screen starts the music. Without a sound card the sound
// libraries' own complaints stay out of the log and the engine says it
// once; with one, it says nothing.
TEST(VelmoraSampleWorldTest, TheSoundLibrariesKeepQuietAndNoDeviceIsOneLine)
{
    gxtest::TempDir dir;
    std::vector<Logged> requests;
    const RunResult run = walk(dir, "wait 65\nidle\nwait 5\nidle\nwait 30\n", &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_GE(countOf(requests, "/qx_r_version"), 1u) << "the login screen came";
    EXPECT_EQ(occurrences(run.output, "ALSA lib"), 0u) << run.output;
    EXPECT_EQ(occurrences(run.output, "AL lib:"), 0u) << run.output;
    const size_t said = occurrences(run.output, "GX: no audio device: sound is off\n");
    EXPECT_LE(said, 1u) << run.output;
    EXPECT_EQ(occurrences(run.output, "audio device"), said) << run.output;
}

TEST(VelmoraSampleWorldTest, TheReturningPlayerWalksTheHubAndTheAdventure)
{
    gxtest::TempDir dir;
    std::string steps = velmoratest::loginSteps() + idleStretches(6) + capture(dir, "home");
    // Every bar button once, home last.
    for (int x : {144, 240, 336, 432, 528, 624, 720, 48})
        steps += "tap " + std::to_string(x) + " 50\nwait 40\nidle\n";
    // The adventure: a normal step, the boss (intro, replay, result sheet, two
    // card boxes), the step that levels up, then chapter 1's award.
    steps += "tap 144 50\n" + idleStretches(2) + capture(dir, "step") +
             "tap 640 152\nwait 30\nidle\nwait 100\nidle\nwait 60\n" +
             "tap 640 152\nwait 1\nidle\nwait 342\ntap 384 512\nwait 40\ntap 384 512\nwait 40\ntap 384 512\nwait 40\n" +
             "tap 640 152\nwait 30\nidle\nwait 100\nidle\n" + capture(dir, "levelup") + "tap 384 512\nwait 20\n" +
             "tap 128 152\nwait 30\nidle\nwait 30\ntap 144 786\nwait 30\nidle\nwait 30\n" + capture(dir, "complete") +
             "tap 384 326\nwait 10\nidle\nwait 30\n" + capture(dir, "award");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;
    expectEveryRequestAnswered(run, requests);
    EXPECT_EQ(countOf(requests, "/qx_w_adventure"), 4u) << "three steps and the award";
    // A log a player can read: no engine debug lines, one line per transfer, no object addresses.
    for (const char* debug : {"InitMenuBtnsView", "SetMessageCount", "guide step", "guide action", "deallocing"})
        EXPECT_EQ(run.output.find(debug), std::string::npos) << debug << " in\n" << run.output;
    std::istringstream lines(run.output);
    size_t transfers = 0;
    const std::regex address("\\b(?=[0-9A-Fa-f]*[A-Fa-f])[0-9A-Fa-f]{12,16}\\b");
    for (std::string line; std::getline(lines, line);) {
        transfers += line.find("Response code: ") != std::string::npos ? 1 : 0;
        if (line.find("completed, url:") != std::string::npos) {
            EXPECT_NE(line.find(", Response code: 200"), std::string::npos) << "the status on the same line: " << line;
        }
    }
    EXPECT_FALSE(std::regex_search(run.output, address)) << "an address in\n" << run.output;
    // The server logs what it received; the game logs what it took back, the last one perhaps
    // still on its way when the run ends.
    EXPECT_LE(transfers, requests.size());
    EXPECT_GE(transfers + 1, requests.size()) << "each request's transfer, one line each";
    EXPECT_EQ(countOf(requests, kNewAccount + "/qx_w_login2"), 0u);
    for (const char* list : {"/qx_r_fightmsg", "/qx_r_friendmsg", "/qx_r_systemmsg"})
        EXPECT_GE(countOf(requests, list), 1u) << list;

    constexpr float kScale = 240.0f / 768;
    const Capture home(dir.file("home.png"), kScale);
    // Three of the five messages are unread: the red badge beside "News", left of its number.
    unsigned char badge[3] = {};
    ASSERT_TRUE(home.at(112, 406, badge));
    EXPECT_TRUE(badge[0] > 150 && badge[1] < 110 && badge[2] < 110)
        << int(badge[0]) << "," << int(badge[1]) << "," << int(badge[2]);
    // A tutorial tip's panel would cover this point of the home screen's background.
    EXPECT_TRUE(home.is(384, 512, kHome)) << "home, and no tutorial tip for a returning player";
    EXPECT_FALSE(Capture(dir.file("step.png"), kScale).is(384, 512, kHome)) << "the step screen";
    EXPECT_TRUE(Capture(dir.file("levelup.png"), kScale).is(224, 640, kSheet)) << "the level-up sheet, left of its rows";
    EXPECT_TRUE(Capture(dir.file("complete.png"), kScale).is(384, 512, kSheet)) << "the chapter-complete sheet";
    EXPECT_FALSE(Capture(dir.file("award.png"), kScale).is(384, 512, kSheet)) << "closed with the award";
}

// The returning player's three unread messages of five: at the debug log
// level the bundle's script says the count it was given, and the badge
// beside "News" shows it.
TEST(VelmoraSampleWorldTest, TheReturningPlayersBadgeReadsThreeUnreadMessages)
{
    gxtest::TempDir dir;
    setenv("VELMORA_LOG", "debug", 1);
    std::vector<Logged> requests;
    const RunResult run = walk(dir, velmoratest::loginSteps() + idleStretches(6) + capture(dir, "home"), &requests);
    unsetenv("VELMORA_LOG");
    ASSERT_EQ(run.status, 0) << run.output;
    expectEveryRequestAnswered(run, requests);
    EXPECT_NE(run.output.find("GX: MenuBtnsView: SetMessageCount(3)\n"), std::string::npos) << run.output;
    unsigned char badge[3] = {};
    ASSERT_TRUE(Capture(dir.file("home.png"), 240.0f / 768).at(112, 406, badge));
    EXPECT_TRUE(badge[0] > 150 && badge[1] < 110 && badge[2] < 110)
        << int(badge[0]) << "," << int(badge[1]) << "," << int(badge[2]);
}

// The new-character screen's third country at (384, 732), its first ninja at
// (184, 532), its enter button at (384, 212); the cover lasts 60 frames.
TEST(VelmoraSampleWorldTest, TheSecondServersNewAccountMakesACharacterAndReachesTheHub)
{
    gxtest::TempDir dir;
    // Past the version check: the selector, its second server, then "BtnLogin".
    const std::string steps = "wait 65\nidle\nwait 5\nidle\nwait 2\ntap 566 312\nwait 60\ntap 564 588\nwait 60\n"
                              "tap 384 432\nwait 2\nidle\nwait 5\nidle\n"
                              "tap 384 732\nwait 2\ntap 184 532\nwait 2\ntap 384 212\nwait 2\nidle\nwait 45\n" +
                              idleStretches(3) + capture(dir, "hub");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("GX: area login: the account has no character on this server yet"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;
    expectEveryRequestAnswered(run, requests);
    for (const char* path : {"/qx_w_login2", "/qx_r_randname", "/qx_w_reg2", "/qx_r_bagage", "/qx_r_adventure"})
        EXPECT_EQ(countOf(requests, kNewAccount + path), 1u) << path;
    EXPECT_EQ(countOf(requests, "/qx_w_login2"), 0u) << "nothing asked of the first server";
    EXPECT_GE(countOf(requests, kNewAccount + "/qx_r_systemmsg"), 1u);

    const Capture hub(dir.file("hub.png"), 240.0f / 768);
    EXPECT_TRUE(hub.is(384, 300, kHome)) << "the level 1 home screen";
    EXPECT_FALSE(hub.brightColumns(100, 668, 530, 570, 180).empty()) << "the tutorial's first tip over it";
    unsigned char badge[3] = {};
    ASSERT_TRUE(hub.at(112, 406, badge));
    EXPECT_FALSE(badge[0] > 150 && badge[1] < 110 && badge[2] < 110) << "a new character has no unread message";
}

// The returning player's store in the sample world, with real taps: the home
// scene's store building at (534, 228); the tabs at y 766 from x 108 every 184 points;
// a row's right-hand button at x 600 (recruit, buy) or its use button at
// x 550, rows at y 592, 432 and 272; the purchase confirmation's buy at
// (484, 382), the buy-or-use dialog's at (264, 292); the pop-ups close on a
// tap at the window's centre.
TEST(VelmoraSampleWorldTest, TheReturningPlayerWalksTheStore)
{
    const unsigned char kShownTab[3] = {240, 170, 70};  // "store_tab_on", its upper half
    gxtest::TempDir dir;
    const std::string steps =
        velmoratest::loginSteps() + idleStretches(6) + capture(dir, "scene") + "tap 534 228\nwait 40\nidle\nwait 30\n" +
        capture(dir, "recruit") +
        "tap 600 592\nwait 2\nidle\nwait 150\n" + capture(dir, "recruited") + "tap 384 512\nwait 40\n" +
        "tap 292 766\nwait 10\n" + capture(dir, "packs") + "tap 600 592\nwait 10\n" + capture(dir, "confirm") +
        "tap 484 382\nwait 2\nidle\nwait 120\n" + capture(dir, "card") + "tap 384 512\nwait 30\n" +
        "tap 476 766\nwait 10\n" + capture(dir, "items") + "tap 550 272\nwait 2\nidle\nwait 30\n" +
        capture(dir, "used") + "tap 660 766\nwait 10\n" + capture(dir, "vip") + "tap 292 766\nwait 10\n" +
        "tap 600 432\nwait 10\n" + capture(dir, "buy_or_use") + "tap 264 292\nwait 2\nidle\nwait 5\nidle\nwait 30\n" +
        capture(dir, "bought");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    expectEveryRequestAnswered(run, requests);
    // From the store's own reads on, in order.
    std::vector<std::string> store;
    bool open = false;
    for (const Logged& request : requests) {
        open = open || request.cmd == "1601";
        if (open && request.path != "/qx_w_report" && request.path != "/qx_r_notice")
            store.push_back(request.path + " " + request.cmd);
    }
    ASSERT_GE(store.size(), 2u) << run.output;
    EXPECT_EQ(store[0], "/qx_r_shoplist 1601");
    EXPECT_EQ(store[1], "/qx_r_mainpage 1301");
    std::vector<std::string> actions(store.begin() + 2, store.end());
    EXPECT_EQ(actions, (std::vector<std::string>{"/qx_w_recruit 1900", "/qx_w_shopbuy 1701", "/qx_w_propuse 1800",
                                                 "/qx_w_shopbuy 1700", "/qx_w_propuse 1800"}))
        << "a free recruit, the ninja pack, an energy pill used, a silver chest bought and used";

    constexpr float kScale = 240.0f / 768;
    EXPECT_TRUE(Capture(dir.file("scene.png"), kScale).is(384, 512, kHome)) << "from the home scene";
    EXPECT_TRUE(Capture(dir.file("recruit.png"), kScale).shows(40, 770, 176, 800, kShownTab)) << "the recruit tab";
    EXPECT_TRUE(Capture(dir.file("packs.png"), kScale).shows(224, 770, 360, 800, kShownTab)) << "the pack tab";
    EXPECT_FALSE(Capture(dir.file("card.png"), kScale).shows(24, 730, 744, 800, kShownTab)) << "the store hidden";
    EXPECT_TRUE(Capture(dir.file("items.png"), kScale).shows(408, 770, 544, 800, kShownTab)) << "the item tab";
    EXPECT_TRUE(Capture(dir.file("vip.png"), kScale).shows(592, 770, 728, 800, kShownTab)) << "the VIP tab";
    EXPECT_TRUE(Capture(dir.file("bought.png"), kScale).shows(224, 770, 360, 800, kShownTab)) << "back on the packs";
    EXPECT_NE(run.output.find("GX: the VIP page shows VIP level "), std::string::npos) << run.output;
}

// The mark, plunder, duel and tower screens from the home screen's buttons
// (Plunder (324, 556), Duel (444, 556), Tower (564, 556)): recipe 1's merge
// (640, 650) and its first chip (80, 562); the first holder's plunder
// button (640, 666), the dialog's fight (564, 276), the result's close
// (604, 732), Back (140, 176); the duel list's More (628, 176) and first
// fight button (640, 641), the buy dialog's close (504, 292), the dialog's close (204, 276); tower 1 (192, 792), Fight (628, 176), round 3
// (624, 290) and the boss's fight (628, 176). Taps at (384, 512) close the
// replay's own result sheet and the reward box and uncover the fight result
// dialog.
TEST(VelmoraSampleWorldTest, TheReturningPlayerPlundersDuelsAndClimbsATower)
{
    gxtest::TempDir dir;
    const std::string replay = "wait 1\nidle\nwait 420\ntap 384 512\nwait 40\ntap 384 512\nwait 40\n";
    std::string steps = velmoratest::loginSteps() + idleStretches(6) +
                        "tap 324 556\nwait 40\nidle\nwait 20\n" + capture(dir, "marks") +
                        "tap 640 650\nwait 2\nidle\nwait 20\n" + capture(dir, "merged") +
                        "tap 80 562\nwait 40\nidle\nwait 20\n" + capture(dir, "holders") +
                        "tap 640 666\nwait 20\n" + capture(dir, "plunder_dialog") +
                        "tap 564 276\n" + replay + capture(dir, "plunder_result") +
                        "tap 604 732\nwait 10\ntap 140 176\nwait 40\nidle\nwait 20\n" + capture(dir, "marks_again") +
                        "tap 48 50\nwait 40\nidle\nwait 20\n" +
                        "tap 444 556\nwait 40\nidle\nwait 20\n" + capture(dir, "duels") +
                        "tap 628 176\nwait 2\nidle\nwait 20\n" + "tap 640 641\nwait 20\n" +
                        "tap 564 276\nwait 20\nidle\n" + capture(dir, "buy_pk") + "tap 504 292\nwait 10\ntap 204 276\nwait 10\n" +
                        "tap 48 50\nwait 40\nidle\nwait 20\n" +
                        "tap 564 556\nwait 40\nidle\nwait 20\n" + "tap 192 792\nwait 5\n" + capture(dir, "towers") +
                        "tap 628 176\nwait 40\nidle\nwait 20\n" + capture(dir, "floor") +
                        "tap 624 290\nwait 40\nidle\nwait 20\n" + capture(dir, "boss") +
                        "tap 628 176\n" + replay + capture(dir, "tower_result");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    expectEveryRequestAnswered(run, requests);
    // The server saw the walk in its order.
    const std::vector<std::pair<std::string, std::string>> order = {
        {"/qx_r_markchip", "1600"}, {"/qx_w_markchip", "2800"}, {"/qx_r_markchip", "1600"}, {"/qx_r_pk", "1700"},
        {"/qx_w_pvp", "2700"},      {"/qx_r_pk", "1701"},       {"/qx_r_pk", "1701"},       {"/qx_r_dup", "7000"},
        {"/qx_w_dup", "3100"}};
    size_t next = 0;
    for (const Logged& request : requests) {
        if (next < order.size() && request.path == order[next].first && request.cmd == order[next].second)
            ++next;
    }
    EXPECT_EQ(next, order.size()) << "the walk's requests, in order, up to " << next;
    EXPECT_EQ(countOf(requests, "/qx_w_pvp"), 1u) << "the duel without PK points sends nothing";

    constexpr float kScale = 240.0f / 768;
    const unsigned char screen[3] = {30, 44, 60};
    const unsigned char panel[3] = {44, 52, 78};
    // Between the bottom buttons every list and the map show the screens' background.
    for (const char* name : {"marks", "holders", "marks_again", "duels", "towers"})
        EXPECT_TRUE(Capture(dir.file(std::string(name) + ".png"), kScale).is(384, 140, screen)) << name;
    EXPECT_TRUE(Capture(dir.file("plunder_dialog.png"), kScale).is(384, 362, panel)) << "the plunder dialog";
    EXPECT_FALSE(Capture(dir.file("marks.png"), kScale).is(384, 512, kHome)) << "away from home";
}

// The country war's rank tab from the home screen's war button (84, 468):
// the frame's rank tab (629, 864), the next player page (629, 740) and the
// country page (384, 740).
TEST(VelmoraSampleWorldTest, TheReturningPlayerPagesTheWarRanking)
{
    gxtest::TempDir dir;
    const std::string steps = velmoratest::loginSteps() + idleStretches(6) + "tap 84 468\nwait 40\nidle\nwait 20\n" +
                              "tap 629 864\nwait 2\nidle\nwait 20\n" + capture(dir, "players") +
                              "tap 629 740\nwait 2\nidle\nwait 20\n" + capture(dir, "next_page") +
                              "tap 384 740\nwait 2\nidle\nwait 20\n" + capture(dir, "countries");
    std::vector<Logged> requests;
    const RunResult run = walk(dir, steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    expectEveryRequestAnswered(run, requests);
    std::vector<std::string> ranks;
    for (const Logged& request : requests) {
        if (request.path == "/qx_r_countryrank")
            ranks.push_back(request.cmd);
    }
    EXPECT_EQ(ranks, (std::vector<std::string>{"4202", "4202", "4200"})) << "the first page, the next, the countries";

    constexpr float kScale = 240.0f / 768;
    for (const char* name : {"players", "next_page", "countries"})
        EXPECT_FALSE(Capture(dir.file(std::string(name) + ".png"), kScale).is(384, 512, kHome)) << name;
}

}  // namespace
