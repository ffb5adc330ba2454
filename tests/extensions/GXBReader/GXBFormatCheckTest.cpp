/*
 * Runs the format check over whole fixtures and compares the file references it reports, in order,
 * with the expected ones. The header has to be read first: it moves the shared cursor on to the
 * body and yields the flag the checker is built with. The visitor then gathers one text for each
 * reference while checkBody walks the rest.
 */
#include "extensions/GXBReader/GXBDataCursor.h"
#include "extensions/GXBReader/GXBFormatCheck.h"
#include "tests/extensions/GXBReader/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gx::extension::GXBDataCursor;
using gx::extension::GXBFormatCheck;

namespace {

// "kind file|name" of every reference the walk tells of, in order.
std::vector<std::string> referencesOf(const std::string& fixture)
{
    // Indexed by reference.kind, so the order of these words must follow the order of the kind
    // values.
    static const char* const kinds[] = {"frame", "image", "font", "ui", "animation", "sound"};
    const std::vector<unsigned char> bytes = gxtest::fixtureBytes(fixture);
    GXBDataCursor cursor;
    cursor.attach(bytes.data(), bytes.size());
    bool jsControlled = false;
    EXPECT_TRUE(GXBFormatCheck::readHeader(cursor, fixture, &jsControlled));
    std::vector<std::string> strings;
    std::vector<std::string> seen;
    GXBFormatCheck check(cursor, strings, jsControlled);
    // Set before checkBody, which makes the calls; seen is captured by reference and outlives that
    // walk.
    check.setReferenceVisitor([&seen](const GXBFormatCheck::Reference& reference) {
        seen.push_back(std::string(kinds[reference.kind]) + " " + reference.file + "|" + reference.name);
    });
    EXPECT_TRUE(check.checkBody()) << cursor.fault();
    return seen;
}

}  // namespace

// The nested file of another platform is not told: it is never read.
TEST(GXBFormatCheckReferences, EveryFieldNamingAFileIsToldInOrder)
{
    const std::vector<std::string> expected = {
        "frame |missing.png",         "frame |",
        "image |",                    "font fonts/none.fnt|",
        "animation anims/none.plist|",
    };
    EXPECT_EQ(referencesOf("every_type.ccbi"), expected);
}

TEST(GXBFormatCheckReferences, TimelineSoundsAndFrameKeyframesAreTold)
{
    const std::vector<std::string> seen = referencesOf("timelines.ccbi");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "sound sound/tick.mp3|");
    EXPECT_GT(seen.size(), 1u);
    // rfind from position 0 can match only at the start, so a result of 0 means the text begins
    // with "frame ".
    EXPECT_EQ(seen[1].rfind("frame ", 0), 0u);
}

TEST(GXBFormatCheckReferences, NestedFilesOfThisPlatformAreTold)
{
    const std::vector<std::string> seen = referencesOf("nested_parent.ccbi");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().rfind("ui ", 0), 0u);
}
