// The sample world that `./dev.sh run` serves (resources/server/): every
// request path the game's sources build has a route on both of its servers,
// and the returning player's launch, hub and adventure walks are answered
// without a 404 or a 500. Taps are the walks' design points: "BtnLogin" at
// (364, 498), the bar buttons at y 50 from x 48 on, the step screen's Next
// at (640, 100) and its chapter button at (128, 100), the first chapter
// cell at (182, 784), the chapter-complete sheet's "Claim" at (384, 326),
// the server button at (410, 496) and the selector's second server at
// (399, 516); the sheets at the window's centre.
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using velmoratest::Capture;
using velmoratest::fileText;
using velmoratest::RunResult;
using velmoratest::runVelmora;

const std::string kWorld = VELMORA_SAMPLE_WORLD;
// Paths of the account side, asked at the base URL whichever server is chosen.
const std::set<std::string> kAccountPaths = {"/qx_r_serverlist", "/qx_r_version", "/qx_w_report", "/vq_w_reg",
                                             "/vq_w_login",      "/vq_w_dir",     "/qx_r_notice"};
// The second server's paths start with this.
const std::string kNewAccount = "/new";

const unsigned char kHome[3] = {40, 60, 40};
const unsigned char kSheet[3] = {90, 70, 50};  // the level-up and chapter-complete sheets
const unsigned char kSheetEdge[3] = {97, 75, 55};  // the level-up sheet left of its rows

struct Route {
    std::string path;
    std::string cmd;
    std::vector<std::string> files;
    std::vector<std::string> options;
};

std::vector<Route> readRoutes()
{
    std::vector<Route> routes;
    std::istringstream lines(fileText(kWorld + "/routes.txt"));
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Route route;
        std::string file;
        if (!(words >> route.path >> route.cmd >> file))
            continue;
        route.files.push_back(file);
        for (std::string word; words >> word;) {
            if (word.rfind("then=", 0) == 0)
                route.files.push_back(word.substr(5));
            else
                route.options.push_back(word);
        }
        routes.push_back(route);
    }
    return routes;
}

bool hasRoute(const std::vector<Route>& routes, const std::string& path, const std::string& cmd)
{
    for (const Route& route : routes) {
        if (route.path == path && (cmd.empty() || route.cmd == "*" || route.cmd == cmd))
            return true;
    }
    return false;
}

// Every "/qx_..." and "/vq_..." literal of the game's sources, and the
// bulletins' path of the bundle's base configuration.
std::set<std::string> requestPathsOfTheSources()
{
    std::set<std::string> paths;
    const std::regex literal("\"(/(qx|vq)_[a-z0-9_]+)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMORA_SOURCE_DIR "/Classes")) {
        if (entry.path().extension() != ".cpp")
            continue;
        const std::string text = fileText(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            paths.insert((*it)[1].str());
    }
    const std::string config = fileText(VELMORA_SOURCE_DIR "/resources/files/baseconfig.json");
    std::smatch notices;
    if (std::regex_search(config, notices, std::regex("\"NoticeListURL\": *\"[a-z]+://[^/\"]+(/[^\"]*)\"")))
        paths.insert(notices[1].str());
    return paths;
}

TEST(VelmoraSampleWorldTest, EveryRequestPathTheGameBuildsHasARouteOnBothServers)
{
    const std::vector<Route> routes = readRoutes();
    ASSERT_GT(routes.size(), 20u);
    const std::set<std::string> paths = requestPathsOfTheSources();
    ASSERT_GT(paths.size(), 20u);
    EXPECT_EQ(paths.count("/qx_w_adventure"), 1u);
    EXPECT_EQ(paths.count("/qx_r_notice"), 1u) << "the bulletins' path";
    for (const std::string& path : paths) {
        EXPECT_TRUE(hasRoute(routes, path, "")) << path;
        if (kAccountPaths.count(path) == 0) {
            EXPECT_TRUE(hasRoute(routes, kNewAccount + path, "")) << kNewAccount + path;
        }
    }
    // Replies the world has, and no failure on purpose.
    for (const Route& route : routes) {
        SCOPED_TRACE(route.path + " " + route.cmd);
        EXPECT_TRUE(route.options.empty()) << route.options.front();
        for (const std::string& file : route.files)
            EXPECT_TRUE(std::filesystem::is_regular_file(kWorld + "/" + file)) << file;
    }
}

// The replies' texts are English, in plain ASCII.
TEST(VelmoraSampleWorldTest, EveryPlayerVisibleTextOfTheRepliesIsEnglish)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kWorld)) {
        if (!entry.is_regular_file())
            continue;
        const std::string text = fileText(entry.path().string());
        for (unsigned char c : text)
            ASSERT_LT(c, 0x80) << entry.path() << " holds a character outside ASCII";
    }
}

