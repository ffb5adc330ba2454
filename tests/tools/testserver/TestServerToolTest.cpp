/*
 * Runs the test server as a separate process and talks to it over HTTP, checking statuses and
 * bodies. Some tests use the fixtures as they are; others write a small routes file and pass it
 * with --routes to make a route fail, change its reply, stall or start again. The server counts
 * requests per route, so the order and number of requests in a test are part of what it checks.
 * Each test starts its own server and takes the address from baseURL(). The last test runs the
 * program through the shell instead, since it is after the exit code.
 */
#include "tests/support/NetworkFixtures.h"
#include "tests/support/TestServerProcess.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <sys/wait.h>  // Required for: WIFEXITED()

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Fixes the arguments that the plain tests share. Port 0 asks the system for a free port, so tests
// running side by side do not collide and the address is known only from baseURL(). Tests that
// need --routes use the gxtest class directly.
class TestServerProcess : public gxtest::TestServerProcess {
public:
    explicit TestServerProcess(const std::string& fixtures)
        : gxtest::TestServerProcess(VELMORA_TEST_SERVER, {"--port", "0", "--fixtures", fixtures})
    {
    }
};

TEST(TestServerTool, ServesTheFixturesOnTheLoopbackWithItsBaseURLFilledIn)
{
    TestServerProcess server(gxtest::networkFixtures());
    ASSERT_EQ(server.baseURL().rfind("http://127.0.0.1:", 0), 0u) << server.baseURL();
    httplib::Client client(server.baseURL());
    const httplib::Result reply = client.Post("/qx_r_serverlist", "Cmd=2&Pt=1&GroupID=0",
                                              "application/x-www-form-urlencoded");
    // A Result is false when no HTTP reply came back, and reading through it would then be
    // invalid, so this check stops the test first.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // The fixture holds a {{base}} placeholder, which the server must replace with its own address
    // because the port differs from run to run.
    EXPECT_NE(reply->body.find("<domain>" + server.baseURL() + "</domain>"), std::string::npos) << reply->body;
    EXPECT_EQ(reply->body.find("{{base}}"), std::string::npos);

    const httplib::Result missing = client.Post("/no/such/route", "Cmd=1", "application/x-www-form-urlencoded");
    // An unknown route still gets a proper reply, so the Result is true and the status carries the
    // refusal.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST(TestServerTool, ServesTheBuiltPackagesAndFillsTheirDigestInTheVersionReply)
{
    TestServerProcess server(gxtest::networkFixtures());
    httplib::Client client(server.baseURL());
    const httplib::Result package = client.Get("/cdn/1.0.1_update.zip");
    ASSERT_TRUE(package);
    EXPECT_EQ(package->status, 200);
    ASSERT_GT(package->body.size(), 4u);
    EXPECT_EQ(package->body.compare(0, 4, "PK\x03\x04"), 0) << "a zip file";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The digest is computed here from the bytes received, so the test ties the version reply to
    // the package really served instead of to a fixed value.
    ASSERT_EQ(EVP_Digest(package->body.data(), package->body.size(), digest, &length, EVP_md5(), nullptr), 1);
    char hex[2 * EVP_MAX_MD_SIZE + 1] = {};
    // Each step writes two digits and a terminator at 2 * i, and the next step overwrites that
    // terminator. An MD5 digest has 16 bytes, which gives 32 digits.
    for (unsigned int i = 0; i < length; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);

    const httplib::Result version = client.Post("/qx_r_version", "Cmd=2", "application/x-www-form-urlencoded");
    ASSERT_TRUE(version);
    EXPECT_NE(version->body.find(std::string("md5=\"") + hex + "\""), std::string::npos) << version->body;
    EXPECT_NE(version->body.find("name=\"1.0.1_update.zip\""), std::string::npos);
    EXPECT_NE(version->body.find("<cdn>" + server.baseURL() + "/cdn/</cdn>"), std::string::npos);

    // A name that does not exist, an encoded path that decodes to ../routers.txt, and the bare
    // folder must all give 404.
    for (const char* path : {"/cdn/missing.zip", "/cdn/..%2Frouters.txt", "/cdn/"}) {
        const httplib::Result missing = client.Get(path);
        ASSERT_TRUE(missing) << path;
        EXPECT_EQ(missing->status, 404) << path;
    }
}

// Writes a routes file into the tests' temporary folder; its path.
std::string writeRoutes(const char* name, const char* lines)
{
    // The callers pass different names, so their files do not overwrite one another in the shared
    // folder. The stream closes within its statement, so the file is complete before a server is
    // started on it.
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << lines;
    return path;
}

TEST(TestServerTool, ARoutesFileCanFailTheNthRequestOfARoute)
{
    const std::string routes =
        writeRoutes("velmora_fail_routes.txt",
                    "# the second main page fails\n/qx_r_mainpage 1301 mainpage.xml fail=2\n");
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER,
                                     {"--port", "0", "--fixtures", gxtest::networkFixtures(), "--routes", routes});
    httplib::Client client(server.baseURL());
    // fail=2 touches the second request alone: the first, third and fourth are answered normally.
    const int expected[] = {200, 500, 200, 200};
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i) {
        const httplib::Result reply = client.Post("/qx_r_mainpage", "Cmd=1301", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply) << "request " << i + 1;
        EXPECT_EQ(reply->status, expected[i]) << "request " << i + 1;
        // A reply must be empty exactly when it is the failed one.
        EXPECT_EQ(reply->body.empty(), expected[i] == 500) << "request " << i + 1;
    }
    // The routes file does not mention this route, yet it is served, so such a file adds to the
    // usual routes rather than replacing them.
    const httplib::Result other = client.Post("/qx_r_bagage", "Cmd=1300", "application/x-www-form-urlencoded");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200) << "other routes count apart";
    std::remove(routes.c_str());
}

