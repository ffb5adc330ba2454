// The game against the standalone test server: boot, update, sign-in.
#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using velmoratest::RunResult;
using velmoratest::runVelmora;

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(VelmoraServerRunTest, TheGameFetchesTheListUpdatesItsResourcesAndSignsIn)
{
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0"});
    ASSERT_EQ(server.baseURL().rfind("http://127.0.0.1:", 0), 0u) << server.baseURL();
    setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
    gxtest::TempDir dir;
    // Headless frames run in virtual time, as fast as they can; a loaded
    // machine needs many more of them than 900 for the transfers to arrive.
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "30000", "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"GX: server list: 2 servers", "GX: resource update: version 1.0.1 installed",
                             "GX: area login: signed in", "GX: the player is loaded: the hub opens"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    EXPECT_EQ(fileText(dir.file("writable/update/notice.txt")), "resource update 1.0.1 installed");
    EXPECT_EQ(run.output.find("s-3f9a"), std::string::npos) << "no session in the log";
}

TEST(VelmoraServerRunTest, WithoutAServerTheRequestsWaitForRetryAndTheRunEnds)
{
    setenv("VELMORA_BASE_URL", "http://127.0.0.1:1", 1);
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "900", "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("GX: response failed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("server list:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("area login"), std::string::npos) << run.output;
}

// A touch script: a file of the test's folder.
std::string script(const gxtest::TempDir& dir, const std::string& text)
{
    const std::string path = dir.file("walk.txt");
    std::ofstream(path) << text;
    return path;
}

TEST(VelmoraServerRunTest, ATouchScriptRunsItsStepsAndWaitsForTheTransfersWhenIdle)
{
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0"});
    setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
    gxtest::TempDir dir;
    // Past the splash the boot scene asks for the server list; "idle"
    // waits at least for its reply, and the run ends after the last step.
    const std::string walk = script(dir, "wait 30\ncapture " + dir.file("splash.png") + "\ntap 384 512\nwait 90\n"
                                         "idle\ncapture " + dir.file("boot.png") + "\n");
    const RunResult run = runVelmora(dir, {"--headless", "--touch-script", walk, "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    velmoratest::expectSplashPicture(dir.file("splash.png"), "at frame 30");
    EXPECT_GT(fileText(dir.file("boot.png")).size(), 0u) << "written once idle";
    EXPECT_NE(run.output.find("GX: server list: 2 servers"), std::string::npos) << run.output;
}

TEST(VelmoraServerRunTest, ARouteFixtureFailsItsFirstRequestWhichTheGameSeesAsAFailedTransfer)
{
    gxtest::TempDir dir;
    const std::string routes = dir.file("routes.txt");
    std::ofstream(routes) << "/qx_r_serverlist 2 serverlist.xml fail=1\n";
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--routes", routes});
    setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
    const std::string walk = script(dir, "wait 120\nidle\ncapture " + dir.file("boot.png") + "\n");
    const RunResult run = runVelmora(dir, {"--headless", "--touch-script", walk, "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("GX: response failed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("server list:"), std::string::npos) << run.output;
    velmoratest::expectSplashPicture(dir.file("boot.png"), "waiting for the retry");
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