// One request of the server's log: the path and its "Cmd".
struct Logged {
    std::string path;
    std::string cmd;
};

std::vector<Logged> readLog(const std::string& file)
{
    std::vector<Logged> requests;
    std::istringstream lines(fileText(file));
    std::string head;
    std::string body;
    const std::regex cmd("(^|&)Cmd=([0-9]+)");
    while (std::getline(lines, head) && std::getline(lines, body)) {
        std::smatch found;
        std::regex_search(body, found, cmd);
        requests.push_back({head.substr(head.find(' ') + 1), found.size() > 2 ? found[2].str() : ""});
    }
    return requests;
}

// Runs the steps against the sample world; the requests it received.
RunResult walk(const gxtest::TempDir& dir, const std::string& steps, std::vector<Logged>* requests)
{
    const std::string log = dir.file("requests.log");
    RunResult run;
    {
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--fixtures", kWorld, "--log", log});
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        run = runVelmora(dir, {"--headless", "--size", "240x320", "--touch-script", velmoratest::script(dir, steps),
                               "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
    }
    *requests = readLog(log);
    return run;
}

// No request went unanswered: each had a route, none failed.
void expectEveryRequestAnswered(const RunResult& run, const std::vector<Logged>& requests)
{
    const std::vector<Route> routes = readRoutes();
    for (const Logged& request : requests)
        EXPECT_TRUE(hasRoute(routes, request.path, request.cmd)) << request.path << " Cmd " << request.cmd;
    EXPECT_EQ(run.output.find("HTTP status"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("response failed"), std::string::npos) << run.output;
}

size_t countOf(const std::vector<Logged>& requests, const std::string& path)
{
    size_t count = 0;
    for (const Logged& request : requests)
        count += request.path == path ? 1 : 0;
    return count;
}

std::string capture(const gxtest::TempDir& dir, const char* name)
{
    return "capture " + dir.file(std::string(name) + ".png") + "\n";
}

std::string idleStretches(int count)
{
    std::string steps;
    for (int i = 0; i < count; ++i)
        steps += "wait 60\nidle\n";
    return steps;
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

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
    EXPECT_EQ(countOf(requests, kNewAccount + "/qx_w_login2"), 0u);

    constexpr float kScale = 240.0f / 768;
    const Capture home(dir.file("home.png"), kScale);
    // A tutorial tip's panel would cover this point of the home screen's background.
    EXPECT_TRUE(home.is(384, 512, kHome)) << "home, and no tutorial tip for a returning player";
    EXPECT_FALSE(Capture(dir.file("step.png"), kScale).is(384, 512, kHome)) << "the step screen";
    EXPECT_TRUE(Capture(dir.file("levelup.png"), kScale).is(224, 640, kSheetEdge)) << "the level-up sheet, left of its rows";
    EXPECT_TRUE(Capture(dir.file("complete.png"), kScale).is(384, 512, kSheet)) << "the chapter-complete sheet";
    EXPECT_FALSE(Capture(dir.file("award.png"), kScale).is(384, 512, kSheet)) << "closed with the award";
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
    const Capture hub(dir.file("hub.png"), 240.0f / 768);
    EXPECT_TRUE(hub.is(384, 300, kHome)) << "the level 1 home screen";
    EXPECT_FALSE(hub.brightColumns(100, 668, 530, 570, 180).empty()) << "the tutorial's first tip over it";
}

}  // namespace
