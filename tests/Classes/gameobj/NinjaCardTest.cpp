// The ninja card: its stats with and without the reincarnation bonus, its
// own exp walk, the scaled needs and costs, its setters and combinations.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "libs/gamedata/src/records/Struct_Ninjamatch.h"
#include "tests/Classes/gameobj/CardFixture.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

using cardtest::netCard;

class NinjaCardTest : public cardtest::CardTest {
protected:
    // A ninja from a reply, at that level and reincarnation level, not in use.
    static void make(CPlayerNinja& ninja, int dataId, int level, int reincarnation, bool used = false)
    {
        // The 0 is the reply's exp and the 1 the unique id. The reincarnation level has to be in
        // the data before InitFromNetData, which fetches the bonus factors for it; setting it on
        // the card later fetches nothing.
        CardNetData data = netCard(dataId, 0, 1, used, level);
        data.m_reincarnationLevel = reincarnation;
        ninja.InitFromNetData(data);
    }

    // The order, minimum before maximum for attack, defence and chakra, matches the expected lists
    // in the tests.
    static std::vector<int> stats(CPlayerNinja& ninja)
    {
        return {ninja.GetAttackMin(), ninja.GetAttackMax(), ninja.GetDefenseMin(),
                ninja.GetDefenseMax(), ninja.GetChakraMin(), ninja.GetChakraMax()};
    }
};

// Without a bonus a stat is the base plus the gain times (level - 1): 100 + 10 x 10 = 200 at level
// 11. Fractions are dropped at the end: the maximum attack under the bonus is 165 + 1.25 x 11 x 10
// = 302.5, shown as 302.
TEST_F(NinjaCardTest, StatsGrowPerLevelAndTheBonusScalesThem)
{
    // Ninja 101: quality 3, level-1 stats 100 110 ... 150, gains 10 11 ... 15.
    // Factors of quality 3: reincarnation 1 (row 3) 0.5 on the base and 0.25
    // on the gains; reincarnation 2 (row 8) none on either.
    const struct { int dataId, level, reincarnation; std::vector<int> stats; } cases[] = {
        {101, 1, 0, {100, 110, 120, 130, 140, 150}},
        {101, 11, 0, {200, 220, 240, 260, 280, 300}},
        {101, 11, 1, {275, 302, 330, 357, 385, 412}},  // 150 + 1.25 x 10 x 10 = 275
        {101, 1, 1, {150, 165, 180, 195, 210, 225}},
        {101, 11, 2, {200, 220, 240, 260, 280, 300}},
        {300, 11, 1, {200, 220, 240, 260, 280, 300}},  // quality 0: no bonus
        {400, 1, 0, {900, 901, 902, 903, 904, 905}},   // growth switch 0: the fixed stats
        {400, 30, 1, {900, 901, 902, 903, 904, 905}},
        {101, 0, 0, {90, 99, 108, 117, 126, 135}},     // level 0: one gain below the base
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataId << " level " << c.level << " reincarnation " << c.reincarnation);
        CPlayerNinja ninja;
        make(ninja, c.dataId, 1, c.reincarnation);
        // The level is set after loading because a reply with level 0 takes the row's level, and
        // the case for level 0 would then never be reached.
        ninja.SetLevel(c.level);
        EXPECT_EQ(stats(ninja), c.stats);
    }
}

// InitWithData swaps the row but leaves the fetched factors in place, so the quality has to be
// checked whenever a number is computed. Attack falls from 275 to 200, and the exp need is 1000
// rather than 1250.
TEST_F(NinjaCardTest, QualityZeroTurnsTheBonusOffEvenWithFactorsLoaded)
{
    CPlayerNinja ninja;
    make(ninja, 101, 1, 1);
    ninja.SetLevel(11);
    ASSERT_EQ(ninja.GetAttackMin(), 275);
    Struct_Ninjainfo row = ninja.GetData();
    row.m_quality = 0;
    ninja.InitWithData(row);
    EXPECT_EQ(ninja.GetAttackMin(), 200);
    ninja.SetLevel(1);
    EXPECT_EQ(ninja.GetNextLevelExp(), 1000);
}

