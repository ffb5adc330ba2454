/*
 * Checks how settings move from the old XML file into the key-value store that replaced it. Most
 * tests write a legacy file, call a getter or setter on the shared defaults, and then look at both
 * the returned value and what is left in the file. A getter takes an entry over and removes it
 * from the XML; a setter removes the entry and stores its own value. The order of steps matters: a
 * setter run after the file is written would already change it. Two tests go further, one killing
 * a separate process during its writes and one making the store unwritable.
 */
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"
#include "tests/gx/support/userdefault/UserDefaultFixture.h"
#include "tests/support/NestedXml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using gx::GXUserDefault;
using gx::GXUserDefaultStore;

namespace gxtest {
namespace {

const char* const kLegacyHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot>";
const char* const kLegacyTail = "</userDefaultRoot>\n";

// Adds an unrelated element so that the root is not empty once the tested key has moved: an empty
// root gets the file deleted, and there would be no text left to inspect.
std::string legacyWith(const std::string& elements) { return kLegacyHead + elements + "<other>kept</other>" + kLegacyTail; }

GXUserDefault* defaults() { return GXUserDefault::sharedUserDefault(); }

TEST_F(UserDefaultTest, LegacyPathIsInTheCachesFolder)
{
    // The other tests rest on this: if the two paths differed, writeLegacy would fill a file that
    // the getters never open.
    EXPECT_EQ(GXUserDefault::getXMLFilePath(), legacyPath());
}

// Each legacy text migrates as the getter of its type reads it, whatever the
// default and whatever the store already holds.
struct MigrationCase {
    const char* name;
    const char* element;
    std::function<void()> seedStore;
    // Run twice per case: the first call takes the value from the file, the second finds it in the
    // store.
    std::function<void()> readAndCheck;
    // Looks into the store directly, so a getter that merely kept answering from the file would
    // not pass.
    std::function<void()> checkStored;
};

TEST_F(UserDefaultTest, LegacyValuesMoveIntoTheStore)
{
    // Each default differs from the expected value, so a getter that falls back to it fails:
    // "12abc" must read 12 and "abc" must read 0, where the default is 7 both times.
    const MigrationCase cases[] = {
        {"bool true over a stored false", "<k>true</k>", [] { defaults()->setBoolForKey("k_seed", false); },
         [] { EXPECT_TRUE(defaults()->getBoolForKey("k", false)); },
         [] { EXPECT_TRUE(GXUserDefaultStore::standardStore()->objectForKey("k")->boolValue()); }},
        {"bool other text", "<k>yes</k>", [] {}, [] { EXPECT_FALSE(defaults()->getBoolForKey("k", true)); },
         [] { EXPECT_FALSE(GXUserDefaultStore::standardStore()->objectForKey("k")->boolValue()); }},
        {"integer with trailing letters", "<k>12abc</k>", [] {},
         [] { EXPECT_EQ(defaults()->getIntegerForKey("k", 7), 12); },
         [] { EXPECT_EQ(GXUserDefaultStore::standardStore()->objectForKey("k")->intValue(), 12); }},
        {"integer without digits", "<k>abc</k>", [] {}, [] { EXPECT_EQ(defaults()->getIntegerForKey("k", 7), 0); },
         [] { EXPECT_EQ(GXUserDefaultStore::standardStore()->objectForKey("k")->intValue(), 0); }},
        {"float", "<k>2.5x</k>", [] {}, [] { EXPECT_FLOAT_EQ(defaults()->getFloatForKey("k", 1.0f), 2.5f); },
         [] { EXPECT_FLOAT_EQ(GXUserDefaultStore::standardStore()->objectForKey("k")->floatValue(), 2.5f); }},
        {"double", "<k>0.125</k>", [] {}, [] { EXPECT_DOUBLE_EQ(defaults()->getDoubleForKey("k", 1.0), 0.125); },
         [] { EXPECT_DOUBLE_EQ(GXUserDefaultStore::standardStore()->objectForKey("k")->doubleValue(), 0.125); }},
        {"string", "<k>hello world</k>", [] {},
         [] { EXPECT_EQ(defaults()->getStringForKey("k", "dflt"), "hello world"); },
         [] { EXPECT_EQ(GXUserDefaultStore::standardStore()->objectForKey("k")->text, "hello world"); }},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves a stored false under the key, which also replaces the previous case's value. The
        // legacy text has to win over it: "12abc" gives 12, not the stored value. Both this and
        // the seeding come before the file is written, so neither can touch the new element.
        GXUserDefaultStore::standardStore()->setObject("k", GXUserDefaultStore::Value::ofBool(false));
        c.seedStore();
        writeLegacy(legacyWith(c.element));
        c.readAndCheck();
        c.checkStored();
        std::string left = readLegacy();
        EXPECT_EQ(left.find("<k>"), std::string::npos) << left;
        EXPECT_NE(left.find("<other>kept</other>"), std::string::npos) << left;
        // The next read comes from the store.
        c.readAndCheck();
    }
}

TEST_F(UserDefaultTest, LegacyElementWithoutTextIsDroppedAndTheStoreAnswers)
{
    // Set before the file exists, because the setter would otherwise remove the level element that
    // the getter is meant to meet.
    defaults()->setIntegerForKey("level", 5);
    writeLegacy(legacyWith("<level/><volume></volume>"));
    // An element without text counts as no value. The stored 5 is returned for level, and volume,
    // which is stored nowhere, gets the default 9.
    EXPECT_EQ(defaults()->getIntegerForKey("level", 9), 5);
    EXPECT_EQ(defaults()->getIntegerForKey("volume", 9), 9);
    std::string left = readLegacy();
    EXPECT_EQ(left.find("level"), std::string::npos) << left;
    EXPECT_EQ(left.find("volume"), std::string::npos) << left;
}

TEST_F(UserDefaultTest, EmptyLegacyRootDeletesTheFile)
{
    // Built by hand because legacyWith would add an element and the root would not be empty.
    writeLegacy(std::string(kLegacyHead) + kLegacyTail);
    EXPECT_EQ(defaults()->getStringForKey("anything", "d"), "d");
    EXPECT_FALSE(legacyExists());
}

TEST_F(UserDefaultTest, SetterDropsTheLegacyEntry)
{
    writeLegacy(legacyWith("<music>true</music>"));
    defaults()->setBoolForKey("music", false);
    EXPECT_EQ(readLegacy().find("music"), std::string::npos);
    // Only the stored value can give false here, since both the legacy text and the default are
    // true.
    EXPECT_FALSE(defaults()->getBoolForKey("music", true));
}

// Found by fuzzing the legacy file: a key written twice kept its second
// element, which the next read took over in place of the value moved or set.
TEST_F(UserDefaultTest, AKeyTheLegacyFileHoldsTwiceMovesOnceAndLeavesNoTwin)
{
    writeLegacy(legacyWith("<music>true</music><name>Fenn</name><music>vrue</music>"));
    EXPECT_EQ(defaults()->getStringForKey("music"), "true") << "the first one is taken";
    // A second element left behind would make this read return "vrue".
    EXPECT_EQ(defaults()->getStringForKey("music"), "true");
    EXPECT_EQ(readLegacy().find("music"), std::string::npos) << readLegacy();

    // Replaces the whole file, this time with the twins around another element: the setter must
    // remove both names and still leave level readable.
    writeLegacy(legacyWith("<name>Fenn</name><level>3</level><name>Tamsa</name>"));
    defaults()->setStringForKey("name", "Mist");
    EXPECT_EQ(defaults()->getStringForKey("name"), "Mist") << "a write is not undone by the twin";
    EXPECT_EQ(defaults()->getIntegerForKey("level"), 3);
}

TEST_F(UserDefaultTest, DamagedLegacyFileLeavesLookupsOnTheStore)
{
    writeLegacy("this is not xml <<<");
    defaults()->setIntegerForKey("n", 3);
    EXPECT_EQ(defaults()->getIntegerForKey("n"), 3);
    // A file that cannot be parsed is kept, unlike one whose root is empty.
    EXPECT_TRUE(legacyExists());
}

TEST_F(UserDefaultTest, ALegacyFileNestedTooDeepLeavesLookupsOnTheStoreWithOneLine)
{
    // The n element stands before the deep part, so a reader that kept what it had parsed up to
    // there would return 7 instead of the default 9.
    writeLegacy(std::string(kLegacyHead) + "<n>7</n>" + gxtest::NestedXml(50000) + kLegacyTail);
    // Comes before the capture, so that the two captured lines belong to the two getters: each
    // lookup tries the file again and reports it once.
    defaults()->setIntegerForKey("m", 3);
    testing::internal::CaptureStdout();
    EXPECT_EQ(defaults()->getIntegerForKey("m"), 3);
    EXPECT_EQ(defaults()->getIntegerForKey("n", 9), 9) << "nothing of the file is read";
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              gxtest::TooDeepLine("UserDefault.xml") + gxtest::TooDeepLine("UserDefault.xml"));
    EXPECT_TRUE(legacyExists());
}

TEST_F(UserDefaultTest, DefaultsWhenNothingIsStored)
{
    EXPECT_FALSE(defaults()->getBoolForKey("none"));
    EXPECT_TRUE(defaults()->getBoolForKey("none", true));
    EXPECT_EQ(defaults()->getIntegerForKey("none"), 0);
    EXPECT_FLOAT_EQ(defaults()->getFloatForKey("none"), 0.0f);
    EXPECT_DOUBLE_EQ(defaults()->getDoubleForKey("none", 1.5), 1.5);
    EXPECT_EQ(defaults()->getStringForKey("none"), "");
}

TEST_F(UserDefaultTest, StringGetterIgnoresANumber)
{
    defaults()->setIntegerForKey("count", 4);
    // A stored number is not turned into text, although stored text is turned into numbers, as the
    // next test shows.
    EXPECT_EQ(defaults()->getStringForKey("count", "fallback"), "fallback");
}

TEST_F(UserDefaultTest, NumbersConvertBetweenTypes)
{
    defaults()->setDoubleForKey("ratio", 2.75);
    // The fraction is cut off, not rounded: 2.75 gives 2, not 3.
    EXPECT_EQ(defaults()->getIntegerForKey("ratio"), 2);
    EXPECT_TRUE(defaults()->getBoolForKey("ratio"));
    defaults()->setStringForKey("text", "42 apples");
    EXPECT_EQ(defaults()->getIntegerForKey("text"), 42);
    // Stored text follows another rule than legacy text, where "yes" reads as false.
    EXPECT_TRUE(defaults()->getBoolForKey("text"));
}

TEST_F(UserDefaultTest, SetThenGetBeforeAnyFlush)
{
    defaults()->setIntegerForKey("score", 1234);
    EXPECT_EQ(defaults()->getIntegerForKey("score"), 1234);
    defaults()->setIntegerForKey("score", -7);
    EXPECT_EQ(defaults()->getIntegerForKey("score"), -7);
}

TEST_F(UserDefaultTest, NullKeyReadsTheDefault)
{
    EXPECT_EQ(defaults()->getIntegerForKey(nullptr, 11), 11);
    defaults()->setIntegerForKey(nullptr, 3);
    // Still 11, so the write with a null key was ignored and not kept under some substitute key.
    EXPECT_EQ(defaults()->getIntegerForKey(nullptr, 11), 11);
}

// Names in the folder that an interrupted atomic write of `file` leaves.
std::vector<std::string> leftTemporaries(const std::string& folder, const std::string& file)
{
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Matches the file name, a dot and six more characters: for "UserDefaults.store", 18
        // characters long, a name of 25. The length test also keeps out the file itself.
        if (name.size() == file.size() + 7 && name.compare(0, file.size() + 1, file + ".") == 0)
            left.push_back(name);
    }
    return left;
}

