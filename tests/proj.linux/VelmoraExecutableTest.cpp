// Runs the game executable the way CI does and checks what it leaves behind.
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/proj.linux/VelmoraProcess.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using velmoratest::RunResult;
using velmoratest::runVelmora;

// A port on 127.0.0.1 that takes connections and never answers: requests
// stay in flight, so no time-out dialog covers the picture.
class SilentPort {
public:
    // Binds to port 0, so the system picks a free port and parallel runs do not collide. After
    // listen the kernel completes connections by itself, with no accept call. If a step fails the
    // URL stays empty, and the test has to check for that.
    SilentPort()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_socket, 16) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        // getsockname has replaced port 0 with the one given, in network byte order, hence ntohs.
        m_url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~SilentPort()
    {
        // The descriptor is still negative when socket() failed, and then there is nothing to
        // close.
        if (m_socket >= 0)
            close(m_socket);
    }
    const std::string& url() const { return m_url; }

private:
    int m_socket = -1;
    std::string m_url;
};

TEST(VelmoraExecutableTest, HeadlessCaptureShowsTheSplashPicture)
{
    gxtest::TempDir dir;
    const std::string capture = dir.file("out.png");
    SilentPort server;
    ASSERT_FALSE(server.url().empty());
    // The game takes its server address from the environment, so this has to be set before the
    // first run.
    setenv("VELMORA_BASE_URL", server.url().c_str(), 1);
    // 120 frames run past the splash's second into the boot scene, which
    // keeps the picture up under its busy overlay while its request waits.
    for (const char* frames : {"30", "120"}) {
        const RunResult run = runVelmora(dir, {"--headless", "--frames", frames, "--capture", capture, "--writable",
                                               dir.file("writable")});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
        // The last argument is true only for the 120-frame run, the one that reaches the boot
        // scene and its overlay.
        velmoratest::expectSplashPicture(capture, std::string("after ") + frames + " frames",
                                         std::string(frames) == "120");
    }
    unsetenv("VELMORA_BASE_URL");
}

// The dump's line for table T holds the rows the table has loaded.
template <typename T>
void expectRowsLine(const DatabaseMgr& tables, const std::string& output)
{
    // The count comes from tables loaded in this process, not from a fixed number, so the test
    // follows changes in the data. It must be above 0, or a table that failed to load on both
    // sides would agree with itself.
    const int rows = tables.GetTable<T>()->GetNumRows();
    EXPECT_GT(rows, 0) << T::kTableName;
    // The ": " before the count and the " rows" after it pin the number: 12 is not found within
    // 112 or 120.
    const std::string line = "table " + std::string(T::kTableName) + ": " + std::to_string(rows) + " rows\n";
    EXPECT_NE(output.find(line), std::string::npos) << line << output;
}

// Checks the dump in two ways: the sizes and paths against fixed text, and the table lines against
// the rows that the same tables hold when this process loads them itself.
TEST(VelmoraExecutableTest, DumpStatePrintsTheStartUpState)
{
    gxtest::TempDir dir;
    const std::string writable = dir.file("writable") + "/";
    // Without a frame count it prints after one frame and ends.
    const RunResult run = runVelmora(dir, {"--headless", "--dump-state", "--writable", dir.file("writable")});
    ASSERT_EQ(run.status, 0) << run.output;
    // Searched for as one block, so the order of the search paths counts as well as their text. It
    // stops at "lua path: " because the entries that follow are checked separately.
    const std::string expected = "design size: 768 x 1024\n"
                                 "visible size: 768 x 1024\n"
                                 "visible origin: 0, 0\n"
                                 "search path: " + writable + "velmora/script/\n"
                                 "search path: " + writable + "velmora/\n"
                                 "search path: \n"
                                 "search path: script/\n"
                                 "search path: " + writable + "velmora_res/script/\n"
                                 "search path: " + writable + "velmora_res/\n"
                                 "lua path: ";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    // The search paths keep their closing slash before "/?.lua", which gives the "//". The newline
    // at the end makes these three the last entries of the Lua path.
    const std::string scripts = ";" + writable + "velmora/script//?.lua;script//?.lua;" + writable +
                                "velmora_res/script//?.lua\n";
    EXPECT_NE(run.output.find(scripts), std::string::npos) << run.output;

    // Every table with the rows a load of the bundle's pack gives.
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BUNDLE_DIR);
    // The order matters: the root is changed first, then the cache is purged, then the tables
    // load, so that no file lookup from before the change is used.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    DatabaseMgr tables;
    tables.LoadClientTables(0);
    tables.LoadClientStringTables(MULTILANG_ZH, 0);
