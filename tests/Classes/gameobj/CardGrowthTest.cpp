// The growth rules of the cards that follow the equipment rules (weapons,
// armour, accessories, ninjutsu, marks) on packs of three growth shapes:
// exp, levels, predictions, ratios, costs, eating, and values beyond int.
#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "tests/Classes/gameobj/CardFixture.h"

#include <climits>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using cardtest::netCard;

// What a test needs to run the same checks on several card classes. The function returns a new
// card owned by the caller, and the data id must have a row in the pack in use.
struct Kind {
    const char* name;
    std::function<IGameCardBase*()> make;
    int dataId;
};

// The eating test picks the weapon and the armour by index, so the first two entries must keep
// their places. Ninjas are left out because they do not follow these growth rules.
const Kind kItemKinds[] = {
    {"weapon", [] { return new CPlayerWeapon(); }, 1001},
    {"armour", [] { return new CPlayerArmor(); }, 1002},
    {"accessory", [] { return new CPlayerAccessories(); }, 1003},
    {"ninjutsu", [] { return new CPlayerNinjutsu(); }, 3001},
    {"mark", [] { return new CPlayerMark(); }, 5001},
};

class CardGrowthTest : public cardtest::CardTest {
protected:
    // A card of the kind at that level with that exp, not in use.
    static std::unique_ptr<IGameCardBase> card(const Kind& kind, int level, int exp = 0, bool used = false)
    {
        // The level is set first and the exp added afterwards, so the exp follows the normal rules
        // and can raise the level by itself. The card is not entered in the player's lists; the
        // returned pointer is its sole owner.
        std::unique_ptr<IGameCardBase> made(kind.make());
        made->InitFromNetData(netCard(kind.dataId, 0, 0, used, level));
        made->AddExp(exp);
        return made;
    }
};

TEST_F(CardGrowthTest, AddExpStopsAtAnUnpaidLevelWhileThePredictionPassesIt)
{
    useTables("falling");  // needs 100 (level 1), 50 (level 2), 0 (level 3)
    for (const Kind& kind : kItemKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<IGameCardBase> item = card(kind, 1);
        EXPECT_EQ(item->GetMaxLevel(), 3);
        // The two rules part here. 60 exp does not cover level 1's need of 100, but it does cover
        // level 2's 50, and the prediction answers 3. 49 covers neither and the prediction stays
        // at 1. AddExp, in contrast, stops at the first need it cannot pay.
        EXPECT_EQ(item->GetLevel(60), 3);
        EXPECT_TRUE(item->IsMaxLevel(60));
        EXPECT_EQ(item->GetLevel(49), 1);
        item->AddExp(60);
        EXPECT_EQ(item->GetLevel(), 1);
        EXPECT_EQ(item->GetCurrExp(), 60);
        item->AddExp(90);  // pays 100, then 50
        EXPECT_EQ(item->GetLevel(), 3);
        EXPECT_EQ(item->GetCurrExp(), 0);
        item->AddExp(500);  // at the last level the exp stays
        EXPECT_EQ(item->GetLevel(), 3);
        EXPECT_EQ(item->GetCurrExp(), 500);
    }
}

// A need is paid when the exp reaches it exactly: 50 + 250 pays 100 and 200 and ends at level 3
// with nothing left. 999 pays 100, 200 and 300, and the remaining 399 misses level 4's 400 by one.
// Level 7 lies above the maximum of 5; it is neither raised nor lowered, and IsMaxLevel is false
// for it.
TEST_F(CardGrowthTest, LevelsAndPredictionsAlongTheStandardTable)
{
    // Needs 100, 200, 300, 400, 500 for levels 1 to 5.
    const struct { int level, exp, added, predicted; } cases[] = {
        {1, 0, 0, 1}, {1, 0, 99, 1}, {1, 0, 100, 2}, {1, 50, 250, 3}, {1, 0, 999, 4},
        {1, 0, 1000, 5}, {1, 0, 100000, 5}, {3, 0, 300, 4}, {5, 0, 100000, 5}, {7, 0, 100000, 7},
    };
    for (const Kind& kind : kItemKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " level " << c.level << " exp " << c.exp << " + "
                                            << c.added);
            std::unique_ptr<IGameCardBase> item = card(kind, c.level, c.exp);
            // The predictions come before AddExp because they must leave the card as it is; the
            // same exp is then really added and has to reach the same level.
            EXPECT_EQ(item->GetLevel(c.added), c.predicted);
            EXPECT_EQ(item->IsMaxLevel(c.added), c.predicted == 5);
            item->AddExp(c.added);
            EXPECT_EQ(item->GetLevel(), c.predicted);  // needs that do not fall: both rules agree
        }
    }
}

