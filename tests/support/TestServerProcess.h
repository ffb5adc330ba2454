#ifndef TESTS_SUPPORT_TESTSERVERPROCESS_H
#define TESTS_SUPPORT_TESTSERVERPROCESS_H

#include <signal.h>    // Required for: kill()
#include <sys/wait.h>  // Required for: waitpid()
#include <unistd.h>    // Required for: fork(), execv(), pipe()

#include <cstdio>
#include <string>
#include <vector>

namespace gxtest {

// The velmora_test_server program started with the arguments (a port of the
// system's choice unless they name one); stopped with SIGTERM when the
// object goes.
class TestServerProcess {
public:
    TestServerProcess(const std::string& program, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), program);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(&argument[0]);
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv(program.c_str(), argv.data());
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
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    TestServerProcess(const TestServerProcess&) = delete;
    TestServerProcess& operator=(const TestServerProcess&) = delete;

    // What the server printed first: its base URL.
    const std::string& baseURL() const { return m_baseURL; }

private:
    pid_t m_pid = -1;
    std::string m_baseURL;
};

}  // namespace gxtest

#endif
