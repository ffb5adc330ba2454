#include "tests/support/NetworkFixtures.h"

#include <httplib.h>
#include <signal.h>    // Required for: kill()
#include <sys/wait.h>  // Required for: waitpid()
#include <unistd.h>    // Required for: fork(), execl(), pipe()

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// velmora_test_server started on a port of the system's choice.
class TestServerProcess {
public:
    explicit TestServerProcess(const std::string& fixtures)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(VELMORA_TEST_SERVER, VELMORA_TEST_SERVER, "--port", "0", "--fixtures", fixtures.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        if (stream && std::fgets(line, sizeof line, stream))
            m_baseURL = std::string(line, std::string(line).find_last_not_of("\n") + 1);
        if (stream)
            std::fclose(stream);
    }
    ~TestServerProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, &m_status, 0);
        }
    }
    const std::string& baseURL() const { return m_baseURL; }

private:
    pid_t m_pid = -1;
    int m_status = 0;
    std::string m_baseURL;
};

TEST(TestServerTool, ServesTheFixturesOnTheLoopbackWithItsBaseURLFilledIn)
{
    TestServerProcess server(gxtest::networkFixtures());
    ASSERT_EQ(server.baseURL().rfind("http://127.0.0.1:", 0), 0u) << server.baseURL();
    httplib::Client client(server.baseURL());
    const httplib::Result reply = client.Post("/qx_r_serverlist", "Cmd=2&Pt=1&GroupID=0",
                                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_NE(reply->body.find("<domain>" + server.baseURL() + "</domain>"), std::string::npos) << reply->body;
    EXPECT_EQ(reply->body.find("{{base}}"), std::string::npos);

    const httplib::Result missing = client.Post("/no/such/route", "Cmd=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST(TestServerTool, RefusesABadCommandLine)
{
    for (const char* arguments : {"--port 70000", "--colour"}) {
        const std::string command = std::string(VELMORA_TEST_SERVER) + " " + arguments + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << arguments;
        EXPECT_EQ(WEXITSTATUS(status), 2) << arguments;
    }
}

}  // namespace