// The call without an argument measures the present state, and the one with an argument the state
// after that exp, even if it is 0. They differ for an empty bar: 0 now, 0.05 predicted. From level
// 1, 150 exp pays 100 and leaves 50 of level 2's 200, so 0.25. From level 3, 350 pays 300 and
// leaves 50 of 400. Larger remainders are capped at 1.
TEST_F(CardGrowthTest, RatiosNowAndPredicted)
{
    const struct { int level, exp, added; float now, predicted; } cases[] = {
        {1, 0, 0, 0.0f, 0.05f},       // nothing left over: 0.05
        {1, 0, 100, 0.0f, 0.05f},     // level 2 reached with nothing left
        {1, 0, 150, 0.0f, 0.25f},     // 50 of level 2's 200
        {2, 50, 0, 0.25f, 0.25f},
        {1, 0, 10000, 0.0f, 1.0f},    // measured against level 4 at most
        {3, 0, 350, 0.0f, 50.0f / 400.0f},
        {4, 0, 399, 0.0f, 399.0f / 400.0f},
        {4, 0, 450, 0.0f, 1.0f},      // from the level before the last nothing is walked
    };
    for (const Kind& kind : kItemKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " level " << c.level << " exp " << c.exp << " + "
                                            << c.added);
            std::unique_ptr<IGameCardBase> item = card(kind, c.level, c.exp);
            EXPECT_FLOAT_EQ(item->GetNextLevelRatio(), c.now);
            EXPECT_FLOAT_EQ(item->GetNextLevelRatio(c.added), c.predicted);
        }
    }
}

TEST_F(CardGrowthTest, AtTheMaximumLevelOnlyTheAccessoryMeasuresItsExp)
{
    for (const Kind& kind : kItemKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<IGameCardBase> item = card(kind, 5, 250);
        EXPECT_EQ(item->GetMaxLevel(), 5);
        EXPECT_TRUE(item->IsMaxLevel(0));
        // At the last level nothing is paid any more, so exp just piles up: 250 + 100 = 350. The
        // accessory shows that against its row's 500 as 0.7, and 1350 after the next addition is
        // capped; the other kinds report a full bar whatever the exp.
        item->AddExp(100);
        EXPECT_EQ(item->GetLevel(), 5);
        EXPECT_EQ(item->GetCurrExp(), 350);
        const bool accessory = item->GetObjType() == e_obj_accessori;
        EXPECT_FLOAT_EQ(item->GetNextLevelRatio(), accessory ? 350.0f / 500.0f : 1.0f);
        item->AddExp(1000);
        EXPECT_FLOAT_EQ(item->GetNextLevelRatio(), 1.0f);  // at most 1
    }
}

// Level 9 has no row: both costs fall to 0 and the next need is -1, which keeps a missing row
// apart from a row that really needs 0. The ratio is then 1. A fresh accessory at level 5 is the
// exception in the ratio column, since it measures its 0 exp against 500.
TEST_F(CardGrowthTest, CostsComeFromTheRowOfTheLevelAndFallBackWithoutIt)
{
    const struct { int level, expCost, silver, nextExp; float ratio; } cases[] = {
        {1, 30, 50, 100, 0.0f}, {3, 50, 70, 300, 0.0f}, {5, 70, 90, 500, 1.0f},
        {9, 0, 0, -1, 1.0f},  // no such row
    };
    for (const Kind& kind : kItemKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " level " << c.level);
            std::unique_ptr<IGameCardBase> item = card(kind, c.level);
            EXPECT_EQ(item->ExpCost(), c.expCost);
            EXPECT_EQ(item->GetNeedSilver(), c.silver);
            EXPECT_EQ(item->GetNextLevelExp(), c.nextExp);
            const bool accessoryAtMaximum = item->GetObjType() == e_obj_accessori && c.level == 5;
            EXPECT_FLOAT_EQ(item->GetNextLevelRatio(), accessoryAtMaximum ? 0.0f : c.ratio);
        }
    }
}

// When levels are paid, a missing row counts as a need of 0 and not as the -1 that GetNextLevelExp
// reports, so the exp is still 0 after the step. The walk then stops at level 1, whose row asks
// for 100.
TEST_F(CardGrowthTest, AMissingRowCostsNothingSoItsLevelIsPassedAtOnce)
{
    Struct_Equipmentinfo row;
    row.m_id = 1001;
    row.m_level = 0;  // no row 0
    CPlayerWeapon weapon;
    weapon.InitWithData(row);
    EXPECT_EQ(weapon.GetLevel(0), 1);
    weapon.AddExp(0);
    EXPECT_EQ(weapon.GetLevel(), 1);
    EXPECT_EQ(weapon.GetCurrExp(), 0);
}

