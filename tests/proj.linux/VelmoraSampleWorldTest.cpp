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
#include <httplib.h>

#include <algorithm>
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
        // A login starts the world again; nothing fails on purpose.
        for (const std::string& option : route.options)
            EXPECT_TRUE(option == "restart" && route.path.find("/qx_w_login2") != std::string::npos) << option;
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

// The text of every element named `name` in the reply, in order.
std::vector<std::string> texts(const std::string& file, const std::string& name)
{
    std::vector<std::string> found;
    const std::string reply = fileText(kWorld + "/" + file);
    const std::regex element("<" + name + ">([^<]*)</" + name + ">");
    for (std::sregex_iterator it(reply.begin(), reply.end(), element), end; it != end; ++it)
        found.push_back((*it)[1].str());
    return found;
}

std::vector<std::string> attributes(const std::string& file, const std::string& name)
{
    std::vector<std::string> found;
    const std::string reply = fileText(kWorld + "/" + file);
    const std::regex attribute("\\b" + name + "=\"([^\"]*)\"");
    for (std::sregex_iterator it(reply.begin(), reply.end(), attribute), end; it != end; ++it)
        found.push_back((*it)[1].str());
    return found;
}

int sum(const std::vector<std::string>& values)
{
    int total = 0;
    for (const std::string& value : values)
        total += std::atoi(value.c_str());
    return total;
}

