// The game against the standalone test server, with and without a player.
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <sstream>
#include <string>

namespace {

using namespace velmoratest;

// The requests of a headless run of the touch script's steps against the
// test server with these fixtures.
std::string runAgainst(const std::string& fixtures, const std::string& steps)
{
    gxtest::TempDir dir;
    const std::string log = dir.file("requests.log");
    {
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--fixtures", fixtures, "--log", log});
        EXPECT_EQ(server.baseURL().rfind("http://127.0.0.1:", 0), 0u) << server.baseURL();
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        const RunResult run = runVelmora(
            dir, {"--headless", "--touch-script", script(dir, steps), "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("s-3f9a"), std::string::npos) << "no session in the log";
    }
    return fileText(log);
}

const std::string kReport = "POST /qx_w_report\nCmd=1&u=&c=1&z=0&av=1.0.0&pf=&dev=&ip=&p=&net=&o=\n";
const std::string kList = "POST /qx_r_serverlist\nCmd=2&Pt=1&GroupID=0\n";

// Headless frames run in virtual time, as fast as they can: the run waits
// for each transfer ("idle"), never for a number of frames.
TEST(VelmoraServerRunTest, TheGameReportsFetchesTheListChecksTheVersionAndWaitsInTheUpdateDialog)
{
    gxtest::TempDir fixtures;
    std::filesystem::copy(VELMORA_NETWORK_FIXTURES, fixtures.path(), std::filesystem::copy_options::recursive);
    // A list without a notice page (with one, the boot scene waits for the
    // player to close it).
    std::ofstream(fixtures.file("routes.txt"), std::ios::app) << "/qx_r_serverlist 2 serverlist_plain.xml\n";
    // The splash, the list, the version check the frame after it; then the
    // update dialog waits for the player's confirmation.
    EXPECT_EQ(runAgainst(fixtures.path(), "wait 65\nidle\nwait 5\nidle\nwait 60\nidle\n"),
              kReport + kList + "POST /qx_r_version\nUin=&Session=&Pt=1&ServerID=7&GroupID=0&Cmd=2\n");
}

TEST(VelmoraServerRunTest, WithoutAServerTheRequestsWaitForRetryAndTheRunEnds)
{
    setenv("VELMORA_BASE_URL", "http://127.0.0.1:1", 1);
    gxtest::TempDir dir;
    // The list's request fails once the splash is over, and waits.
    const RunResult run = runVelmora(dir, {"--headless", "--touch-script", script(dir, "wait 65\nidle\nwait 60\nidle\n"),
                                           "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(", response failed, error buffer: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("server list:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("area login"), std::string::npos) << run.output;
}

// Routes without the notice page, which would wait for the player.
std::string plainListRoutes(const gxtest::TempDir& dir)
{
    const std::string routes = dir.file("plain.txt");
    std::ofstream(routes) << "/qx_r_serverlist 2 serverlist_plain.xml\n";
    return routes;
}

TEST(VelmoraServerRunTest, ATouchScriptRunsItsStepsAndWaitsForTheTransfersWhenIdle)
{
    gxtest::TempDir dir;
    const std::string log = dir.file("requests.log");
    {
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER,
                                         {"--port", "0", "--routes", plainListRoutes(dir), "--log", log});
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        // Past the splash the boot scene asks for the server list; "idle"
        // waits at least for its reply (and then for the login scene's
        // version check), and the run ends after the last step.
        const std::string walk = script(dir, "wait 30\ncapture " + dir.file("splash.png") +
                                                 "\ntap 384 512\nwait 90\nidle\nwait 30\nidle\ncapture " +
                                                 dir.file("boot.png") + "\n");
        const RunResult run =
            runVelmora(dir, {"--headless", "--touch-script", walk, "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    velmoratest::expectSplashPicture(dir.file("splash.png"), "at frame 30");
    EXPECT_GT(fileText(dir.file("boot.png")).size(), 0u) << "written once idle";
    EXPECT_EQ(fileText(log), kReport + kList + "POST /qx_r_version\nUin=&Session=&Pt=1&ServerID=7&GroupID=0&Cmd=2\n")
        << "the login scene's version check follows the list";
}

TEST(VelmoraServerRunTest, ARouteFixtureFailsItsFirstRequestWhichTheGameSeesAsAFailedTransfer)
{
    gxtest::TempDir dir;
    const std::string routes = dir.file("routes.txt");
    std::ofstream(routes) << "/qx_r_serverlist 2 serverlist.xml fail=1\n";
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", routes});
    setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
    const std::string walk = script(dir, "wait 120\nidle\nwait 5\ncapture " + dir.file("boot.png") + "\n");
    const RunResult run = runVelmora(dir, {"--headless", "--touch-script", walk, "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(", response failed, error buffer: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("server list:"), std::string::npos) << run.output;
    // The time-out dialog's panel (44, 36, 28) below the window's centre,
    // waiting for the retry under the busy overlay, which leaves 115/255 of it.
    unsigned char rgb[3] = {};
    ASSERT_TRUE(pixelAt(dir.file("boot.png"), 240, 360, rgb));
    EXPECT_NEAR(rgb[0], 20, 2);
    EXPECT_NEAR(rgb[1], 16, 2);
    EXPECT_NEAR(rgb[2], 13, 2);
}

// The walk from the splash to the hub, in design points from the bottom
// left (the sample screens sit around the centre, 384 x 512). Each transfer
// is waited for with "idle"; the frames after it are the game's own steps,
// the same on any machine: the version check the frame after the list, the
// update dialog with it; the confirm starts the package's download, whose
// reports (at most about a hundred, one a frame) follow once it has ended
// and close the dialog. Then the selector's second server, "BtnLogin" once
// to sign in to the platform (one turn) and once for the area login of a
// returning player; then the post-login loader and the hub's first requests.
std::string walkToTheHub(const gxtest::TempDir& dir)
{
    return "wait 65\nidle\nwait 5\nidle\nwait 2\ncapture " + dir.file("dialog.png") +
           "\ntap 254 382\nwait 2\nidle\nwait 150\ntap 566 312\nwait 60\ncapture " + dir.file("selector.png") +
           "\ntap 564 588\nwait 60\ncapture " + dir.file("chosen.png") +
           "\ntap 384 432\nwait 5\nidle\ntap 384 432\nwait 2\nidle\nwait 60\nidle\nwait 60\nidle\nwait 60\nidle\n";
}

TEST(VelmoraServerRunTest, TheWalkFromTheSplashToTheHub)
{
    gxtest::TempDir dir;
    const std::string log = dir.file("requests.log");
    {
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER,
                                         {"--port", "0", "--routes", plainListRoutes(dir), "--log", log});
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        const RunResult run = runVelmora(dir, {"--headless", "--size", "384x512", "--touch-script",
                                               script(dir, walkToTheHub(dir)), "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;
    }
    EXPECT_EQ(fileText(dir.file("writable/update/notice.txt")), "resource update 1.0.1 installed");
    const std::string requests = fileText(log);
    const std::string expected[] = {
        "POST /qx_w_report\n", "POST /qx_r_serverlist\nCmd=2&Pt=1&GroupID=0\n",
        "POST /qx_r_version\nUin=&Session=&Pt=1&ServerID=7&GroupID=0&Cmd=2\n", "GET /cdn/1.0.1_update.zip\n",
        "POST /qx_w_login2\nUin=", "&Pt=1&ServerID=9&GroupID=0&Cmd=2200\n", "POST /qx_r_mainpage\n"};
    size_t at = 0;
    for (const std::string& part : expected) {
        const size_t found = requests.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << " in order in\n" << requests;
        if (found != std::string::npos)
            at = found + part.size();
    }
    // The window shows the design area at half size, from the top left.
    unsigned char rgb[3] = {};
    ASSERT_TRUE(pixelAt(dir.file("dialog.png"), 192, 277, rgb));
    EXPECT_NEAR(rgb[0], 30, 3) << "the update dialog's panel";
    EXPECT_NEAR(rgb[1], 40, 3);
    EXPECT_NEAR(rgb[2], 90, 3);
    ASSERT_TRUE(pixelAt(dir.file("selector.png"), 122, 482, rgb));
    EXPECT_NEAR(rgb[0], 210, 3) << "the selector's enter button, left of its title";
    EXPECT_NEAR(rgb[2], 40, 3);
    ASSERT_TRUE(pixelAt(dir.file("selector.png"), 32, 218, rgb));
    EXPECT_NEAR(rgb[1], 200, 3) << "the first server is new";
    ASSERT_TRUE(pixelAt(dir.file("chosen.png"), 122, 482, rgb));
    EXPECT_LT(rgb[0], 100) << "the selector is closed";
}

TEST(VelmoraServerRunTest, ALevelFivePlayerSeesTheServersBulletinInTheHubOnceForThreeSeconds)
{
    gxtest::TempDir dir;
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", plainListRoutes(dir)});
    setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
    // The hub opens during the walk's last steps; its first bulletin follows
    // 100 s later and its box stays 3 s. Small captures every 1.5 s from the
    // walk's end to over 8 minutes see it.
    constexpr int kEvery = 90;
    constexpr int kCaptures = 340;
    std::string steps = walkToTheHub(dir);
    for (int i = 1; i <= kCaptures; ++i)
        steps += "wait " + std::to_string(kEvery) + "\ncapture " + dir.file("f" + std::to_string(i) + ".png") + "\n";
    const RunResult run = runVelmora(dir, {"--headless", "--size", "120x160", "--touch-script", script(dir, steps),
                                           "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;
    // Design point (200, 920), inside the box's panel for all of its rise.
    std::vector<int> shown;
    for (int i = 1; i <= kCaptures; ++i) {
        unsigned char rgb[3] = {};
        ASSERT_TRUE(pixelAt(dir.file("f" + std::to_string(i) + ".png"), 31, 16, rgb)) << i;
        if (std::abs(rgb[0] - 250) <= 3 && std::abs(rgb[1] - 236) <= 3 && std::abs(rgb[2] - 200) <= 3)
            shown.push_back(i);
    }
    ASSERT_FALSE(shown.empty()) << "no capture shows the bulletin";
    EXPECT_LE(shown.back() - shown.front(), 2) << "one box, for about 3 s";
    const std::string marks = fileText(dir.file("writable/ADMsg.xml"));
    EXPECT_NE(marks.find("<ad id=\"11\" />"), std::string::npos) << "saved for the user\n" << marks;
}

// The paths of the game's requests as its log names them, in order.
std::vector<std::string> loggedPaths(const std::string& output, const std::string& base)
{
    std::vector<std::string> paths;
    const std::string marker = "completed, url:" + base;
    for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
        const size_t start = at + marker.size();
        paths.push_back(output.substr(start, output.find_first_of("?,\n", start) - start));
    }
    return paths;
}

TEST(VelmoraServerRunTest, ANewPlayerCreatesACharacterWatchesTheIntroFilmAndReachesTheHub)
{
    gxtest::TempDir dir;
    const std::string routes = dir.file("routes.txt");
    std::ofstream(routes) << velmoratest::kQuietLaunchRoutes << "/qx_w_login2 2200 login2_noreg.xml\n";
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", routes});
    setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
    // On a 120 x 160 window the design is 768 x 1024, the screen's root at
    // its centre: the third country at (384, 732), the first ninja at
    // (184, 532), the enter button at (384, 212). The intro film lasts 60 frames.
    // The area login's reply opens the new-character screen, which asks for
    // a name.
    std::string steps = velmoratest::loginSteps() + "wait 5\nidle\ncapture " +
                        dir.file("newchar.png") +
                        "\ntap 384 732\nwait 2\ntap 184 532\nwait 2\ntap 384 212\nwait 2\nidle\nwait 5\ncapture " +
                        dir.file("film.png") + "\nwait 40\n";
    constexpr int kLoaderCaptures = 40;
    for (int i = 0; i < kLoaderCaptures; ++i)
        steps += "wait 1\ncapture " + dir.file("loader" + std::to_string(i) + ".png") + "\n";
    steps += "idle\nwait 30\nidle\ncapture " + dir.file("hub.png") + "\n";
    const RunResult run = runVelmora(dir, {"--headless", "--size", "120x160", "--touch-script", script(dir, steps),
                                           "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("GX: area login: the account has no character on this server yet"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("GX: the player is loaded: the hub opens"), std::string::npos) << run.output;

    std::vector<std::string> paths;
    for (const std::string& path : loggedPaths(run.output, server.baseURL())) {
        if (path != "/qx_r_serverlist" && path != "/qx_r_version" && path != "/qx_w_report" && path.rfind("/cdn/", 0) != 0)
            paths.push_back(path);
    }
    // Then the hub: the store's list, the home screen's message lists and its chain (player
    // information, roulette, war).
    const std::vector<std::string> expected = {"/qx_w_login2",    "/qx_r_randname",  "/qx_w_reg2",
                                               "/vq_w_dir",       "/qx_r_mainpage",  "/qx_r_bagage",
                                               "/qx_r_ninjalist", "/qx_r_markchip",  "/qx_r_adventure",
                                               "/qx_r_shoplist",  "/qx_r_fightmsg",  "/qx_r_friendmsg",
                                               "/qx_r_systemmsg", "/qx_r_mainpage",  "/qx_r_wheel",
                                               "/qx_r_war"};
    EXPECT_EQ(paths, expected) << run.output;

    unsigned char rgb[3] = {};
    // The grey face of the enter button, beside its title (no mark lands there).
    ASSERT_TRUE(pixelAt(dir.file("newchar.png"), 48, 129, rgb));
    EXPECT_NEAR(rgb[0], 120, 8);
    EXPECT_NEAR(rgb[2], 130, 8);
    // The film's first card, dark red at its edges.
    ASSERT_TRUE(pixelAt(dir.file("film.png"), 6, 8, rgb));
    EXPECT_NEAR(rgb[0], 150, 14);
    EXPECT_NEAR(rgb[1], 30, 14);
    EXPECT_NEAR(rgb[2], 40, 14);
    // The loader's yellow bar crosses the middle rows.
    int loaderFrames = 0;
    for (int i = 0; i < kLoaderCaptures; ++i) {
        bool bar = false;
        for (int x = 0; x < 120 && !bar; x += 2) {
            ASSERT_TRUE(pixelAt(dir.file("loader" + std::to_string(i) + ".png"), x, 80, rgb)) << i;
            bar = std::abs(rgb[0] - 240) <= 3 && std::abs(rgb[1] - 200) <= 3 && std::abs(rgb[2] - 40) <= 3;
        }
        loaderFrames += bar ? 1 : 0;
    }
    EXPECT_GT(loaderFrames, 0) << "no capture shows the loader";
    EXPECT_GT(fileText(dir.file("hub.png")).size(), 0u);
}

TEST(VelmoraServerRunTest, ABadTouchScriptLineStopsTheGameBeforeItsFirstFrame)
{
    gxtest::TempDir dir;
    const std::string capture = dir.file("never.png");
    const std::string walk = script(dir, "wait 10\n# a comment\ntap 100\ncapture " + capture + "\n");
    const RunResult run = runVelmora(dir, {"--headless", "--touch-script", walk, "--writable", dir.file("writable")});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("walk.txt line 3: tap wants two numbers, X and Y in design points: tap 100"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("surface size"), std::string::npos) << "no view was made\n" << run.output;
    EXPECT_FALSE(std::ifstream(capture).good());

    const RunResult missing =
        runVelmora(dir, {"--headless", "--touch-script", dir.file("none.txt"), "--writable", dir.file("writable")});
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the touch script"), std::string::npos) << missing.output;
}

}  // namespace
