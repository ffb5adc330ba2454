/*
 * Measures work in a forked child, which compares its VmPeak before and after and sends the
 * difference back through a pipe. The parent reads that number, then reaps the child and checks
 * its exit status.
 */
#include "tests/support/PeakMemory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace gxtest {

namespace {

// VmPeak of this process in bytes; a forked child starts with its size at the fork.
long long virtualPeak()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The value is in kB: "2048 kB" parses as 2048, since stoll stops at the blank, and
        // becomes 2097152 bytes.
        if (line.compare(0, 7, "VmPeak:") == 0)
            return std::stoll(line.substr(7)) * 1024;
    }
    return -1;
}

}  // namespace

long long peakAddedMemory(const std::function<void()>& work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // Flushed before the fork, or the child could print its copy of buffered output again.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        close(fds[0]);
        const long long before = virtualPeak();
        work();
        const long long added = before < 0 ? -1 : virtualPeak() - before;
        const bool sent = write(fds[1], &added, sizeof added) == static_cast<ssize_t>(sizeof added);
        // _exit skips the exit handlers and static destructors inherited from the parent.
        _exit(sent ? 0 : 1);
    }
    // With the parent's write end closed, the read below ends even if the child dies without
    // writing.
    close(fds[1]);
    long long added = -1;
    if (read(fds[0], &added, sizeof added) != static_cast<ssize_t>(sizeof added))
        added = -1;
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return added;
}

}  // namespace gxtest
