// Walks the country war's war tab with real taps against the standalone
// test server and the sample world, in a running war: home's War button
// (84, 468), the frame's war tab (384, 864); on the tab (the frame's
// content 100 points up) Attack (96, 384), Versus (240, 384), Reborn
// (384, 384), the first merit package (96, 236), the detail buttons
// (488, 508) and (648, 508); the confirmation's OK (254, 382), the pack
// dialog's Get (254, 316), the progress dialog's chest (234, 144) and close
// (534, 144), the detail dialogs' close (384, 144), the war notice's Go
// (384, 382). Taps at (384, 512) close the fight's result and the reward
// pop-ups.
#include "tests/proj.linux/Capture.h"
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TestServerProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmoratest;

// The war clock's red caption at (292, 906), which every dialog and sheet covers or dims.
const unsigned char kWarClock[3] = {170, 70, 60};
// The pack dialog's Get button at (160, 340).
const unsigned char kGet[3] = {210, 130, 40};

// Route lines for the server, in the form FakeGameServer::loadRoutes reads: path, Cmd, reply file,
// then options. Lines with the same path differ by Cmd. Each then= names the file for the next
// request and the last one repeats, so the first warmsg poll gets three new messages, the second
// two and later ones none.
const char kWarRoutes[] =
    "/qx_r_mainpage 1301 home/tour_mainpage.xml\n"
    "/qx_r_war 7200 countrywar/tour_war.xml\n"
    "/qx_r_country 7100 countrywar/mycountry_tour_list.xml\n"
    "/qx_r_warmsg 7700 countrywar/warmsg_3new.xml then=countrywar/warmsg_2new.xml then=countrywar/warmsg_empty.xml\n"
    "/qx_w_war 4102 countrywar/attack.xml\n"
    "/qx_w_war 4101 countrywar/ok.xml\n"
    "/qx_w_war 4100 countrywar/exchange.xml\n"
    "/qx_r_warresult 8100 countrywar/result_won.xml\n"
    "/qx_r_countryrank 4203 countrywar/countryrank_6.xml then=countrywar/countryrank_4.xml\n"
    "/qx_r_countryrank 4201 countrywar/progress_own6.xml then=countrywar/progress_enemy8.xml\n"
    "/qx_r_countryrank 4204 countrywar/progress_own3.xml then=countrywar/progress_enemy4.xml\n"
    "/qx_w_warresult 8200 countrywar/warresult_chest.xml\n";

// One request of the server's log.
struct Logged {
    std::string path;
    std::string body;
    // The value as it stands in the body, without form decoding; a missing field and an empty one
    // both give "". The (^|&) in front keeps a name from matching the tail of a longer one, and
    // the first match wins: in "Cmd=7700&MaxId=12", MaxId gives "12". The name goes into the
    // pattern unescaped, so it must hold no regex characters.
    std::string field(const char* name) const
    {
        std::smatch found;
        const std::regex value(std::string("(^|&)") + name + "=([^&]*)");
        return std::regex_search(body, found, value) ? found[2].str() : "";
    }
};

// Reads the log as pairs of lines, a head line and the body. A request without a body must still
// fill its line, or the later pairs would shift. The path is what follows the head's first space;
// a head without a space is kept whole, since npos + 1 is 0. A last head without a body line is
// dropped.
std::vector<Logged> readLog(const std::string& file)
{
    std::vector<Logged> requests;
    std::istringstream lines(fileText(file));
    std::string head;
    std::string body;
    while (std::getline(lines, head) && std::getline(lines, body))
        requests.push_back({head.substr(head.find(' ') + 1), body});
    return requests;
}

// Runs the steps against the server's routes; the requests it received.
RunResult walkWith(const gxtest::TempDir& dir, const std::vector<std::string>& serving, const std::string& steps,
                   std::vector<Logged>* requests)
{
    const std::string log = dir.file("requests.log");
    // Port 0 leaves the choice of a free port to the server, so its address is known only once it
    // runs.
    std::vector<std::string> arguments = {"--port", "0", "--log", log};
    arguments.insert(arguments.end(), serving.begin(), serving.end());
    RunResult run;
    {
        // The block ends the server object's life before the log is read below.
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER, arguments);
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        run = runVelmora(dir, {"--headless", "--size", "384x512", "--touch-script", velmoratest::script(dir, steps),
                               "--writable", dir.file("writable")});
        // The variable belongs to the whole test process, so it must not outlive this run and
        // reach the next test.
        unsetenv("VELMORA_BASE_URL");
    }
    *requests = readLog(log);
    return run;
}

