// The mark card: its own level member and its effect text.
#include "Classes/gameobj/CPlayerMark.h"
#include "tests/Classes/gameobj/CardFixture.h"

#include <string>

namespace {

using cardtest::netCard;

class MarkCardTest : public cardtest::CardTest {};

// The number shown is the base plus one growth step for each level above 1, times 100, plus 1.
// Level 0 therefore lies one step below the base: (0.1 - 0.01) x 100 + 1 = 10. Row 5002 shows 21
// at level 1 and at level 9, so its level adds nothing.
TEST_F(MarkCardTest, TheEffectTextEndsInItsPercentageAtTheLevel)
{
    const struct { int dataId, level; const char* text; } cases[] = {
        {5001, 3, "Defence +13%"},  // (0.1 + 0.01 x 2) x 100 + 1 in single precision
        {5001, 1, "Defence +11%"},
        {5006, 1, "Dodge +6%"},     // 0.05 x 100 + 1
        {5002, 1, "Attack +21%"},   // 0.2 x 100 + 1
        {5002, 9, "Attack +21%"},
        {5003, 1, "6%"},            // effect kind 9: no text
        {5004, 1, "6%"},            // effect kind 0
        {5001, 0, "Defence +10%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataId << " level " << c.level);
        CPlayerMark mark;
        cardtest::loadRecord(mark, 0, 0, c.dataId, c.level);
        EXPECT_EQ(mark.GetEffectDesc(), c.text);
    }
}

TEST_F(MarkCardTest, ATextLongerThanTheBufferIsCutOnACharacterAndKeepsTheValue)
{
    CPlayerMark mark;
    mark.InitFromNetData(netCard(5008, 0, 0, false, 1));  // 600 bytes of three-byte characters
    const std::string text = mark.GetEffectDesc();
    // With 511 bytes at most and two of them taken by "6%", the text gets no more than 509, which
    // hold 169 whole characters or 507 bytes. The lower bound catches a cut that drops far more
    // than it must.
    ASSERT_LE(text.size(), 511u);
    ASSERT_GE(text.size(), 500u);
    EXPECT_EQ(text.substr(text.size() - 2), "6%");
    const std::string cut = text.substr(0, text.size() - 2);
    EXPECT_EQ(cut.size() % 3, 0u);
    for (size_t i = 0; i < cut.size(); i += 3)
        ASSERT_EQ(cut.substr(i, 3), "\xE5\x8A\x9B") << "at " << i;
}

// The row's m_level of 9 does not reach the card, which stays at 1 until exp is added. The 150 exp
// pay for one level, and the row keeps its 9.
TEST_F(MarkCardTest, TheLevelIsAMemberOfItsOwn)
{
    CPlayerMark mark;
    EXPECT_EQ(mark.GetLevel(), 1);
    Struct_Markinfo row;
    row.m_id = 5001;
    row.m_level = 9;
    mark.InitWithData(row);
    EXPECT_EQ(mark.GetLevel(), 1);
    EXPECT_EQ(mark.GetDataID(), 5001);
    mark.AddExp(150);  // level 1 needs 100
    EXPECT_EQ(mark.GetLevel(), 2);
    EXPECT_EQ(mark.GetData().m_level, 9u);
    EXPECT_EQ(mark.GetObjType(), e_obj_marks);
}

// The ids are consecutive, so entry n must be 257 + n; two swapped entries would fail here.
TEST_F(MarkCardTest, TheEffectStringsAreTheEightTexts)
{
    const int expected[8] = {257, 258, 259, 260, 261, 262, 263, 264};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(MARD_EFFECT_TEXT[kind], expected[kind]);
}

}  // namespace