// The need is shown as a whole number but paid in full precision. At reincarnation 2 it is
// slightly more than 1200, so 1200 exp are not enough, while 1201 pay it and leave less than one,
// which reads 0.
TEST_F(NinjaCardTest, TheExpFactorScalesTheNeedInDoublePrecision)
{
    // Reincarnation 1: factor 1.25 on 1000; reincarnation 2: 1 + 0.2f, a hair above 1.2.
    const struct { int reincarnation, shown, exp, level, left; } cases[] = {
        {0, 1000, 999, 1, 999},   {0, 1000, 1000, 2, 0},
        {1, 1250, 1249, 1, 1249}, {1, 1250, 1250, 2, 0},
        {2, 1200, 1200, 1, 1200}, {2, 1200, 1201, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reincarnation " << c.reincarnation << " exp " << c.exp);
        CPlayerNinja ninja;
        make(ninja, 101, 1, c.reincarnation);
        EXPECT_EQ(ninja.GetNextLevelExp(), c.shown);
        // GetLevel with an argument only predicts. If it stored the exp, the AddExp below would
        // count it twice and the remainder would be wrong.
        EXPECT_EQ(ninja.GetLevel(c.exp), c.level);
        ninja.AddExp(c.exp);
        EXPECT_EQ(ninja.GetLevel(), c.level);
        EXPECT_EQ(ninja.GetCurrExp(), c.left);
    }
}

TEST_F(NinjaCardTest, CostsUnderTheBonus)
{
    const struct { int reincarnation, expCost, silver; } cases[] = {
        {0, 100, 200},
        {1, 150, 400},  // 1.5 x 100, 2 x 200
        {2, 100, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reincarnation);
        CPlayerNinja ninja;
        make(ninja, 101, 2, c.reincarnation);
        EXPECT_EQ(ninja.ExpCost(), c.expCost);
        EXPECT_EQ(ninja.GetNeedSilver(), c.silver);
    }
    // Level 9 is past the end of the ninja's levels: both costs read 0, the need is -1 to say
    // there is no next level, and the ratio shows a full bar.
    CPlayerNinja beyond;
    make(beyond, 101, 9, 1);
    EXPECT_EQ(beyond.ExpCost(), 0);
    EXPECT_EQ(beyond.GetNeedSilver(), 0);
    EXPECT_EQ(beyond.GetNextLevelExp(), -1);
    EXPECT_FLOAT_EQ(beyond.GetNextLevelRatio(), 1.0f);
}

// Without an argument the ratio is the current exp over the need. With one it describes the bar
// after that much more exp: 1875 pay one level of 1250 and leave 625, or 0.5. A predicted bar that
// would be empty reads 0.02 instead of 0, both for 0 exp and for exactly 1250. At the top level
// the ratio is 1.
TEST_F(NinjaCardTest, RatiosAndTheirEmptyValue)
{
    CPlayerNinja ninja;
    make(ninja, 101, 1, 1);  // needs 1250 per level
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(), 0.0f);
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(0), 0.02f);
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(1250), 0.02f);
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(1875), 0.5f);
    ninja.AddExp(625);
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(), 0.5f);
    ninja.SetLevel(5);
    EXPECT_EQ(ninja.GetMaxLevel(), 5);
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(), 1.0f);
    EXPECT_TRUE(ninja.IsMaxLevel(0));
}

// The walk looks past a level it cannot pay for. Here 60 exp do not cover the 100 of level 1 but
// do cover the 50 of level 2, so the ninja reaches level 3 with 60 - 50 = 10 left. The prediction
// and AddExp must agree on this.
TEST_F(NinjaCardTest, AnUnpaidRowDoesNotEndTheNinjasWalk)
{
    useTables("falling");  // needs 100, then 50
    CPlayerNinja ninja;
    make(ninja, 101, 1, 0);
    EXPECT_EQ(ninja.GetLevel(60), 3);
    ninja.AddExp(60);
    EXPECT_EQ(ninja.GetLevel(), 3);
    EXPECT_EQ(ninja.GetCurrExp(), 10);
}

// Results too large for an int are clamped to its limits, as converting them directly would be
// undefined in C++. The NaN need is shown as 0 with a full bar. As comparisons with NaN are false,
// the level stays at 4 and the 5000 exp simply collect.
TEST_F(NinjaCardTest, AFactorOutOfRangeGivesBoundedNumbers)
{
    // Ninja 500, quality 5, reincarnation 1: factors inf (base), NaN (exp),
    // 3e38 (eaten exp) and -3e38 (silver).
    CPlayerNinja ninja;
    make(ninja, 500, 0, 1);
    EXPECT_EQ(ninja.GetLevel(), 4);  // the row's level
    EXPECT_EQ(ninja.GetAttackMin(), INT_MAX);
    EXPECT_EQ(ninja.ExpCost(), INT_MAX);
    EXPECT_EQ(ninja.GetNeedSilver(), INT_MIN);
    EXPECT_EQ(ninja.GetNextLevelExp(), 0);
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(), 1.0f);
    const float predicted = ninja.GetNextLevelRatio(10);
    EXPECT_TRUE(std::isfinite(predicted));
    ninja.AddExp(5000);  // a need of NaN is never paid
    EXPECT_EQ(ninja.GetLevel(), 4);
    EXPECT_EQ(ninja.GetLevel(5000), 4);
    EXPECT_EQ(ninja.GetCurrExp(), 5000);
}