// The same with the war's routes (and more).
RunResult walk(const gxtest::TempDir& dir, const std::string& moreRoutes, const std::string& steps,
               std::vector<Logged>* requests)
{
    const std::string routes = dir.file("routes.txt");
    // The order matters where a path and Cmd come twice: addRoute lets the later line replace the
    // earlier one. So moreRoutes can override the quiet launch, and the war's lines override both.
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // server opens it.
    std::ofstream(routes) << velmoratest::kQuietLaunchRoutes << moreRoutes << kWarRoutes;
    return walkWith(dir, {"--routes", routes}, steps, requests);
}

// "PATH CMD" of each route of the sample world ("*" for any Cmd).
std::vector<std::pair<std::string, std::string>> worldRoutes()
{
    std::vector<std::pair<std::string, std::string>> routes;
    std::istringstream lines(fileText(VELMORA_SAMPLE_WORLD "/routes.txt"));
    for (std::string line; std::getline(lines, line);) {
        // Without a '#' find gives npos and the whole line is kept.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string path;
        std::string cmd;
        // Blank lines and pure comments yield fewer than two words and are skipped; the reply file
        // and the options are not looked at.
        if (words >> path >> cmd)
            routes.emplace_back(path, cmd);
    }
    return routes;
}

// The steps of the tab's walk from the home screen.
std::string tabSteps(const gxtest::TempDir& dir)
{
    // Every tap depends on the screen the step before it left, so a dialog must be closed before
    // the next button is tapped. Versus and the two detail buttons each bring two countryrank
    // requests, hence their two idles. The last wait of 600 gives the running war time to reload
    // with no dialog open.
    return velmoratest::loginSteps() + "wait 60\nidle\nwait 60\nidle\n" + "tap 84 468\nwait 60\nidle\nwait 20\n" +
           "tap 384 864\nwait 5\nidle\nwait 60\n" + capture(dir, "tab") + "tap 96 384\nwait 1\nidle\nwait 42\n" +
           capture(dir, "replay") + "wait 340\ntap 384 512\nwait 40\nidle\n" + "tap 384 384\nwait 10\n" +
           capture(dir, "reborn") + "tap 254 382\nwait 2\nidle\nwait 20\n" + "tap 96 236\nwait 10\n" +
           capture(dir, "package") + "tap 254 316\nwait 2\nidle\nwait 60\n" + capture(dir, "reward") +
           "tap 384 512\nwait 40\nidle\n" + "tap 240 384\nwait 2\nidle\nwait 5\nidle\nwait 30\n" +
           capture(dir, "versus") + "tap 234 144\nwait 2\nidle\nwait 60\ntap 534 144\nwait 10\n" +
           "tap 488 508\nwait 2\nidle\nwait 5\nidle\nwait 30\n" + capture(dir, "attacks") + "tap 384 144\nwait 10\n" +
           "tap 648 508\nwait 2\nidle\nwait 5\nidle\nwait 30\n" + capture(dir, "defences") + "tap 384 144\nwait 10\n" +
           "wait 600\nidle\n" + capture(dir, "tab_again");
}