// The ids of a sample table's rows.
std::set<std::string> tableIds(const std::string& table)
{
    std::set<std::string> ids;
    std::istringstream lines(fileText(VELMORA_SOURCE_DIR "/resources/tables/" + table + ".table"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string row;
        std::string id;
        if (words >> row >> id && row == "row")
            ids.insert(id);
    }
    return ids;
}

// The files of a route, in the order its requests get them.
std::vector<std::string> filesOf(const std::string& path, const std::string& cmd)
{
    for (const Route& route : readRoutes()) {
        if (route.path == path && route.cmd == cmd)
            return route.files;
    }
    return {};
}

// Each reward sheet shows something a player can read: a card of the sample
// tables (cards need a drop id) or one of their consumables.
TEST(VelmoraSampleWorldTest, TheRewardRepliesCarryCardsOrItemsOfTheSampleTables)
{
    const std::set<std::string> ninjas = tableIds("ninjainfo");
    const std::set<std::string> gear = tableIds("equipmentinfo");
    const std::set<std::string> items = tableIds("consumeinfo");
    for (const char* file : {"sportpack.xml", "war_exchange.xml", "country_pack.xml", "invitecode.xml",
                             "award_chapter1.xml"}) {
        SCOPED_TRACE(file);
        const std::string reply = fileText(kWorld + "/" + file);
        size_t shown = 0;
        const std::regex card("<card><id>([0-9]+)</id><type>([0-9]+)</type>");
        for (std::sregex_iterator it(reply.begin(), reply.end(), card), end; it != end; ++it) {
            const std::string id = (*it)[1].str();
            const std::string type = (*it)[2].str();
            EXPECT_TRUE(type == "1" ? ninjas.count(id) : type == "2" ? gear.count(id) : false) << type << " " << id;
            ++shown;
        }
        if (shown > 0) {
            ASSERT_EQ(attributes(file, "dropid").size(), 1u);
            EXPECT_NE(attributes(file, "dropid")[0], "0") << "cards of drop 0 are not read";
        }
        const std::regex prop("<prop><id>([0-9]+)</id><num>([0-9]+)</num></prop>");
        for (std::sregex_iterator it(reply.begin(), reply.end(), prop), end; it != end; ++it) {
            EXPECT_EQ(items.count((*it)[1].str()), 1u) << (*it)[1].str();
            EXPECT_GT(std::atoi((*it)[2].str().c_str()), 0);
            ++shown;
        }
        EXPECT_GT(shown, 0u) << "nothing for the sheet to show";
    }
}

TEST(VelmoraSampleWorldTest, TheWorldAgreesWithItself)
{
    // One country for the player: the profile's, the war's, the declaration's, the messages'.
    const std::vector<std::string> countries = texts("mainpage.xml", "country");
    ASSERT_EQ(countries.size(), 1u);
    const std::string mine = countries[0];
    EXPECT_EQ(texts("mainpage_later.xml", "country"), countries);
    EXPECT_EQ(attributes("war.xml", "myCountryID"), countries);
    ASSERT_EQ(attributes("war.xml", "oppeCountryID").size(), 1u);
    const std::string enemy = attributes("war.xml", "oppeCountryID")[0];
    EXPECT_NE(enemy, mine);
    EXPECT_EQ(texts("country.xml", "to"), countries) << "the declaration is on the player's country";
    for (const char* file : {"warmsg.xml", "warmsg_later.xml"}) {
        const std::vector<std::string> from = texts(file, "fromcountry");
        const std::vector<std::string> to = texts(file, "tocountry");
        ASSERT_EQ(from.size(), to.size()) << file;
        for (size_t i = 0; i < from.size(); ++i) {
            EXPECT_TRUE((from[i] == mine && to[i] == enemy) || (from[i] == enemy && to[i] == mine))
                << file << " message " << i + 1 << ": " << from[i] << " against " << to[i];
        }
    }
    // The profile's ranges are the team's rows summed.
    EXPECT_EQ(sum(texts("mainpage.xml", "attactlow")), sum(texts("ninjalist.xml", "attacklow")));
    EXPECT_EQ(sum(texts("mainpage.xml", "attacthigh")), sum(texts("ninjalist.xml", "attackhigh")));
    EXPECT_EQ(sum(texts("mainpage.xml", "defenselow")), sum(texts("ninjalist.xml", "defenselow")));
    EXPECT_EQ(sum(texts("mainpage.xml", "defensehigh")), sum(texts("ninjalist.xml", "defensehigh")));
    EXPECT_GT(sum(texts("mainpage.xml", "attactlow")), 0);
    // The hand-in moves what the player carries into the country's treasury.
    const std::vector<std::string> bank = filesOf("/qx_r_tear", "10000");
    ASSERT_EQ(bank.size(), 2u);
    EXPECT_EQ(sum(texts(bank[1], "count")), sum(texts(bank[0], "count")) + sum(attributes(bank[0], "num")));
    EXPECT_GT(sum(attributes("tear_handin.xml", "coin")), 0);
    // Each side of a war dialog has its own players and its own kills.
    for (const char* cmd : {"4201", "4203", "4204"}) {
        SCOPED_TRACE(cmd);
        const std::vector<std::string> files = filesOf("/qx_r_countryrank", cmd);
        ASSERT_GE(files.size(), 2u) << "the own side first, then the enemy's";
        const std::vector<std::string> ours = texts(files[0], "nick");
        const std::vector<std::string> theirs = texts(files[1], "nick");
        ASSERT_FALSE(ours.empty());
        for (const std::string& nick : theirs)
            EXPECT_EQ(std::count(ours.begin(), ours.end(), nick), 0) << nick << " fights on both sides";
        EXPECT_NE(texts(files[0], "realval"), texts(files[1], "realval"));
        for (size_t i = 2; i < files.size(); ++i)
            EXPECT_EQ(files[i], files[i % 2]) << "the sides take turns";
    }
    // Every duel opponent's level has stakes in the duel table.
    const std::set<std::string> levels = tableIds("duelinfo");
    for (const char* file : {"duel.xml", "duel_next.xml"}) {
        for (const std::string& level : texts(file, "level"))
            EXPECT_EQ(levels.count(level), 1u) << file << ": level " << level;
    }
}

// A second login against a server still running meets the same player as
// the first, not the later reads' profile without level and currencies.
TEST(VelmoraSampleWorldTest, ASecondLoginMeetsTheSamePlayer)
{
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--fixtures", kWorld});
    httplib::Client client(server.baseURL());
    auto post = [&](const char* path, const char* cmd) {
        const httplib::Result reply =
            client.Post(path, std::string("Cmd=") + cmd, "application/x-www-form-urlencoded");
        return reply && reply->status == 200 ? reply->body : std::string("no reply");
    };
    for (int login = 1; login <= 2; ++login) {
        SCOPED_TRACE(login);
        EXPECT_NE(post("/qx_w_login2", "2200").find("<login_info>"), std::string::npos);
        const std::string loaded = post("/qx_r_mainpage", "1301");
        EXPECT_NE(loaded.find("<level>30</level>"), std::string::npos) << loaded;
        EXPECT_NE(loaded.find("<coin>"), std::string::npos) << loaded;
        const std::string later = post("/qx_r_mainpage", "1301");
        EXPECT_EQ(later.find("<level>"), std::string::npos) << "a later read keeps what play made\n" << later;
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
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--fixtures", kWorld, "--routes", velmoratest::sampleWorldWithoutNotice(dir), "--log", log});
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
    EXPECT_TRUE(Capture(dir.file("levelup.png"), kScale).is(224, 640, kSheetEdge)) << "the level-up sheet, left of its rows";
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

}  // namespace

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
