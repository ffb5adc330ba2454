/*
 * Gives each test empty settings files and a way to run the settings code in a child process.
 * Setup points the writable root and XDG_CACHE_HOME at temporary folders and purges what an
 * earlier test left in the shared objects. The child gets its folders as arguments and its output
 * comes back through a pipe, so a test can see what a killed process leaves on disk.
 */
#include "tests/gx/support/userdefault/UserDefaultFixture.h"

#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gxtest {

std::string runProbe(const std::string& writable, const std::string& caches, std::vector<std::string> args,
                     long fileSizeLimit)
{
    std::vector<std::string> all = {USERDEFAULT_PROBE, writable, caches};
    all.insert(all.end(), args.begin(), args.end());
    // Holds pointers into the strings of `all`, so it is filled only after the last insertion,
    // which could move them.
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "failed";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            // The default action, a kill (without a core file).
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent held this end open, the read loop would never see the end of the output.
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    ssize_t n;
    while (pid > 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid)
        return "failed";
    if (WIFSIGNALED(status))
        return "killed";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "failed";
    return output;
}

std::string UserDefaultTest::cachesFolder()
{
    static TempDir caches;
    return caches.path();
}

void UserDefaultTest::SetUp()
{
    m_writable = std::make_unique<TempDir>();
    gx::GXFileUtilsIOS::setWritableRoot(m_writable->path());
    // Set before the shared object is first created, since the legacy path is fixed once per
    // process.
    setenv("XDG_CACHE_HOME", cachesFolder().c_str(), 1);
    std::remove(legacyPath().c_str());
    gx::GXUserDefaultStore::purgeStandardStore();
    gx::GXUserDefault::sharedUserDefault();
}

void UserDefaultTest::TearDown()
{
    // The shared objects go before the folder they work in is removed.
    gx::GXUserDefault::purgeSharedUserDefault();
    gx::GXUserDefaultStore::purgeStandardStore();
    std::remove(legacyPath().c_str());
    m_writable.reset();
}

void UserDefaultTest::writeLegacy(const std::string& xml) const
{
    std::ofstream out(legacyPath(), std::ios::binary);
    out << xml;
}

std::string UserDefaultTest::readLegacy() const
{
    std::ifstream in(legacyPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool UserDefaultTest::legacyExists() const
{
    std::ifstream in(legacyPath());
    return static_cast<bool>(in);
}

}  // namespace gxtest