#define GX_EXPECT_ROWS(T) expectRowsLine<T>(tables, run.output);
    // The list hands its table types to the macro one by one, so a table added to the list is
    // checked here with no change to the test.
    GX_TABLE_LIST(GX_EXPECT_ROWS)
#undef GX_EXPECT_ROWS
    gx::GXFileUtilsIOS::setBundleRoot("");
}

// The empty temporary folder serves as the resources, so the picture is missing. The run must
// still end with status 0 and mention the file once only.
TEST(VelmoraExecutableTest, ASplashPictureThatDoesNotLoadIsNamedAndTheRunGoesOn)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "5", "--resources", dir.path(), "--writable",
                                           dir.file("writable")});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string line = "GX: the splash picture splash/splash_01.png did not load; the boot scene follows\n";
    const size_t found = run.output.find(line);
    EXPECT_NE(found, std::string::npos) << run.output;
    // The line itself names the file, so the second search starts behind it: found is where the
    // line begins, and its length is added.
    EXPECT_EQ(run.output.find("splash_01.png", found + line.size()), std::string::npos) << "one line\n" << run.output;
}

// Two runs on one folder: the first while this process holds the lock, which must change nothing,
// the second after the lock is released, which must start and clear the leftover file.
TEST(VelmoraExecutableTest, ASecondGameOnTheSameWritableFolderSaysSoAndTouchesNothing)
{
    gxtest::TempDir dir;
    const std::string writable = dir.file("writable");
    ASSERT_EQ(mkdir(writable.c_str(), 0755), 0);
    // The first game, as far as the lock goes.
    const int held = open((writable + "/.velmora.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, so another open of the same file cannot
    // lock it while this one is held. O_CLOEXEC above keeps the descriptor out of the child, and
    // LOCK_NB makes a taken lock an error instead of a wait.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    // A write of the first game's, half-way through.
    std::ofstream(writable + "/UserDefaults.store.a1B2c3") << "velmora-user-defaults 1\n";
    const RunResult second = runVelmora(dir, {"--headless", "--frames", "5", "--writable", writable});
    EXPECT_EQ(second.status, 1) << second.output;
    // Compared whole, not searched: the refused run may print this line and nothing else.
    EXPECT_EQ(second.output, "GX: the writable folder " + writable + "/ is in use by another game\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writable))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted first; '.' sorts before
    // 'U'. An extra file left by the refused run would show up here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".velmora.lock", "UserDefaults.store.a1B2c3"}));
    // This is the only descriptor for the lock, so closing it releases the lock for the next run.
    close(held);

    // The boot scene reads the settings.
    const RunResult alone = runVelmora(dir, {"--headless", "--frames", "90", "--writable", writable});
    EXPECT_EQ(alone.status, 0) << alone.output;
    struct stat info;
    // stat fails once the file is gone, so a result other than 0 is the wanted one.
    EXPECT_NE(stat((writable + "/UserDefaults.store.a1B2c3").c_str(), &info), 0) << "a leftover, under the lock";
}

// The same legacy file is put in two places. The one in the caches folder must stay as it is byte
// for byte, while the one in the game's own folder must be taken over into the store and
// disappear.
TEST(VelmoraExecutableTest, AGameWithItsOwnWritableFolderLeavesTheCachesLegacyFileAndReadsItsOwn)
{
    gxtest::TempDir dir;
    const std::string legacy =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot><switch_sound>false</switch_sound>"
        "</userDefaultRoot>\n";
    // A legacy file in the caches folder this test process was given, which a run would inherit.
    const char* caches = std::getenv("XDG_CACHE_HOME");
    ASSERT_NE(caches, nullptr) << "every test process has caches of its own";
    const std::string theirs = std::string(caches) + "/UserDefault.xml";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(theirs) << legacy;
    const std::string writable = dir.file("writable");
    ASSERT_EQ(mkdir(writable.c_str(), 0755), 0);
    std::ofstream(writable + "/UserDefault.xml") << legacy;
    // The boot scene reads the sound switches.
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "90", "--writable", writable});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(velmoratest::fileText(theirs), legacy) << "the caches folder's file is untouched";
    // The caches folder is not part of this test's temporary folder, so the file has to be removed
    // by hand or later tests in this process would find it.
    std::remove(theirs.c_str());
    struct stat info;
    EXPECT_NE(stat((writable + "/UserDefault.xml").c_str(), &info), 0) << "its one key moved into the store";
    // The XML's "false" arrives in the store as 0, on a line whose three fields are parted by
    // tabs.
    EXPECT_NE(velmoratest::fileText(writable + "/UserDefaults.store").find("b\tswitch_sound\t0\n"), std::string::npos);
}

// Two settings get values that are easy to find. The output must hold both notification lines and
// the channel, but neither of the values.
TEST(VelmoraExecutableTest, StartUpLogsTheScheduleButNoSecret)
{
    gxtest::TempDir dir;
    setenv("VELMORA_SDK_APP_KEY", "SECRET42", 1);
    setenv("VELMORA_ANALYTICS_KEY", "0123456789abcdef01234567", 1);
    const RunResult run =
        runVelmora(dir, {"--headless", "--frames", "1", "--writable", dir.file("writable")});
    // Unset before the first ASSERT, because a failed one leaves the function and would skip these
    // lines.
    unsetenv("VELMORA_SDK_APP_KEY");
    unsetenv("VELMORA_ANALYTICS_KEY");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("local notification noodlesNotification at "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("local notification countryWarNotification at "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("channel sulvane"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SECRET42"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("0123456789abcdef01234567"), std::string::npos) << run.output;
}

// Sets the variables for the life of the object and restores them after.
class ScopedEnvironment {
public:
    // The names in one list must differ: the destructor restores in the order saved, so a repeated
    // name would end with the first new value instead of the old one.
    explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::string>>& variables)
    {
        for (const auto& variable : variables) {
            const char* old = std::getenv(variable.first.c_str());
            // The old value is copied before setenv runs, since that call may change or free the
            // string getenv returned. wasSet keeps a variable that was set to nothing apart from
            // one that was not set; both are saved with an empty value.
            m_saved.push_back({variable.first, old != nullptr, old ? old : ""});
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
        }
    }
    ~ScopedEnvironment()
    {
        for (const Saved& saved : m_saved) {
            if (saved.wasSet)
                setenv(saved.name.c_str(), saved.value.c_str(), 1);
            else
                unsetenv(saved.name.c_str());
        }
    }

private:
    struct Saved {
        std::string name;
        bool wasSet;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

// Compares the peak memory of a short and a long run. What start-up takes is in both and cancels
// out, so the difference shows what the 4,000 extra frames added.
TEST(VelmoraExecutableTest, AHeadlessRunLeftAloneStaysTheSameSizeFrameAfterFrame)
{
    gxtest::TempDir dir;
#ifdef __SANITIZE_ADDRESS__
    // Freed memory held back for the checks would read as growth.
    const char* options = std::getenv("ASAN_OPTIONS");
    // Options of "a=1" become "a=1:quarantine_size_mb=0"; unset or empty ones give no leading
    // colon. The addition comes last so that it wins over an earlier quarantine size. The object
    // needs a name, since it must live until both runs are over.
    const ScopedEnvironment quarantine(
        {{"ASAN_OPTIONS", (options && *options ? std::string(options) + ":" : std::string()) + "quarantine_size_mb=0"}});
#endif
    constexpr long long kMB = 1 << 20;
    const RunResult shorter = runVelmora(dir, {"--headless", "--frames", "1000", "--writable", dir.file("writable")});
    const RunResult longer = runVelmora(dir, {"--headless", "--frames", "5000", "--writable", dir.file("writable")});
    ASSERT_EQ(shorter.status, 0) << shorter.output;
    ASSERT_EQ(longer.status, 0) << longer.output;
    // A peak of 0 would mean that nothing was measured, and the comparison below would say
    // nothing.
    ASSERT_GT(shorter.peakResidentBytes, 0);
    // 64 MB over 4,000 frames is about 16 KB a frame: a steady leak above that fails, while
    // smaller differences between two runs pass.
    EXPECT_LT(longer.peakResidentBytes - shorter.peakResidentBytes, 64 * kMB)
        << shorter.peakResidentBytes / kMB << " MB after 1,000 frames, " << longer.peakResidentBytes / kMB
        << " MB after 5,000";
#ifndef __SANITIZE_ADDRESS__
    // An upper limit on the whole process makes sense only without AddressSanitizer, whose shadow
    // memory and padding add to the resident size.
    EXPECT_LT(longer.peakResidentBytes, 300 * kMB) << longer.peakResidentBytes / kMB << " MB";
#endif
}

// The key as written and as its four 32-bit parts.
std::vector<std::string> keyForms(const std::string& key)
{
    // Expects 32 hex digits; the parts start at digits 0, 8, 16 and 24. Looking for them as well
    // catches a log that prints the key word by word, where the whole key would never appear in
    // one piece.
    return {key, key.substr(0, 8), key.substr(8, 8), key.substr(16, 8), key.substr(24, 8)};
}

// Runs the game with three sets of settings and searches the output of each run for the values it
// was given. Malformed values are refused, but the game must still end with status 0.
TEST(VelmoraExecutableTest, NoSettingsValueReachesTheLog)
{
    gxtest::TempDir dir;
    const std::string fileKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    const std::string keyFile = dir.file("texture.key");
    // The key is followed by a newline, so the game has to read it from a file that ends as a text
    // editor would leave it.
    std::ofstream(keyFile) << fileKey << "\n";
    const std::string variableKey = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    using Settings = std::vector<std::pair<std::string, std::string>>;
    // Each value is well formed for its setting and found nowhere else; the
    // last run gives malformed values, whose refusal names only the variable.
    const Settings every = {{"VELMORA_TEXTURE_KEY", variableKey},
                            {"VELMORA_SDK_APP_ID", "824613579"},
                            {"VELMORA_SDK_APP_KEY", "KEYMARK3R7Q"},
                            {"VELMORA_SDK_MERCHANT_ID", "9137264850"},
                            {"VELMORA_SDK_SERVER_ID", "4702981"},
                            {"VELMORA_ANALYTICS_KEY", "5f3c9a7e1b2d4f6a8c0e1357"},
                            {"VELMORA_DEVICE_KEY_SALT", "saltmarkerqsaltmarkerqsaltmarkerqsaltmark"},
                            {"VELMORA_CHAT_URL", "https://chat-marker.invalid/room?session=7d1e55"},
                            {"VELMORA_SAVE_KEY", "5a1e5a1e00112233445566778899aabb"},
                            {"VELMORA_SAVE_CHECK_SUFFIX", "SuffixMarker7"},
                            {"VELMORA_SDK_MEMBER_ID", "73914628"},
                            {"VELMORA_SDK_NICK_NAME", "NickMarker"}};
    const Settings malformed = {{"VELMORA_TEXTURE_KEY", "notakeymarker9"},
                                {"VELMORA_DEVICE_KEY_SALT", "SALTMARKER9"},
                                {"VELMORA_CHAT_URL", "http://chat-marker.invalid/room?session=7d1e66"}};
    // A row gives a name for failure messages, the environment of the run, and the secrets that
    // are not simply the value of a setting, such as the parts of a key.
    const struct {
        const char* what;
        Settings settings;
        std::vector<std::string> secrets;
    } runs[] = {
        {"every setting", every, keyForms(variableKey)},
        {"the texture key from a file", {{"VELMORA_TEXTURE_KEY_FILE", keyFile}}, keyForms(fileKey)},
        {"malformed settings", malformed, {}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        std::vector<std::string> secrets = run.secrets;
        // The values of the settings count as secrets too, which is why the malformed row can
        // leave its own list empty. The key file's value is only a path; the key inside it is
        // already in the row's list.
        for (const auto& setting : run.settings) {
            if (setting.first != "VELMORA_TEXTURE_KEY_FILE")
                secrets.push_back(setting.second);
        }
        // Built anew in each round and destroyed at its end, so the settings of one run do not
        // reach the next.
        const ScopedEnvironment environment(run.settings);
        const RunResult result = runVelmora(dir, {"--headless", "--frames", "70", "--writable", dir.file("writable")});
        EXPECT_EQ(result.status, 0) << result.output;
        // Shows that the run got as far as the settings; without it, an empty output would pass
        // the search for secrets below.
        EXPECT_NE(result.output.find("platform SDK configured"), std::string::npos) << result.output;
        for (const std::string& secret : secrets)
            EXPECT_EQ(result.output.find(secret), std::string::npos) << secret << " in\n" << result.output;
    }
}

TEST(VelmoraExecutableTest, DumpStatePrintsOnceAfterTheGivenFrames)
{
    gxtest::TempDir dir;
    const RunResult run =
        runVelmora(dir, {"--headless", "--frames", "90", "--dump-state", "--writable", dir.file("writable")});
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t first = run.output.find("design size: 768 x 1024\n");
    ASSERT_NE(first, std::string::npos) << run.output;
    // Starting one past the first match skips it. Only the label is searched for, so a second dump
    // is caught even if it gave another size.
    EXPECT_EQ(run.output.find("design size:", first + 1), std::string::npos) << "printed once\n" << run.output;
}

TEST(VelmoraExecutableTest, HelpDescribesTheOptionsAndEndsWell)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--help"});
    EXPECT_EQ(run.status, 0) << run.output;
    // rfind from position 0 can match only at the very start, so the usage text must be the first
    // thing printed.
    EXPECT_EQ(run.output.rfind("usage: velmora", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("  --touch-script FILE "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("GX: "), std::string::npos) << "nothing started\n" << run.output;
}

TEST(VelmoraExecutableTest, UnknownOptionIsAnErrorWithAUsageLine)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--bogus"});
    // Status 2 marks a bad command line; the failures at start-up or at the capture in the tests
    // below give 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown option --bogus"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: velmora"), std::string::npos) << run.output;
}

// Unsets an environment variable for the scope.
class ScopedUnset {
public:
    explicit ScopedUnset(const char* name) : m_name(name)
    {
        // The value is copied before unsetenv, after which the pointer may no longer be good. The
        // comma puts both assignments under the one if, so an unset variable leaves m_wasSet
        // false.
        if (const char* value = std::getenv(name))
            m_value = value, m_wasSet = true;
        unsetenv(name);
    }
    ~ScopedUnset()
    {
        // The test may set the variable again within the scope, as it does with DISPLAY, so one
        // that was unset at the start has to be unset again here.
        if (m_wasSet)
            setenv(m_name, m_value.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::string m_value;
    bool m_wasSet = false;
};

// Both display variables are taken away, as either one could give the game a window on a desktop
// machine and the test would then not see the failure.
TEST(VelmoraExecutableTest, WithoutADisplayAWindowedRunSaysSoInOneLineAndFails)
{
    gxtest::TempDir dir;
    ScopedUnset display("DISPLAY");
    ScopedUnset wayland("WAYLAND_DISPLAY");
    // The null case runs with DISPLAY unset, as the guard left it, and the second with DISPLAY set
    // but empty. The null must come first, because the loop does not unset the variable again.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        if (value)
            setenv("DISPLAY", value, 1);
        const RunResult run = runVelmora(dir, {"--writable", dir.file("writable")});
        EXPECT_EQ(run.status, 1) << run.output;
        // One newline in the whole output means one line, so the two searches below must both
        // match within the same message.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
    // Headless needs none.
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "1", "--writable", dir.file("writable")});
    EXPECT_EQ(run.status, 0) << run.output;
}

// The folders in the path are not made beforehand, and the game must report the failed write
// through its status, or a script that waits for the picture would take the run as good.
TEST(VelmoraExecutableTest, CaptureIntoAMissingFolderFails)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "1", "--capture", dir.file("no/such/out.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("GX: cannot write"), std::string::npos) << run.output;
}

// The path is only named here and not created. A folder that exists but is empty is accepted, as
// the test with the missing splash picture shows; one that does not exist ends the run with status
// 1.
TEST(VelmoraExecutableTest, ResourcesMustBeAFolder)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "1", "--resources", dir.file("missing")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("GX: not a folder"), std::string::npos) << run.output;
}

}  // namespace