TEST_F(UserDefaultTest, AKillAtAnyWriteOfTheMigrationLosesNoLegacyValue)
{
    const std::string legacy =
        std::string(kLegacyHead) + "<level>12</level><name>kage</name><music>true</music>" + kLegacyTail;
    const std::string store = m_writable->file("UserDefaults.store");
    // 0: killed at the store's first write; 40: the store's one line is
    // written, the legacy file's rewrite is killed.
    for (long limit : {0L, 40L}) {
        SCOPED_TRACE(limit);
        // Puts both files back to the same start, so the second limit does not profit from what
        // the first round moved.
        std::remove(store.c_str());
        writeLegacy(legacy);
        // With 40 bytes the legacy rewrite cannot fit, as the text before the first element is
        // already 56 bytes long.
        EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", "level", "int"}, limit), "killed");
        EXPECT_NE(readLegacy().find("<name>kage</name>"), std::string::npos) << readLegacy();
        EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", "level", "int"}), "12\n");
        EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", "name", "string"}), "[kage]\n");
        EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", "music", "bool"}), "true\n");
        // Holds as well when the emptied file has been deleted, because readLegacy gives an empty
        // string for a missing file.
        EXPECT_EQ(readLegacy().find("level"), std::string::npos) << "all moved: " << readLegacy();
        EXPECT_EQ(runProbe(m_writable->path(), cachesFolder(), {"get", "level", "int"}), "12\n") << "from the store";
        // A killed write can leave its temporary behind; by the end of the later runs none may
        // remain in either folder.
        EXPECT_TRUE(leftTemporaries(m_writable->path(), "UserDefaults.store").empty());
        EXPECT_TRUE(leftTemporaries(cachesFolder(), "UserDefault.xml").empty());
    }
}

