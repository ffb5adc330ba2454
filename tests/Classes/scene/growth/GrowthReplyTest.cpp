// The two replies as the growth screens read them.
#include "Classes/scene/sublayer/GrowthReply.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Runs one table of bodies through ReadStrength and compares all five fields each time, so a reply
// that is refused or unreadable must also leave the success flag, level and stones at false and
// zero. A missing code makes the reply unreadable even when the three values are there, and so
// does a code that is no number.
TEST(GrowthReplyTest, AStrengtheningReplyNeedsItsCodeAndItsThreeValues)
{
    const struct {
        const char* body;
        GrowthReply::Outcome outcome;
        int code;
        bool succeeded;
        int level;
        int left;
    } cases[] = {
        {"<VELMORA code=\"0\" levelSuccess=\"1\" currentLevel=\"4\" propLeft=\"5\"/>", GrowthReply::kDone, 0, true, 4, 5},
        {"<VELMORA code=\"0\" levelSuccess=\"0\" currentLevel=\"2\" propLeft=\"0\"/>", GrowthReply::kDone, 0, false, 2, 0},
        {"<VELMORA code=\"0\" levelSuccess=\"x\" currentLevel=\"99999999999\" propLeft=\"-99999999999\"/>",
         GrowthReply::kDone, 0, true, INT_MAX, INT_MIN},
        {"<VELMORA code=\"19\" message=\"no\"/>", GrowthReply::kRefused, 19, false, 0, 0},
        {"<VELMORA code=\"0\" levelSuccess=\"1\" propLeft=\"5\"/>", GrowthReply::kUnreadable, 0, false, 0, 0},
        {"<VELMORA code=\"0\" currentLevel=\"4\" propLeft=\"5\"/>", GrowthReply::kUnreadable, 0, false, 0, 0},
        {"<VELMORA code=\"0\" levelSuccess=\"1\" currentLevel=\"4\"/>", GrowthReply::kUnreadable, 0, false, 0, 0},
        {"<VELMORA levelSuccess=\"1\" currentLevel=\"4\" propLeft=\"5\"/>", GrowthReply::kUnreadable, 0, false, 0, 0},
        {"<VELMORA code=\"abc\"/>", GrowthReply::kUnreadable, 0, false, 0, 0},
        {"<?xml version=\"1.0\"?><!-- none -->", GrowthReply::kUnreadable, 0, false, 0, 0},
        {"<VELMORA code=\"0\" levelSuccess=\"1\"", GrowthReply::kUnreadable, 0, false, 0, 0},
        {"", GrowthReply::kUnreadable, 0, false, 0, 0},
    };
    // The trace prints the body with a failure, which tells the rows of the table apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const GrowthReply reply = GrowthReply::ReadStrength(c.body);
        EXPECT_EQ(reply.outcome, c.outcome);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_EQ(reply.succeeded, c.succeeded);
        EXPECT_EQ(reply.level, c.level);
        EXPECT_EQ(reply.stonesLeft, c.left);
    }
}

// A bare code 0 is enough here, where the strengthening reply with a value missing is unreadable.
// Any other number read is a refusal that keeps its code, as 44 shows.
TEST(GrowthReplyTest, AReincarnationReplyNeedsOnlyItsCode)
{
    EXPECT_EQ(GrowthReply::ReadNewlife("<VELMORA code=\"0\"/>").outcome, GrowthReply::kDone);
    const GrowthReply refused = GrowthReply::ReadNewlife("<VELMORA code=\"44\"/>");
    EXPECT_EQ(refused.outcome, GrowthReply::kRefused);
    EXPECT_EQ(refused.code, 44);
    // A code too large for an int is held at INT_MAX and does not wrap round to some other code.
    EXPECT_EQ(GrowthReply::ReadNewlife("<VELMORA code=\"99999999999\"/>").code, INT_MAX);
    EXPECT_EQ(GrowthReply::ReadNewlife("<VELMORA/>").outcome, GrowthReply::kUnreadable);
    EXPECT_EQ(GrowthReply::ReadNewlife("<?xml version=\"1.0\"?>").outcome, GrowthReply::kUnreadable);
}

}  // namespace
