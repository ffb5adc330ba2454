// The adventure walked with real taps against the standalone test server: a
// level-5 player with 400 of 750 experience opens the step screen on a boss
// step of chapter 3, fights it (intro, replay, result sheet, two card
// boxes), takes a normal step that levels up, goes to the chapter list and
// claims the award of completed chapter 1. Taps and pixels are design points
// of the bundle's files: the hub's round button at (144, 50); the step
// screen's Next at (640, 152), its chapter button at (128, 152); the first
// chapter cell's icon at (143, 786), the fourth's at (143, 556); the
// chapter-complete sheet's "Claim" at (384, 326); the sheets and the fight's
// pictures about the window's centre.
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace velmoratest;

constexpr float kScale = 240.0f / 768;  // the 240 x 320 window
const unsigned char kChapter3[3] = {20, 40, 38};     // the front hill of chapter 3's step picture
const unsigned char kChapter1[3] = {60, 60, 70};     // and of chapter 1
const unsigned char kFrame[3] = {128, 128, 128};     // the intro's lead frames
const unsigned char kCardBar[3] = {153, 153, 153};   // the replay's grey card bars (core_combat_24, lower half)
const unsigned char kVictory[3] = {250, 200, 0};     // "The_victory_01"
const unsigned char kCardStar[3] = {60, 200, 200};   // the card box's attribute mark
const unsigned char kRun[3] = {20, 20, 20};          // "NinjaRunAnim.ccbi"
const unsigned char kSheet[3] = {90, 70, 50};        // the level-up and chapter-complete sheets
const unsigned char kExpReward[3] = {120, 220, 120}; // "experience_17"
const unsigned char kOpenIcon[3] = {216, 75, 75};    // "round_01"'s disc
const unsigned char kLockedIcon[3] = {166, 166, 166}; // "round_04"'s disc (104, 216, 75) in grey
const unsigned char kBlack[3] = {0, 0, 0};

struct Request {
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;  // undecoded, in order

    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto& field : fields)
            all.push_back(field.first);
        return all;
    }
    std::string value(const std::string& name) const
    {
        for (const auto& field : fields) {
            if (field.first == name)
                return field.second;
        }
        return "";
    }
};

// The server's request log: a line with the method and path, then the body.
std::vector<Request> readLog(const std::string& file)
{
    std::vector<Request> requests;
    std::istringstream lines(fileText(file));
    std::string head;
    std::string body;
    while (std::getline(lines, head) && std::getline(lines, body)) {
        Request request;
        request.path = head.substr(head.find(' ') + 1);
        std::istringstream pairs(body);
        for (std::string pair; std::getline(pairs, pair, '&');) {
            const size_t equals = pair.find('=');
            request.fields.emplace_back(pair.substr(0, equals),
                                        equals == std::string::npos ? "" : pair.substr(equals + 1));
        }
        requests.push_back(std::move(request));
    }
    return requests;
}