TEST_F(UserDefaultTest, AValueThatCannotBeStoredStaysInTheLegacyFileUntilReplaced)
{
    // The store is dropped before the root changes and again before it is put back, so no store
    // object carries over from one folder to the other.
    gx::GXUserDefaultStore::purgeStandardStore();
    // A file where the writable folder should be: the store cannot write.
    std::ofstream(m_writable->file("a-file")) << "x";
    gx::GXFileUtilsIOS::setWritableRoot(m_writable->file("a-file/"));
    writeLegacy(legacyWith("<level>12</level>"));
    EXPECT_EQ(defaults()->getIntegerForKey("level", 0), 12);
    EXPECT_NE(readLegacy().find("<level>12</level>"), std::string::npos) << readLegacy();
    // Reading again must not lose the value: the first read could not save it, so the file remains
    // its only lasting copy.
    EXPECT_EQ(defaults()->getIntegerForKey("level", 0), 12);
    defaults()->setIntegerForKey("level", 13);
    EXPECT_EQ(defaults()->getIntegerForKey("level", 0), 13);
    // The explicit write removes the old entry even though the store cannot reach the disk, so 12
    // cannot come back over 13.
    EXPECT_EQ(readLegacy().find("level"), std::string::npos) << readLegacy();
    gx::GXUserDefaultStore::purgeStandardStore();
    gx::GXFileUtilsIOS::setWritableRoot(m_writable->path());
}

}  // namespace
}  // namespace gxtest