TEST_F(CardGrowthTest, TheTeamReloadsWhenACardInUseGainsALevel)
{
    for (const Kind& kind : kItemKinds) {
        SCOPED_TRACE(kind.name);
        // The flag belongs to the shared team and the previous kind left it set, so it is cleared
        // before each half of the check.
        player().GetActiveTeam()->SetNeedReload(false);
        std::unique_ptr<IGameCardBase> item(kind.make());
        // Marked in use only after its exp is added.
        item->InitFromNetData(netCard(kind.dataId, 150, 1, true, 1));
        EXPECT_EQ(item->GetLevel(), 2);
        EXPECT_TRUE(item->IsInUse());
        EXPECT_FALSE(teamReload());
        item->AddExp(10);  // no level
        EXPECT_FALSE(teamReload());
        // 50 + 10 + 190 = 250 pays level 2's 200, and this time the card is in use, so the gained
        // level sets the flag.
        item->AddExp(190);
        EXPECT_EQ(item->GetLevel(), 3);
        EXPECT_TRUE(teamReload());

        player().GetActiveTeam()->SetNeedReload(false);
        std::unique_ptr<IGameCardBase> free = card(kind, 1);
        // 1000 exp carries the card through several levels, yet the team does not depend on a card
        // that is not in use.
        free->AddExp(1000);
        EXPECT_FALSE(teamReload());
    }
}

// The eater gains the other card's ExpCost, here 30 for a level 1 armour, which is too little for
// a level. Eating takes the card out of the player's lists but does not free it, so whoever calls
// EatObj still has to delete it.
TEST_F(CardGrowthTest, EatingMovesTheEatenCardsExpAndUnlistsItWithoutDestroyingIt)
{
    std::unique_ptr<IGameCardBase> eater = card(kItemKinds[0], 1);
    IGameCardBase* const eaten = kItemKinds[1].make();  // an armour: kinds need not match
    eaten->InitFromNetData(netCard(1002, 0, 77, false, 1));
    player().AddObj(eaten);
    ASSERT_EQ(player().GetObjCount(e_obj_armors), 1);
    EXPECT_EQ(eaten->ExpCost(), 30);

    eater->EatObj(eaten);
    EXPECT_EQ(eater->GetCurrExp(), 30);
    EXPECT_EQ(player().GetObjCount(e_obj_armors), 0);
    EXPECT_EQ(player().GetObjectByID(77), nullptr);
    EXPECT_EQ(eaten->GetGUID(), 77);  // still there for its owner
    delete eaten;

    // Null is ignored and the eater's exp stays at 30.
    eater->EatObj(nullptr);
    EXPECT_EQ(eater->GetCurrExp(), 30);
}

TEST_F(CardGrowthTest, ValuesBeyondIntSaturateAndNoNeedGivesAFullBar)
{
    useTables("extreme");  // level 1 needs 0 and gives 4e9 exp and silver; level 2 needs 4e9
    for (const Kind& kind : kItemKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<IGameCardBase> item(kind.make());
        // The card is loaded from a record because adding exp, even 0, would pass level 1 at once:
        // its need is 0.
        cardtest::loadRecord(*item, 0, 0, kind.dataId, 1);
        EXPECT_EQ(item->GetLevel(), 1);
        EXPECT_FLOAT_EQ(item->GetNextLevelRatio(), 1.0f);  // 0 of 0: full, not NaN
        EXPECT_EQ(item->ExpCost(), INT_MAX);
        EXPECT_EQ(item->GetNeedSilver(), INT_MAX);
        EXPECT_EQ(item->GetNextLevelExp(), 0);

        // The need of 0 is paid and level 2 is reached with the exp untouched. The exp now equals
        // the need that GetNextLevelExp reports, but the level does not rise: the reported value
        // is cut to INT_MAX while the comparison uses the full 4e9.
        item->AddExp(INT_MAX);
        EXPECT_EQ(item->GetLevel(), 2);
        EXPECT_EQ(item->GetCurrExp(), INT_MAX);
        EXPECT_EQ(item->GetNextLevelExp(), INT_MAX);
        item->AddExp(INT_MAX);
        EXPECT_EQ(item->GetCurrExp(), INT_MAX);  // no wrap
        EXPECT_EQ(item->GetLevel(), 2);
        // The prediction adds in a wider type and does not cut the sum: 4294967294 covers 4e9.
        // AddExp stores a cut sum and therefore stays at level 2 with the same amount.
        EXPECT_EQ(item->GetLevel(INT_MAX), 3);  // INT_MAX + INT_MAX pays 4e9
        const float ratio = item->GetNextLevelRatio(INT_MAX);
        EXPECT_TRUE(std::isfinite(ratio));
        EXPECT_LE(ratio, 1.0f);
        // INT_MAX + INT_MIN is -1, so exp can become negative and the bar has to clamp it. The
        // next addition would pass the lower limit and stops at INT_MIN.
        item->AddExp(INT_MIN);
        EXPECT_EQ(item->GetCurrExp(), -1);
        EXPECT_FLOAT_EQ(item->GetNextLevelRatio(), 0.0f);  // never below 0
        item->AddExp(INT_MIN);
        EXPECT_EQ(item->GetCurrExp(), INT_MIN);
    }
}

