/*
 * Checks how the settings store keeps typed values in a text file, recovers from damage and killed
 * writes, and behaves when it cannot write. The file is a header line followed by lines of type
 * letter, tab, key, tab and value. A store reads its file, repairs it and removes stale temporary
 * files while it is constructed, so tests prepare the folder first and then build a store. Results
 * are usually checked through a second store on the same path, or through runProbe, which does the
 * work in another process.
 */
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/platform/linux/GXWritableFolderLock.h"
#include "tests/gx/support/userdefault/UserDefaultFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using gx::GXUserDefaultStore;

namespace gxtest {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class UserDefaultStoreTest : public UserDefaultTest {};

TEST_F(UserDefaultStoreTest, SettingsSurviveAnotherProcessWithAndWithoutFlush)
{
    struct Case {
        const char* type;
        const char* key;
        const char* value;
        const char* expected;
    };
    // Floats are printed with 9 significant digits and doubles with 17, enough to read the same
    // value back; this is why 0.3 appears as 0.300000012. Strings are shown in brackets, which
    // makes their ends visible.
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
            // Setting and getting are separate runs of the probe, so the value can pass between
            // them only through the file.
            ASSERT_EQ(runProbe(m_writable->path(), cachesFolder(), set), "");
            EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", c.key, c.type}), c.expected);
        }
    }
}

TEST_F(UserDefaultStoreTest, EveryChangeReachesTheFile)
{
    GXUserDefaultStore writer(m_writable->file("prefs"));
    writer.setObject("a", GXUserDefaultStore::Value::ofInteger(1));
    // The line break in the key and the backslash and carriage return in the value would upset a
    // line-based file unless they are escaped on writing and restored on reading.
    writer.setObject("line\nbreak", GXUserDefaultStore::Value::ofString("back\\slash\r"));
    // The writer is still alive and was never synchronized, so setObject itself must have written
    // the file.
    GXUserDefaultStore reader(m_writable->file("prefs"));
    ASSERT_TRUE(reader.objectForKey("a"));
    EXPECT_EQ(reader.objectForKey("a")->type, GXUserDefaultStore::Value::kInteger);
    ASSERT_TRUE(reader.objectForKey("line\nbreak"));
    EXPECT_EQ(reader.objectForKey("line\nbreak")->text, "back\\slash\r");
}

// None of these texts holds a usable line, so the store starts without settings. 2147483648 and
// -2147483649 lie one step outside the 32-bit range, and 4294967297 is 2^32 + 1, which would pass
// for 1 if it were cut to 32 bits. A last line without its newline is refused even if it parses,
// since "1" may be the start of a longer number.
TEST_F(UserDefaultStoreTest, DamagedFileStartsEmptyAndIsReplaced)
{
    // Booleans and integers beyond 32 bits cannot have been written by the store.
    for (const char* damaged :
         {"garbage\n", "velmora-user-defaults 1\nx\tkey\t1\n", "velmora-user-defaults 1\ni\tkey\t12z\n",
          "velmora-user-defaults 1\ni\tkey\t2147483648\n", "velmora-user-defaults 1\ni\tkey\t-2147483649\n",
          "velmora-user-defaults 1\ni\tkey\t99999999999999999999\n", "velmora-user-defaults 1\nb\tkey\t4294967297\n",
          // Cut inside the last line: "1.0.1" lost its end and its newline.
          "velmora-user-defaults 1\ns\tkey\t1.0", "velmora-user-defaults 1\ni\tkey\t1", "velmora-user-defaults 1"}) {
        SCOPED_TRACE(damaged);
        {
            // The inner scope closes the stream, so the text has reached the file before the store
            // opens it.
            std::ofstream out(m_writable->file("prefs"), std::ios::binary);
            out << damaged;
        }
        GXUserDefaultStore store(m_writable->file("prefs"));
        EXPECT_FALSE(store.objectForKey("key"));
        EXPECT_TRUE(store.setObject("key", GXUserDefaultStore::Value::ofBool(true)));
        // Reads the file afresh, which proves that the damaged text was replaced by a valid one.
        EXPECT_TRUE(GXUserDefaultStore(m_writable->file("prefs")).objectForKey("key")->boolValue());
    }
}

TEST_F(UserDefaultStoreTest, ADamagedLineCostsOnlyItselfAndTheFileIsKeptAside)
{
    const std::string path = m_writable->file("prefs");
    // The q line has an unknown type letter and no value. The s and i lines around it are good,
    // which gives the 2 settings named in the log.
    const std::string damaged = "velmora-user-defaults 1\ns\tservers\t3,1\nq\tbroken\ni\tversion\t7\n";
    {
        std::ofstream out(path, std::ios::binary);
        out << damaged;
    }
    testing::internal::CaptureStdout();
    GXUserDefaultStore store(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GX: user defaults file " + path + " is damaged: moved aside as " +
                                                          path + ".damaged, its 2 good settings kept\n");
    ASSERT_TRUE(store.objectForKey("servers"));
    EXPECT_EQ(store.objectForKey("servers")->text, "3,1");
    ASSERT_TRUE(store.objectForKey("version"));
    EXPECT_EQ(store.objectForKey("version")->intValue(), 7);
    std::ifstream aside(path + ".damaged", std::ios::binary);
    std::ostringstream asideText;
    asideText << aside.rdbuf();
    // The file set aside is the original byte for byte, including the line that could not be read.
    EXPECT_EQ(asideText.str(), damaged);

    testing::internal::CaptureStdout();
    GXUserDefaultStore again(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the good lines were written back";
    EXPECT_EQ(again.objectForKey("servers")->text, "3,1");
    EXPECT_EQ(again.objectForKey("version")->intValue(), 7);
}

TEST_F(UserDefaultStoreTest, AKillWhileTheGoodLinesAreWrittenBackLosesNone)
{
    // The probe opens this name inside the writable folder, so the damaged text has to be stored
    // under it.
    const std::string path = m_writable->file("UserDefaults.store");
    {
        std::ofstream out(path, std::ios::binary);
        out << "velmora-user-defaults 1\ni\tlevel\t5\nq\tbroken\ns\tname\tkage\n";
    }
    EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", "level", "int"}, 0), "killed");
    // The same report appears again because the killed run left the damaged file under its own
    // name. If it were moved aside before the good lines were safely written, a kill in between
    // would leave no settings at this path for the next start.
    EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", "level", "int"}),
              "GX: user defaults file " + path + " is damaged: moved aside as " + path +
                  ".damaged, its 2 good settings kept\n5\n")
        << "the damaged file was still in place, and is set aside now";
    EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", "name", "string"}), "[kage]\n");
    GXUserDefaultStore reread(path);
    EXPECT_TRUE(reread.objectForKey("level"));
    EXPECT_TRUE(reread.objectForKey("name"));
}