TEST(TestServerTool, LaterRequestsOfARouteTakeItsNextFilesAndTheLastRepeats)
{
    // Requests take mainpage.xml, then the - entry, which is an empty body with status 200, then
    // adventure.xml. Requests four and five get adventure.xml again.
    const std::string routes =
        writeRoutes("velmora_then_routes.txt", "/qx_r_mainpage 1301 mainpage.xml then=- then=adventure.xml\n");
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER,
                                     {"--port", "0", "--fixtures", gxtest::networkFixtures(), "--routes", routes});
    httplib::Client client(server.baseURL());
    std::vector<std::string> bodies;
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) {
        const httplib::Result reply = client.Post("/qx_r_mainpage", "Cmd=1301", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply) << "request " << i + 1;
        statuses.push_back(reply->status);
        bodies.push_back(reply->body);
    }
    std::remove(routes.c_str());
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 200, 200}));
    EXPECT_NE(bodies[0].find("<VELMORA"), std::string::npos);
    EXPECT_TRUE(bodies[1].empty()) << bodies[1];
    EXPECT_NE(bodies[2].find("<chaplist/>"), std::string::npos) << bodies[2];
    EXPECT_EQ(bodies[3], bodies[2]) << "the last file repeats";
    EXPECT_EQ(bodies[4], bodies[2]);
    EXPECT_NE(bodies[0], bodies[2]);
}

TEST(TestServerTool, ARoutesLineUnderTheContentFolderStallsThatPackageHalfway)
{
    const std::string routes = writeRoutes("velmora_stall_routes.txt", "/cdn/1.0.1_update.zip * - fault=stall\n");
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER,
                                     {"--port", "0", "--fixtures", gxtest::networkFixtures(), "--routes", routes});
    // The file goes as soon as the server object is built, so this test relies on the server
    // having read it while starting.
    std::remove(routes.c_str());
    httplib::Client client(server.baseURL());
    // The stalled body would otherwise hold the test for the library's longer default timeout. One
    // second without data ends the read.
    client.set_read_timeout(1, 0);
    std::string received;
    // The receiver collects the data as it arrives, because the failed Result offers no body to
    // look at afterwards. Returning true asks for more.
    const httplib::Result stalled = client.Get("/cdn/1.0.1_update.zip", [&](const char* data, size_t length) {
        received.append(data, length);
        return true;
    });
    EXPECT_FALSE(stalled) << "the body never ends";
    ASSERT_GT(received.size(), 4u) << "half of it arrives";
    EXPECT_EQ(received.compare(0, 4, "PK\x03\x04"), 0);

    // A second client opens its own connection, so this request does not depend on the stalled
    // one.
    httplib::Client other(server.baseURL());
    const httplib::Result version = other.Post("/qx_r_version", "Cmd=2", "application/x-www-form-urlencoded");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200) << "the replies are served as before";
}

TEST(TestServerTool, ARestartingRouteStartsEveryRoutesFilesAgain)
{
    // The restart word stands on the login route, but its effect is on the main page route, whose
    // count goes back to the first file.
    const std::string routes = writeRoutes("velmora_restart_routes.txt",
                                           "/qx_w_login2 2200 login2.xml restart\n"
                                           "/qx_r_mainpage 1301 mainpage.xml then=adventure.xml\n");
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER,
                                     {"--port", "0", "--fixtures", gxtest::networkFixtures(), "--routes", routes});
    httplib::Client client(server.baseURL());
    auto mainPage = [&] {
        const httplib::Result reply = client.Post("/qx_r_mainpage", "Cmd=1301", "application/x-www-form-urlencoded");
        // A fixed text stands in for a missing reply, so the lambda never reads through an empty
        // Result. If both first reads failed, the texts would be equal and the check that they
        // differ would report it.
        return reply ? reply->body : std::string("no reply");
    };
    auto login = [&] {
        const httplib::Result reply = client.Post("/qx_w_login2", "Cmd=2200", "application/x-www-form-urlencoded");
        return reply ? reply->status : 0;
    };
    ASSERT_EQ(login(), 200);
    const std::string first = mainPage();
    const std::string later = mainPage();
    EXPECT_NE(first, later) << "the second read takes the next file";
    ASSERT_EQ(login(), 200);
    // The order is login, first file, next file, login, first file, next file. Without the reset
    // this read would repeat adventure.xml.
    EXPECT_EQ(mainPage(), first) << "a new login meets the first file again";
    EXPECT_EQ(mainPage(), later);
    std::remove(routes.c_str());
}

TEST(TestServerTool, RefusesABadCommandLine)
{
    // 70000 is above the largest port, 65535. The second case is an unknown option, the third a
    // routes file that cannot be read.
    for (const char* arguments : {"--port 70000", "--colour", "--port 0 --routes /nonexistent/routes.txt"}) {
        const std::string command = std::string(VELMORA_TEST_SERVER) + " " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so the test first makes sure that
        // the process ended by itself. The exact code 2 also tells a refusal from a program the
        // shell could not find, which gives 127.
        ASSERT_TRUE(WIFEXITED(status)) << arguments;
        EXPECT_EQ(WEXITSTATUS(status), 2) << arguments;
    }
}

}  // namespace
