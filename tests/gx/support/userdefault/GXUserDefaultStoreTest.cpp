#include "gx/platform/linux/GXUserDefaultStore.h"
#include "tests/gx/support/userdefault/UserDefaultFixture.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

using gx::GXUserDefaultStore;

namespace gxtest {
namespace {

// Runs the probe program with the test's folders; its output, or "failed".
std::string runProbe(const std::string& writable, const std::string& caches, std::vector<std::string> args)
{
    std::vector<std::string> all = {USERDEFAULT_PROBE, writable, caches};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "failed";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "failed";
    return output;
}

class UserDefaultStoreTest : public UserDefaultTest {};

TEST_F(UserDefaultStoreTest, SettingsSurviveAnotherProcessWithAndWithoutFlush)
{
    struct Case {
        const char* type;
        const char* key;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"bool", "switch_sound", "false", "false\n"},
        {"int", "level", "-42", "-42\n"},
        {"float", "volume", "0.3", "0.300000012\n"},
        {"double", "ratio", "0.1", "0.10000000000000001\n"},
        {"string", "userlocal", "{\"servers\":[1, 2]}\ttab", "[{\"servers\":[1, 2]}\ttab]\n"},
    };
    for (const char* flush : {"", "flush"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.type) + (flush[0] ? " flushed" : " not flushed"));
            std::vector<std::string> set = {"set", c.key, c.type, c.value};
            if (flush[0])
                set.push_back(flush);
            ASSERT_EQ(runProbe(m_writable->path(), cachesFolder(), set), "");
            EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", c.key, c.type}), c.expected);
        }
    }
}

TEST_F(UserDefaultStoreTest, EveryChangeReachesTheFile)
{
    GXUserDefaultStore writer(m_writable->file("prefs"));
    writer.setObject("a", GXUserDefaultStore::Value::ofInteger(1));
    writer.setObject("line\nbreak", GXUserDefaultStore::Value::ofString("back\\slash\r"));
    GXUserDefaultStore reader(m_writable->file("prefs"));
    ASSERT_TRUE(reader.objectForKey("a"));
    EXPECT_EQ(reader.objectForKey("a")->type, GXUserDefaultStore::Value::kInteger);
    ASSERT_TRUE(reader.objectForKey("line\nbreak"));
    EXPECT_EQ(reader.objectForKey("line\nbreak")->text, "back\\slash\r");
}

TEST_F(UserDefaultStoreTest, DamagedFileStartsEmptyAndIsReplaced)
{
    // Booleans and integers beyond 32 bits cannot have been written by the store.
    for (const char* damaged :
         {"garbage\n", "velmora-user-defaults 1\nx\tkey\t1\n", "velmora-user-defaults 1\ni\tkey\t12z\n",
          "velmora-user-defaults 1\ni\tkey\t2147483648\n", "velmora-user-defaults 1\ni\tkey\t-2147483649\n",
          "velmora-user-defaults 1\ni\tkey\t99999999999999999999\n", "velmora-user-defaults 1\nb\tkey\t4294967297\n"}) {
        SCOPED_TRACE(damaged);
        {
            std::ofstream out(m_writable->file("prefs"), std::ios::binary);
            out << damaged;
        }
        GXUserDefaultStore store(m_writable->file("prefs"));
        EXPECT_FALSE(store.objectForKey("key"));
        EXPECT_TRUE(store.setObject("key", GXUserDefaultStore::Value::ofBool(true)));
        EXPECT_TRUE(GXUserDefaultStore(m_writable->file("prefs")).objectForKey("key")->boolValue());
    }
}

TEST_F(UserDefaultStoreTest, ExtremeNumbersReadBackAsStored)
{
    {
        GXUserDefaultStore writer(m_writable->file("prefs"));
        writer.setObject("lowest", GXUserDefaultStore::Value::ofInteger(-2147483647 - 1));
        writer.setObject("highest", GXUserDefaultStore::Value::ofInteger(2147483647));
        writer.setObject("widest", GXUserDefaultStore::Value::ofFloat(3.40282347e+38f));
    }
    GXUserDefaultStore reader(m_writable->file("prefs"));
    ASSERT_TRUE(reader.objectForKey("lowest"));
    EXPECT_EQ(reader.objectForKey("lowest")->intValue(), -2147483647 - 1);
    ASSERT_TRUE(reader.objectForKey("highest"));
    EXPECT_EQ(reader.objectForKey("highest")->intValue(), 2147483647);
    ASSERT_TRUE(reader.objectForKey("widest"));
    EXPECT_EQ(reader.objectForKey("widest")->floatValue(), 3.40282347e+38f);
}

TEST_F(UserDefaultStoreTest, FloatsReadFromTheFileAreFloats)
{
    {
        std::ofstream out(m_writable->file("prefs"), std::ios::binary);
        out << "velmora-user-defaults 1\nf\tvolume\t0.1\n";
    }
    GXUserDefaultStore store(m_writable->file("prefs"));
    ASSERT_TRUE(store.objectForKey("volume"));
    EXPECT_EQ(store.objectForKey("volume")->doubleValue(), static_cast<double>(0.1f));
}

TEST_F(UserDefaultStoreTest, UnwritableFolderKeepsTheValueInMemory)
{
    GXUserDefaultStore store(m_writable->file("missing/folder/prefs"));
    EXPECT_FALSE(store.setObject("k", GXUserDefaultStore::Value::ofInteger(3)));
    EXPECT_EQ(store.objectForKey("k")->intValue(), 3);
    EXPECT_FALSE(store.synchronize());
}

}  // namespace
}  // namespace gxtest

namespace gxtest {
namespace {

TEST(UserDefaultStoreMemoryTest, EmptyPathKeepsValuesInMemoryOnly)
{
    GXUserDefaultStore store("");
    EXPECT_FALSE(store.setObject("k", GXUserDefaultStore::Value::ofString("v")));
    EXPECT_EQ(store.objectForKey("k")->text, "v");
    EXPECT_FALSE(store.synchronize());
}

}  // namespace
}  // namespace gxtest