TEST_F(UserDefaultStoreTest, TemporaryFilesOfKilledWritesGoAtTheNextStartUnderTheFolderLock)
{
    const std::string path = m_writable->file("UserDefaults.store");
    std::string error;
    // The cleanup depends on this lock: holding it means no other game is writing in the folder,
    // so a temporary file there must be a leftover.
    ASSERT_TRUE(gx::GXWritableFolderLock::acquire(m_writable->path(), &error)) << error;
    // A temporary name is the store's name, a dot and six characters. XXXXXX is the pattern
    // mkstemp fills in, here left unfilled.
    for (const char* name : {"UserDefaults.store.a1B2c3", "UserDefaults.store.XXXXXX"}) {
        std::ofstream out(m_writable->file(name));
        out << "partial";
    }
    // Near misses that must stay: "damaged" has seven characters, "abc" has three, and the last
    // belongs to another file name.
    for (const char* name : {"UserDefaults.store.damaged", "UserDefaults.store.abc", "other.a1B2c3"}) {
        std::ofstream out(m_writable->file(name));
        out << "kept";
    }
    GXUserDefaultStore store(path);
    struct stat info;
    EXPECT_NE(stat(m_writable->file("UserDefaults.store.a1B2c3").c_str(), &info), 0);
    EXPECT_NE(stat(m_writable->file("UserDefaults.store.XXXXXX").c_str(), &info), 0);
    for (const char* name : {"UserDefaults.store.damaged", "UserDefaults.store.abc", "other.a1B2c3"})
        EXPECT_EQ(stat(m_writable->file(name).c_str(), &info), 0) << name;
}

TEST_F(UserDefaultStoreTest, WithoutTheFolderLockAnotherWritersTemporaryFileIsLeftAlone)
{
    // Another game on the folder, half-way through its write.
    const std::string theirs = m_writable->file("UserDefaults.store.a1B2c3");
    // The stream is a temporary object, so the file is written and closed by the end of this
    // statement.
    std::ofstream(theirs) << "velmora-user-defaults 1\n";
    GXUserDefaultStore store(m_writable->file("UserDefaults.store"));
    EXPECT_TRUE(store.setObject("level", GXUserDefaultStore::Value::ofInteger(3)));
    EXPECT_TRUE(store.synchronize());
    struct stat info;
    EXPECT_EQ(stat(theirs.c_str(), &info), 0) << "neither the start nor a write removed it";
}

TEST_F(UserDefaultStoreTest, ExtremeNumbersReadBackAsStored)
{
    {
        GXUserDefaultStore writer(m_writable->file("prefs"));
        // Written as a subtraction because 2147483648 does not fit an int, so the lowest value
        // cannot be spelled as one int literal.
        writer.setObject("lowest", GXUserDefaultStore::Value::ofInteger(-2147483647 - 1));
        writer.setObject("highest", GXUserDefaultStore::Value::ofInteger(2147483647));
        // The largest finite float: text rounded upwards too far would read back as infinity.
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
    // 0.1f widened to double is about 0.1000000015. A store that parsed the text as a double and
    // kept it would answer 0.1 and fail.
    EXPECT_EQ(store.objectForKey("volume")->doubleValue(), static_cast<double>(0.1f));
}

TEST_F(UserDefaultStoreTest, UnwritableFolderKeepsTheValueInMemory)
{
    GXUserDefaultStore store(m_writable->file("missing/folder/prefs"));
    // False reports that the file could not be written; the value itself is set all the same, as
    // the next line shows.
    EXPECT_FALSE(store.setObject("k", GXUserDefaultStore::Value::ofInteger(3)));
    EXPECT_EQ(store.objectForKey("k")->intValue(), 3);
    EXPECT_FALSE(store.synchronize());
}

}  // namespace
}  // namespace gxtest

namespace gxtest {
namespace {

// Needs no folder, so it uses plain TEST without the fixture. As with an unwritable folder,
// setObject and synchronize answer false while the value stays readable.
TEST(UserDefaultStoreMemoryTest, EmptyPathKeepsValuesInMemoryOnly)
{
    GXUserDefaultStore store("");
    EXPECT_FALSE(store.setObject("k", GXUserDefaultStore::Value::ofString("v")));
    EXPECT_EQ(store.objectForKey("k")->text, "v");
    EXPECT_FALSE(store.synchronize());
}

}  // namespace
}  // namespace gxtest
