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
    // machine needs more of them than 900 for the transfers to arrive.
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "6000", "--writable", dir.file("writable")});
    unsetenv("VELMORA_BASE_URL");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"GX: server list: 2 servers", "GX: resource update: version 1.0.1 installed",
                             "GX: area login: signed in"})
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

}  // namespace
