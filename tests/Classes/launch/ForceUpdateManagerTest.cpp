/*
 * Pins the rules by which a required version text is judged against the running application. The
 * static helpers are tested first, through tables of inputs: cutting a text into pieces, reading a
 * piece as a number, comparing two versions. The last test goes through a manager built from a
 * config, whose answer has to agree with the comparison rules.
 */
#include "Classes/launch/ForceUpdateManager.h"
#include "Classes/network/GameVersion.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The result is matched exactly, so a comparison has to return -1, 0 or 1 and not just a value of
// the right sign.
struct Comparison {
    const char* a;
    const char* b;
    int expected;
};

TEST(ForceUpdateManagerTest, VersionsCompareAsIntegersPieceByPiece)
{
    // Pieces are compared from the left as numbers, so 1.10 beats 1.9 because 10 > 9. Only when
    // the shared pieces tie does the piece count decide: 1.2 is older than 1.2.0 although the
    // extra piece is 0. Twenty nines are held at 2147483647, which ties with that number and beats
    // 2147483646.
    const Comparison cases[] = {
        {"1.2", "1.2.0", -1},       // fewer pieces is older
        {"1.2.0", "1.2", 1},
        {"1.10", "1.9", 1},         // not as text
        {"1.9", "1.10", -1},
        {"1.2.a", "1.2.0", 0},      // a letter reads 0
        {"1.2.3", "1.2.3", 0},
        {"1..2", "1.2", 0},         // no empty piece
        {".1.2.", "1.2", 0},
        {"", "", 0},
        {"", "0", -1},
        {"2", "10", -1},
        {"1.2b", "1.2", 0},         // leading digits only
        {"99999999999999999999", "2147483647", 0},  // saturates
        {"99999999999999999999", "2147483646", 1},
    };
    for (const Comparison& c : cases)
        EXPECT_EQ(ForceUpdateManager::versionCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(ForceUpdateManagerTest, SplitDropsEmptyPieces)
{
    struct Case {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"1.2.3", ".", {"1", "2", "3"}},
        {"..1...2..", ".", {"1", "2"}},
        {"", ".", {}},
        {"abc", ".", {"abc"}},
        {"a::b::", "::", {"a", "b"}},
    };
    for (const Case& c : cases) {
        // A new vector for each row keeps the pieces of one row out of the next, whether or not
        // split() empties its output.
        std::vector<std::string> out;
        ForceUpdateManager::split(c.text, out, c.delimiter);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

TEST(ForceUpdateManagerTest, NumbersReadTheirLeadingDigitsAndSaturate)
{
    EXPECT_EQ(ForceUpdateManager::leadingNumber("42"), 42);
    EXPECT_EQ(ForceUpdateManager::leadingNumber("12abc"), 12);
    EXPECT_EQ(ForceUpdateManager::leadingNumber("abc"), 0);
    EXPECT_EQ(ForceUpdateManager::leadingNumber(""), 0);
    // A null pointer has to read as 0, just as an empty text does.
    EXPECT_EQ(ForceUpdateManager::leadingNumber(nullptr), 0);
    EXPECT_EQ(ForceUpdateManager::leadingNumber("-3"), -3);
    EXPECT_EQ(ForceUpdateManager::leadingNumber("007"), 7);
    // Thirty digits overflow an int, so the value stops at the limit on the side of its sign
    // instead of wrapping.
    EXPECT_EQ(ForceUpdateManager::leadingNumber("123456789012345678901234567890"), INT_MAX);
    EXPECT_EQ(ForceUpdateManager::leadingNumber("-123456789012345678901234567890"), INT_MIN);
}

TEST(ForceUpdateManagerTest, OnlyAnOlderApplicationNeedsTheUpdate)
{
    struct Case {
        std::string required;
        bool older;
    };
    // The rows are built from the running version, so they survive a version bump as long as it
    // stays above 0.9 and below 99.0. Adding ".1" gives the requirement one piece more, which
    // makes the application older. An empty requirement has no pieces and so never asks for an
    // update.
    const std::string app = GetGameVersion();
    const Case cases[] = {
        {"99.0", true}, {app + ".1", true}, {app, false}, {"0.9", false}, {"", false},
    };
    for (const Case& c : cases) {
        // The fields are read after checkUpdate(), so the check must also leave the configured
        // values as they were given.
        ForceUpdateManager manager(ForceUpdateVersionConfig{c.required, "http://cdn/", 1, 40960});
        EXPECT_EQ(manager.checkUpdate(), c.older) << app << " against " << c.required;
        EXPECT_EQ(manager.version, c.required);
        EXPECT_EQ(manager.cdn, "http://cdn/");
        EXPECT_EQ(manager.force, 1);
        EXPECT_EQ(manager.size, 40960);
    }
}

}  // namespace