// A walk from INT_MIN must not step through two thousand million levels, so prediction and AddExp
// both start at level 1, where 625 of 1250 give 0.5. At INT_MAX there is no next level to add, and
// the exp is kept.
TEST_F(NinjaCardTest, LevelsAtTheIntLimitsNeitherWrapNorWalkForLong)
{
    CPlayerNinja ninja;
    make(ninja, 101, 1, 1);
    ninja.SetLevel(INT_MIN);
    EXPECT_EQ(ninja.GetLevel(0), 1);
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(625), 0.5f);
    ninja.AddExp(0);
    EXPECT_EQ(ninja.GetLevel(), 1);
    ninja.SetLevel(INT_MAX);
    EXPECT_EQ(ninja.GetLevel(7), INT_MAX);
    EXPECT_FLOAT_EQ(ninja.GetNextLevelRatio(7), 1.0f);
    ninja.AddExp(7);
    EXPECT_EQ(ninja.GetLevel(), INT_MAX);
    EXPECT_EQ(ninja.GetCurrExp(), 7);
    // Adding to a full exp counter must stay at INT_MAX instead of wrapping to a negative value.
    ninja.SetExp(INT_MAX);
    ninja.AddExp(INT_MAX);
    EXPECT_EQ(ninja.GetCurrExp(), INT_MAX);
}

TEST_F(NinjaCardTest, ANinjaInUseAsksForATeamReloadWhileItsReplyExpIsAdded)
{
    CPlayerNinja ninja;
    ninja.InitFromNetData(netCard(101, 1000, 3, true, 1));
    EXPECT_EQ(ninja.GetLevel(), 2);
    EXPECT_TRUE(teamReload());

    // The request stays set until it is cleared, so without this line the second ninja would
    // appear to have asked for a reload.
    player().GetActiveTeam()->SetNeedReload(false);
    CPlayerNinja free;
    free.InitFromNetData(netCard(101, 1000, 4, false, 1));
    EXPECT_EQ(free.GetLevel(), 2);
    EXPECT_FALSE(teamReload());
}

// Each setter compares with the stored value and asks for a reload only if it differs and the
// ninja is in use. The flag is cleared between the steps so that each request is seen on its own.
TEST_F(NinjaCardTest, StrengthAndReincarnationSettersAskForAReloadOnlyOnAChange)
{
    CPlayerNinja ninja;
    CardNetData data = netCard(101, 0, 1, true, 1);
    data.m_strengthLevel = 4;
    data.m_reincarnationLevel = 1;
    ninja.InitFromNetData(data);
    EXPECT_FALSE(teamReload());  // stored directly
    EXPECT_EQ(ninja.GetStrengthLevel(), 4);
    EXPECT_EQ(ninja.GetReincarnationLevel(), 1);

    ninja.SetStrengthLevel(4);
    ninja.SetReincarnationLevel(1);
    EXPECT_FALSE(teamReload());
    ninja.SetStrengthLevel(5);
    EXPECT_TRUE(teamReload());
    player().GetActiveTeam()->SetNeedReload(false);
    ninja.SetReincarnationLevel(2);
    EXPECT_TRUE(teamReload());
    EXPECT_EQ(ninja.GetReincarnationLevel(), 2);

    player().GetActiveTeam()->SetNeedReload(false);
    // Out of use, the ninja still takes the new strength level, but the team no longer depends on
    // it and nothing is requested.
    ninja.SetInUse(false);
    ninja.SetStrengthLevel(9);
    EXPECT_FALSE(teamReload());
    EXPECT_EQ(ninja.GetStrengthLevel(), 9);
}