// Checks the walk twice: by the requests the server logged, then by the colours of the captured
// screens.
TEST(VelmoraWarWalkTest, TheWarTabAttacksBuysExchangesAndOpensItsDialogs)
{
    gxtest::TempDir dir;
    const std::string steps = tabSteps(dir);
    std::vector<Logged> requests;
    const RunResult run = walk(dir, "", steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;

    // The tab's actions in the walk's order; its 5 s reloads and the
    // ticker's polls run beside them.
    std::vector<std::string> actions;
    std::vector<int> maxIds;
    size_t reloads = 0;
    for (const Logged& request : requests) {
        if (request.path == "/qx_r_warmsg")
            maxIds.push_back(std::atoi(request.field("MaxId").c_str()));
        else if (request.path == "/qx_r_war")
            ++reloads;
        else if (request.path.rfind("/qx_w_war", 0) == 0 || request.path == "/qx_r_countryrank")
            actions.push_back(request.path + " " + request.field("Cmd"));
    }
    // In the walk's order: attack, reborn, merit package, Versus with its two lists, the chest,
    // then two lists for each detail dialog.
    EXPECT_EQ(actions, (std::vector<std::string>{"/qx_w_war 4102", "/qx_w_war 4101", "/qx_w_war 4100",
                                                 "/qx_r_countryrank 4203", "/qx_r_countryrank 4203",
                                                 "/qx_w_warresult 8200", "/qx_r_countryrank 4201",
                                                 "/qx_r_countryrank 4201", "/qx_r_countryrank 4204",
                                                 "/qx_r_countryrank 4204"}))
        << run.output;
    EXPECT_GE(reloads, 5u) << "the running war reloads every 5 s";
    ASSERT_GE(maxIds.size(), 3u) << "the ticker polls every 5 s";
    EXPECT_EQ(maxIds[0], 0);
    // Equal neighbours pass here, because a poll without new messages repeats its id; the next
    // check asks for growth at least once.
    EXPECT_TRUE(std::is_sorted(maxIds.begin(), maxIds.end()));
    EXPECT_GT(maxIds.back(), maxIds.front()) << "the newest message's id goes with each poll";
    // This loop alone would pass with no exchange in the log; the list of actions above already
    // requires one.
    for (const Logged& request : requests) {
        if (request.path == "/qx_w_war" && request.field("Cmd") == "4100") {
            EXPECT_EQ(request.field("PackID"), "2") << "the first merit package";
        }
    }

    // The run's window is 384 wide and the design 768, hence 0.5.
    constexpr float kScale = 0.5f;
    EXPECT_TRUE(Capture(dir.file("tab.png"), kScale).is(292, 806, kWarClock)) << "the war tab";
    for (const char* over : {"replay", "reborn", "reward", "versus", "attacks", "defences"})
        EXPECT_FALSE(Capture(dir.file(std::string(over) + ".png"), kScale).is(292, 806, kWarClock)) << over;
    EXPECT_TRUE(Capture(dir.file("package.png"), kScale).is(160, 340, kGet)) << "the pack dialog";
    // The counter-check: the button's colour is absent without the dialog, so finding it in the
    // package shot means something.
    EXPECT_FALSE(Capture(dir.file("tab.png"), kScale).is(160, 340, kGet));
    EXPECT_TRUE(Capture(dir.file("tab_again.png"), kScale).is(292, 806, kWarClock)) << "back on the tab";
}

TEST(VelmoraWarWalkTest, TheWarBulletinOnHomeLeadsIntoTheWar)
{
    gxtest::TempDir dir;
    // The first bulletin comes 100 s after the hub.
    const std::string steps = velmoratest::loginSteps() + "wait 60\nidle\nwait 60\nidle\nwait 6000\nidle\nwait 40\n" +
                              capture(dir, "notice") + "tap 384 382\nwait 60\nidle\nwait 20\n" + capture(dir, "frame") +
                              "tap 384 864\nwait 5\nidle\nwait 60\n" + capture(dir, "tab");
    std::vector<Logged> requests;
    // The star answers the notice request whatever its Cmd.
    const RunResult run = walk(dir, "/qx_r_notice * countrywar/tour_notices.xml\n", steps, &requests);
    ASSERT_EQ(run.status, 0) << run.output;

    constexpr float kScale = 0.5f;
    EXPECT_FALSE(Capture(dir.file("notice.png"), kScale).is(384, 512, kHome)) << "the war notice over home";
    EXPECT_FALSE(Capture(dir.file("frame.png"), kScale).is(384, 512, kHome)) << "the war's frame";
    EXPECT_TRUE(Capture(dir.file("tab.png"), kScale).is(292, 806, kWarClock)) << "its war tab";
    const auto polls = std::count_if(requests.begin(), requests.end(),
                                     [](const Logged& request) { return request.path == "/qx_r_warmsg"; });
    // Only 65 of wait follow the tap on the tab, about a second, so no second poll can be counted
    // on.
    EXPECT_GE(polls, 1) << "the tab's ticker";
}

TEST(VelmoraWarWalkTest, TheSampleWorldAnswersEveryRequestOfTheWarTab)
{
    gxtest::TempDir dir;
    std::vector<Logged> requests;
    // Goes around walk(), so none of kWarRoutes is served and the sample world has to answer by
    // itself.
    const RunResult run = walkWith(dir, {"--fixtures", VELMORA_SAMPLE_WORLD, "--routes", velmoratest::sampleWorldWithoutNotice(dir)}, tabSteps(dir), &requests);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::pair<std::string, std::string>> routes = worldRoutes();
    size_t war = 0;
    for (const Logged& request : requests) {
        const std::string cmd = request.field("Cmd");
        // The same match as the server's, but stricter for a request without Cmd: here only a "*"
        // route counts, while the server would take the path's first route.
        const bool routed = std::any_of(routes.begin(), routes.end(), [&](const auto& route) {
            return route.first == request.path && (route.second == "*" || route.second == cmd);
        });
        EXPECT_TRUE(routed) << request.path << " Cmd " << cmd;
        war += request.path == "/qx_w_war" || request.path == "/qx_r_countryrank" ? 1 : 0;
    }
    // Nine is three /qx_w_war requests and six /qx_r_countryrank ones; the chest's /qx_w_warresult
    // is not counted.
    EXPECT_GE(war, 9u) << "the attack, the purchases, the package and the dialogs' lists\n" << run.output;
    constexpr float kScale = 0.5f;
    EXPECT_TRUE(Capture(dir.file("tab.png"), kScale).is(292, 806, kWarClock)) << "the sample world's war runs";
}

}  // namespace