TEST(VelmoraAdventureWalkTest, ABossStepANormalStepTheChapterListAndAChaptersAward)
{
    gxtest::TempDir dir;
    const std::string routes = dir.file("routes.txt");
    // Each step takes the next reply: the boss, the normal step, the award. The loader and the
    // home screen read the main page, then the level-up sheet reads the level it reached.
    std::ofstream(routes) << velmoratest::kQuietLaunchRoutes
                          << "/qx_r_mainpage 1301 adventure/walk_mainpage.xml then=adventure/walk_mainpage.xml "
                             "then=adventure/walk_mainpage_levelup.xml\n"
                             "/qx_r_adventure 1400 adventure/walk_progress.xml\n"
                             "/qx_w_adventure 2605 adventure/step_boss_cards.xml then=adventure/step_after_boss.xml "
                             "then=adventure/award_2605.xml\n";
    const std::string log = dir.file("requests.log");
    RunResult run;
    {
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", routes, "--log", log});
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        // The fight's intro lasts 0.5 s; the replay waits on its timelines and
        // the result sheet for a tap. A step's run lasts 1.8 s; the level-up
        // sheet closes on a tap once its reload is in.
        const std::string steps =
            velmoratest::loginSteps() + "wait 60\nidle\nwait 60\nidle\n" + capture(dir, "hub") +
            "tap 144 50\nwait 60\nidle\nwait 60\nidle\n" + capture(dir, "step") +
            "tap 640 152\nwait 1\nidle\nwait 2\n" + capture(dir, "intro") + "wait 40\n" + capture(dir, "replay") +
            "wait 300\n" + capture(dir, "result") + "tap 384 512\nwait 40\n" + capture(dir, "card1") +
            "tap 384 512\nwait 40\n" + capture(dir, "card2") + "tap 384 512\nwait 40\n" + capture(dir, "back") +
            "tap 640 152\nwait 30\n" + capture(dir, "run") + "idle\nwait 100\nidle\n" + capture(dir, "levelup") +
            "tap 384 512\nwait 20\n" + capture(dir, "reward") + "tap 128 152\nwait 30\nidle\nwait 30\n" +
            capture(dir, "list") + "tap 144 786\nwait 30\nidle\nwait 30\n" + capture(dir, "complete") +
            "tap 384 326\nwait 10\nidle\nwait 30\n" + capture(dir, "award");
        run = runVelmora(dir, {"--headless", "--size", "240x320", "--touch-script", velmoratest::script(dir, steps),
                               "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
    }
    ASSERT_EQ(run.status, 0) << run.output;

    // From the step screen's progress on: the boss step, the normal step, the
    // level-up sheet's reload, the list's progress, the completed chapter's
    // screen's progress, its award.
    std::vector<Request> adventure;
    for (const Request& request : readLog(log)) {
        if (request.path == "/qx_r_adventure" || request.path == "/qx_w_adventure" || request.path == "/qx_r_mainpage")
            adventure.push_back(request);
    }
    const auto firstStep = std::find_if(adventure.begin(), adventure.end(),
                                        [](const Request& request) { return request.path == "/qx_w_adventure"; });
    ASSERT_NE(firstStep, adventure.end()) << run.output;
    ASSERT_NE(firstStep, adventure.begin());
    std::vector<std::string> paths;
    for (auto it = firstStep - 1; it != adventure.end(); ++it)
        paths.push_back(it->path);
    ASSERT_EQ(paths, (std::vector<std::string>{"/qx_r_adventure", "/qx_w_adventure", "/qx_w_adventure",
                                               "/qx_r_mainpage", "/qx_r_adventure", "/qx_r_adventure",
                                               "/qx_w_adventure"}))
        << run.output;
    EXPECT_EQ((firstStep - 1)->value("Cmd"), "1400");
    EXPECT_EQ((firstStep + 2)->value("Cmd"), "1301");
    const std::vector<std::string> stepFields = {"Cmd",      "Type",     "Uid",     "Session",    "Clinettime",
                                                 "Platform", "Version",  "Pt",      "ServerID",   "GroupID",
                                                 "CurChapter", "CurTime", "CurSubTime"};
    const struct {
        const Request& request;
        const char* chapter;
        const char* round;
        const char* step;
    } steps[] = {{*firstStep, "3", "1", "3"},
                 {*(firstStep + 1), "3", "1", "4"},
                 {adventure.back(), "1", "1000", "1000"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        EXPECT_EQ(step.request.names(), stepFields);
        EXPECT_EQ(step.request.value("Cmd"), "2605");
        EXPECT_EQ(step.request.value("Type"), "1");
        EXPECT_EQ(step.request.value("CurChapter"), step.chapter);
        EXPECT_EQ(step.request.value("CurTime"), step.round);
        EXPECT_EQ(step.request.value("CurSubTime"), step.step);
    }

    EXPECT_GT(fileText(dir.file("hub.png")).size(), 0u);
    const Capture step(dir.file("step.png"), kScale);
    EXPECT_TRUE(step.is(152, 308, kChapter3)) << "the step screen on chapter 3";
    const Capture intro(dir.file("intro.png"), kScale);
    EXPECT_TRUE(intro.shows(130, 440, 290, 590, kFrame)) << "the intro's lead frames";
    EXPECT_TRUE(intro.is(152, 308, kChapter3)) << "over the step screen";
    const Capture replay(dir.file("replay.png"), kScale);
    EXPECT_TRUE(replay.shows(150, 290, 630, 610, kCardBar)) << "the replay's cards";
    EXPECT_TRUE(replay.is(384, 520, kBlack)) << "the replay covers the screen";
    const Capture result(dir.file("result.png"), kScale);
    EXPECT_TRUE(result.shows(340, 640, 430, 740, kVictory)) << "the won result sheet";
    for (const char* name : {"card1", "card2"}) {
        const Capture card(dir.file(std::string(name) + ".png"), kScale);
        EXPECT_TRUE(card.shows(290, 190, 360, 260, kCardStar)) << name << ": a card box";
        EXPECT_FALSE(card.shows(290, 190, 360, 260, kVictory)) << name << ": the result sheet is gone";
    }
    const Capture back(dir.file("back.png"), kScale);
    EXPECT_TRUE(back.is(152, 308, kChapter3)) << "the step screen again";
    EXPECT_FALSE(back.shows(290, 190, 360, 260, kCardStar)) << "both boxes closed";
    const Capture running(dir.file("run.png"), kScale);
    EXPECT_TRUE(running.shows(200, 390, 280, 470, kRun)) << "the run";
    const Capture levelUp(dir.file("levelup.png"), kScale);
    EXPECT_TRUE(levelUp.is(384, 512, kSheet)) << "the level-up sheet";
    const Capture reward(dir.file("reward.png"), kScale);
    EXPECT_TRUE(reward.shows(190, 400, 250, 460, kExpReward)) << "the step's experience reward";
    EXPECT_FALSE(reward.is(384, 560, kSheet)) << "the sheet closed";
    const Capture list(dir.file("list.png"), kScale);
    EXPECT_TRUE(list.is(143, 766, kOpenIcon)) << "chapter 1 is open";
    EXPECT_TRUE(list.is(143, 536, kLockedIcon)) << "chapter 4 is locked, its icon grey";
    const Capture complete(dir.file("complete.png"), kScale);
    EXPECT_TRUE(complete.is(384, 512, kSheet)) << "the chapter-complete sheet";
    EXPECT_TRUE(complete.shows(60, 200, 200, 900, kChapter1)) << "over chapter 1's step screen";
    const Capture award(dir.file("award.png"), kScale);
    EXPECT_FALSE(award.is(384, 512, kSheet)) << "the sheet closed with the award";
    EXPECT_TRUE(award.is(152, 308, kChapter3)) << "the player's current round again";
}

}  // namespace