// A reincarnation takes two calls in this order: the setter stores the level, then InitFromID with
// the ninja's own id fetches the matching factors. InitFromID also resets the level to the row's,
// so a caller who wants another level has to set it afterwards.
TEST_F(NinjaCardTest, ReincarnationFetchesTheFactorsOfTheNewLevelThroughInitFromID)
{
    CPlayerNinja ninja;
    make(ninja, 101, 4, 1);
    ninja.AddExp(300);
    EXPECT_EQ(ninja.GetNextLevelExp(), 1250);
    ninja.SetReincarnationLevel(2);
    EXPECT_EQ(ninja.GetNextLevelExp(), 1250);  // the setter fetches nothing
    ninja.InitFromID(ninja.GetDataID());
    EXPECT_EQ(ninja.GetLevel(), 1);  // the row's level
    ninja.SetLevel(1);
    ninja.SetExp(0);
    EXPECT_EQ(ninja.GetNextLevelExp(), 1200);
    EXPECT_EQ(ninja.GetCurrExp(), 0);
    EXPECT_EQ(ninja.GetName(), "Tekari");

    ninja.InitFromID(9999);  // no such ninja: row and factors stay
    EXPECT_EQ(ninja.GetDataID(), 101);
    EXPECT_EQ(ninja.GetNextLevelExp(), 1200);
    // Factor rows are found by quality + 5 x (reincarnation - 1), so quality 3 uses rows 3, 8 and
    // 13. A missing row keeps the factors fetched before, whereas a reincarnation level below 1
    // turns the bonus off.
    ninja.SetReincarnationLevel(3);  // row 13 is missing: the factors stay
    ninja.InitFromID(101);
    EXPECT_EQ(ninja.GetNextLevelExp(), 1200);
    ninja.SetReincarnationLevel(INT_MIN);
    ninja.InitFromID(101);
    EXPECT_EQ(ninja.GetNextLevelExp(), 1000);  // no bonus below level 1
}

// The row key is unique only while the quality stays within 1 to 5. Quality 8 must therefore get
// no bonus at all: the need stays 1000, and the level 11 stats are the plain 100 + 10 x 10 and so
// on.
TEST_F(NinjaCardTest, AQualityOutsideOneToFiveReadsNoOtherQualitysFactors)
{
    // Ninja 600 has quality 8: at reincarnation 1 its key would be row 8,
    // quality 3's factors at reincarnation 2 (0.2 on the exp).
    CPlayerNinja ninja;
    make(ninja, 600, 1, 1);
    EXPECT_EQ(ninja.GetNextLevelExp(), 1000);
    ninja.SetLevel(11);
    EXPECT_EQ(stats(ninja), (std::vector<int>{200, 220, 240, 260, 280, 300}));
}

// The data id 201 and the book id 12 are separate numbers of the same row, and neither can stand
// in for the other.
TEST_F(NinjaCardTest, TheDefinitionRowGivesTextsIdsAndQuality)
{
    CPlayerNinja ninja;
    make(ninja, 201, 1, 0);
    EXPECT_EQ(ninja.GetObjType(), e_obj_ninja);
    EXPECT_EQ(ninja.GetDataID(), 201);
    EXPECT_EQ(ninja.GetBookID(), 12);
    EXPECT_EQ(ninja.GetName(), "Kaede");
    EXPECT_EQ(ninja.GetDesc(), "Kaede runs the hidden road.");
    EXPECT_EQ(ninja.GetQuality(), 3);
    EXPECT_EQ(ninja.GetData().m_icon, "kaede");
}

// GetAllCombin appends to the caller's list and stops once the list holds five entries in all.
// With three already there, ninja 201 adds only its two lowest ids, 20 and 21. A ninja without
// combinations leaves the list as it was.
TEST_F(NinjaCardTest, CombinationsInIdOrderUpToFive)
{
    const struct { int dataId; size_t before; std::vector<uint32_t> ids; } cases[] = {
        {101, 0, {1, 3, 5, 7}},
        {201, 0, {20, 21, 22, 23, 24}},  // seven rows: the five of lowest id
        {201, 3, {20, 21}},              // entries already there count
        {300, 0, {4}},
        {400, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataId << " after " << c.before);
        CPlayerNinja ninja;
        make(ninja, c.dataId, 1, 0);
        std::vector<Struct_Ninjamatch> out(c.before);
        ninja.GetAllCombin(out);
        std::vector<uint32_t> ids;
        // Starts after the entries put in beforehand, so only what the call appended is compared.
        for (size_t i = c.before; i < out.size(); ++i)
            ids.push_back(out[i].m_id);
        EXPECT_EQ(ids, c.ids);
    }
}

}  // namespace