// Guards the walk over levels at both ends. From INT_MIN, counting upwards through the missing
// rows would take about two billion steps, and at INT_MAX the next level does not fit in an int.
TEST_F(CardGrowthTest, LevelsAtTheIntLimitsNeitherWrapNorWalkForLong)
{
    Struct_Equipmentinfo row;
    row.m_id = 1001;
    row.m_level = 0x80000000u;  // INT_MIN, as a damaged record could give
    CPlayerWeapon weapon;
    weapon.InitWithData(row);
    EXPECT_EQ(weapon.GetLevel(), INT_MIN);
    EXPECT_EQ(weapon.GetLevel(0), 1);
    // The prediction starts from level 1, the first level with a row, so 50 of its 100 is half a
    // bar.
    EXPECT_FLOAT_EQ(weapon.GetNextLevelRatio(50), 0.5f);
    weapon.AddExp(0);
    EXPECT_EQ(weapon.GetLevel(), 1);

    row.m_level = INT_MAX;
    weapon.InitWithData(row);
    EXPECT_EQ(weapon.GetLevel(5), INT_MAX);
    EXPECT_FLOAT_EQ(weapon.GetNextLevelRatio(5), 1.0f);  // no row at that level
    weapon.AddExp(5);
    EXPECT_EQ(weapon.GetLevel(), INT_MAX);

    CPlayerMark mark;
    // The same rule for a mark, this time with exp on the card: the missing levels cost nothing,
    // so the 5 exp is intact when it arrives at level 1.
    cardtest::loadRecord(mark, 5, 1, 5001, INT_MIN);
    EXPECT_EQ(mark.GetLevel(), INT_MIN);
    mark.AddExp(0);
    EXPECT_EQ(mark.GetLevel(), 1);
    EXPECT_EQ(mark.GetCurrExp(), 5);
}

// In these cases power grows by 6 a level from the row's 40: level 3 gives 40 + 2 * 6 = 52 and
// level 5 gives 64. The minimum and maximum are equal, and the chakra values stay 0.
TEST_F(CardGrowthTest, NinjutsuGiveAttackAndDefenceAlikeAndMarksNoStats)
{
    const struct { int level, power; } cases[] = {{1, 40}, {3, 52}, {5, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        CPlayerNinjutsu ninjutsu;
        ninjutsu.InitFromNetData(netCard(3001, 0, 0, false, c.level));
        EXPECT_EQ(ninjutsu.GetAttackMin(), c.power);
        EXPECT_EQ(ninjutsu.GetAttackMax(), c.power);
        EXPECT_EQ(ninjutsu.GetDefenseMin(), c.power);
        EXPECT_EQ(ninjutsu.GetDefenseMax(), c.power);
        EXPECT_EQ(ninjutsu.GetChakraMin(), 0);
        EXPECT_EQ(ninjutsu.GetChakraMax(), 0);
        EXPECT_EQ(ninjutsu.GetName(), "Fire Ball");
        EXPECT_EQ(ninjutsu.GetDesc(), "A ball of fire.");
        EXPECT_EQ(ninjutsu.GetQuality(), 4);
        // The growth is worked out when a stat is asked for; the card's copy of the row keeps the
        // base value of 40 at any of these levels.
        EXPECT_EQ(ninjutsu.GetData().m_attack, 40u);

        CPlayerMark mark;
        mark.InitFromNetData(netCard(5001, 0, 0, false, c.level));
        for (const int stat : {mark.GetAttackMin(), mark.GetAttackMax(), mark.GetDefenseMin(), mark.GetDefenseMax(),
                               mark.GetChakraMin(), mark.GetChakraMax()})
            EXPECT_EQ(stat, 0);
    }
}

// The setters can be called on these kinds through the base class but have no effect, so code that
// handles mixed cards needs no check of the kind before calling them.
TEST_F(CardGrowthTest, OnlyNinjasHaveABookIdAndStrengthOrReincarnationLevels)
{
    for (const Kind& kind : kItemKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<IGameCardBase> item = card(kind, 1);
        item->SetStrengthLevel(5);
        item->SetReincarnationLevel(2);
        EXPECT_EQ(item->GetStrengthLevel(), 0);
        EXPECT_EQ(item->GetReincarnationLevel(), 0);
        EXPECT_EQ(item->GetBookID(), 0);
    }
}

}  // namespace
