// The profile side of the player model: defaults, the "user" element,
// currencies, levels and merit.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "tests/Classes/gameobj/ModelFixture.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

// These tests set the player's state by writing straight into profile(), act through player(), and
// read the result back from either side. Both reach the same data, so a value set on the profile
// takes part in the next call. GoogleTest builds a new fixture object for each test, and many
// expectations start from the defaults of the first test, such as 8 energy, 3 fights and 1000
// silver. Numbers for levels and ranks come from the loaded tables, which usePack("odd") switches
// for two of the tests, so a change to the table data moves the expected values here.
class PlayerProfileTest : public modeltest::ModelTest {};
using LevelUps = std::vector<std::pair<int, int>>;

TEST_F(PlayerProfileTest, ANewProfileHoldsTheDefaults)
{
    // A reference and not a copy, because the last check of this test must see what
    // UpdateEnergyPassTime did to the live profile.
    const CProfileData& p = *profile();
    EXPECT_EQ(p.m_name, "noname");
    EXPECT_EQ(p.m_uid, "");
    const struct {
        const char* name;
        int value;
        int expected;
    } fields[] = {
        {"m_countrytype", p.m_countrytype, 0}, {"m_avatar", p.m_avatar, 0},
        {"m_level", p.m_level, 1},             {"m_exp", p.m_exp, 0},
        {"m_bodyvalue", p.m_bodyvalue, 8},     {"m_fightcount", p.m_fightcount, 3},
        {"m_gold", p.m_gold, 100},             {"m_silver", p.m_silver, 1000},
        {"m_maxmembersize", p.m_maxmembersize, 0}, {"m_maxTowerFloor", p.m_maxTowerFloor, 0},
        {"m_meritlevel", p.m_meritlevel, 1},   {"m_meritexp", p.m_meritexp, 0},
        {"m_runtowercount", p.m_runtowercount, 1}, {"m_attactlow", p.m_attactlow, 0},
        {"m_attacthigh", p.m_attacthigh, 0},   {"m_defenselow", p.m_defenselow, 0},
        {"m_defensehigh", p.m_defensehigh, 0}, {"m_chakralow", p.m_chakralow, 0},
        {"m_chakrahigh", p.m_chakrahigh, 0},   {"m_caneat", p.m_caneat, 0},
        {"m_normalchapterid", p.m_normalchapterid, 1}, {"m_normalroundid", p.m_normalroundid, 1},
        {"m_normalsubroundid", p.m_normalsubroundid, 1}, {"m_normalrestback", p.m_normalrestback, 0},
        {"m_normalmaxround", p.m_normalmaxround, 1}, {"m_viplevel", p.m_viplevel, 0},
        {"m_warpower", p.m_warpower, 0},       {"m_totallog", p.m_totallog, 0},
        {"m_continuelog", p.m_continuelog, 0},
    };
    // The loop uses EXPECT and prints the field's name, so one run reports every default that
    // differs instead of stopping at the first.
    for (const auto& field : fields) {
        EXPECT_EQ(field.value, field.expected) << field.name;
    }
    // e_con_typecount is one past the last real type, so the loop covers the whole enum and picks
    // up new types placed before it.
    for (int type = 0; type < e_con_typecount; ++type) {
        EXPECT_EQ(player()->GetConsumableCount(static_cast<ECONSUMABLETYPE>(type)), 0) << "consumable " << type;
    }
    EXPECT_EQ(player()->GetActiveTeam()->GetMemberCount(), 0);
    EXPECT_FALSE(player()->GetActiveTeam()->GetNeedReload());
    EXPECT_EQ(player()->GetLotteryProgress(), 0);
    EXPECT_EQ(player()->GetActivityNewsNum(), 0);
    EXPECT_EQ(player()->GetMoraOpen(), 0);
    EXPECT_TRUE(player()->GetTokaraOpened());
    EXPECT_TRUE(player()->GetNanOpened());
    EXPECT_EQ(player()->GetMaxChapter(), 0);
    // No interval yet: nothing recovers before the first "user" element.
    player()->UpdateEnergyPassTime();
    EXPECT_EQ(p.m_bodyvalue, 8);
}

TEST_F(PlayerProfileTest, AFullUserElementFillsEveryFieldAsSent)
{
    // Values are taken as they come: the energy of 50 is stored although level 3 allows only 40.
    // The table below must be built after this call, since its rows copy the profile's numbers.
    player()->UpdatePlayerDataFromXML(replyChild("user_full.xml", "user"));
    const CProfileData& p = *profile();
    EXPECT_EQ(p.m_uid, "u-1001");
    EXPECT_EQ(p.m_name, "Isotaka");
    // Names here are the element names, which often differ from the members: "cash" fills m_gold,
    // "coin" m_silver, "cursp" m_fightcount and "score" m_exp. The six attack, defense and chakra
    // values run from 11 to 16, so two swapped fields would show up.
    const struct {
        const char* name;
        int value;
        int expected;
    } fields[] = {
        {"cash", p.m_gold, 250},         {"coin", p.m_silver, 4321},
        {"curaction", p.m_bodyvalue, 50}, {"cursp", p.m_fightcount, 7},
        {"level", p.m_level, 3},         {"country", p.m_countrytype, 2},
        {"attactlow", p.m_attactlow, 11}, {"attacthigh", p.m_attacthigh, 12},
        {"defenselow", p.m_defenselow, 13}, {"defensehigh", p.m_defensehigh, 14},
        {"chakralow", p.m_chakralow, 15}, {"chakrahigh", p.m_chakrahigh, 16},
        {"caneat", p.m_caneat, 1},       {"meritlevel", p.m_meritlevel, 2},
        {"meritscore", p.m_meritexp, 42}, {"warpower", p.m_warpower, 900},
        {"score", p.m_exp, 60},          {"maxteammember", p.m_maxmembersize, 3},
        {"viplevel", p.m_viplevel, 4},
    };
    for (const auto& field : fields) {
        EXPECT_EQ(field.value, field.expected) << field.name;
    }
    EXPECT_EQ(player()->GetVipLevel(), 4);
    EXPECT_EQ(player()->GetCountryType(), 2);
    EXPECT_EQ(player()->GetMeritLevel(), 2);
    EXPECT_EQ(player()->GetMaxTeamMembers(), 3);
    EXPECT_EQ(player()->GetActiveTeam()->GetMemberCount(), 3) << "the team grows to the slot count";
    // 50 energy over the level's maximum of 40 stays until the next interval ends.
    EXPECT_EQ(player()->GetMaxBodyValue(), 40);
    // This call stands for one second: 299 + 1 reaches the 300 of the interval, and at its end the
    // surplus energy drops to the maximum instead of growing further.
    player()->UpdateEnergyPassTime();
    EXPECT_EQ(p.m_bodyvalue, 40) << "299 s passed of 300: the tick completes the interval";
    // The PK timer read 20 s passed of 600.
    EXPECT_EQ(player()->GetPkRestTimeText(), "00:09:40");
}

// The second element is read over the first, so each expectation shows either a new value or one
// left from user_full.xml, such as the 4321 silver.
TEST_F(PlayerProfileTest, MissingOrEmptyUserChildrenKeepTheirFields)
{
    player()->UpdatePlayerDataFromXML(replyChild("user_full.xml", "user"));
    player()->UpdatePlayerDataFromXML(replyChild("user_sparse.xml", "user"));
    const CProfileData& p = *profile();
    EXPECT_EQ(p.m_uid, "") << "an id element without text gives an empty id";
    EXPECT_EQ(p.m_name, "Isotaka") << "a nick without text is ignored";
    EXPECT_EQ(p.m_gold, -7) << "values are stored as sent";
    EXPECT_EQ(p.m_silver, 4321);
    EXPECT_EQ(p.m_level, 4);
    // Level 4 needs only 150 exp, yet the level stays at 4 with this amount. Reading an element
    // stores level and exp and does not run the climb that AddExp does.
    EXPECT_EQ(p.m_exp, INT_MAX) << "a value beyond 32 bits is clamped";
    EXPECT_EQ(p.m_bodyvalue, 50);
    EXPECT_EQ(p.m_meritexp, 42);
    EXPECT_EQ(p.m_viplevel, 4);
    // The slot count went from 3 to 5 and the team followed, as growing is allowed on every
    // update.
    EXPECT_EQ(player()->GetActiveTeam()->GetMemberCount(), 5);

    // Without any child nothing changes; null reads nothing.
    player()->UpdatePlayerDataFromXML(parse("<user/>"));
    player()->UpdatePlayerDataFromXML(pugi::xml_node());
    // The sign-in variant sizes the team exactly when it has a count, so a null node must not be
    // taken as a count of 0, which would empty the five slots.
    player()->InitPlayerDataFromXML(pugi::xml_node());
    EXPECT_EQ(p.m_uid, "");
    EXPECT_EQ(p.m_level, 4);
    EXPECT_EQ(player()->GetActiveTeam()->GetMemberCount(), 5);
}

// The update path may only add slots, while the Init path sets the size in both directions. Both
// limit the team to kMaxSlots.
TEST_F(PlayerProfileTest, TheTeamGrowsFromUserElementsAndIsSizedOnceBySignIn)
{
    CActiveTeamMgr* team = player()->GetActiveTeam();
    // The rows form a sequence on one team, so their order matters. The second expects 4 only
    // because the first made the team that large, and the fourth expects 2 because of the third.
    const struct {
        const char* slots;
        bool init;
        int expected;
    } cases[] = {
        {"4", false, 4},
        {"2", false, 4},           // later elements never shrink the team
        {"2", true, 2},            // the sign-in sizes it exactly
        {"-3", false, 2},          // compared signed: nothing added
        {"-3", true, 0},
        {"1000000", false, CActiveTeamMgr::kMaxSlots},
        {"1000000", true, CActiveTeamMgr::kMaxSlots},
    };
    for (const auto& c : cases) {
        pugi::xml_node user = parse(std::string("<user><maxteammember>") + c.slots + "</maxteammember></user>");
        if (c.init) {
            player()->InitPlayerDataFromXML(user);
        } else {
            player()->UpdatePlayerDataFromXML(user);
        }
        EXPECT_EQ(team->GetMemberCount(), c.expected) << c.slots << (c.init ? " at sign-in" : "");
        // The profile keeps the number as sent, even -3 or 1000000. Only the team's own size is
        // limited, so the two counts can differ.
        EXPECT_EQ(player()->GetMaxTeamMembers(), std::stoi(c.slots));
    }
}

// Level 3 needs 100 and level 4 needs 150, so 300 exp pays for both and leaves 300 - 100 - 150 =
// 50 at level 5. Energy and fights are refilled to the maxima of the level reached, 50 and 15, not
// to those of level 4.
TEST_F(PlayerProfileTest, ExpRaisesSeveralLevelsWithOneMessageEachAndRefills)
{
    profile()->m_level = 3;
    profile()->m_bodyvalue = 1;
    profile()->m_fightcount = 1;
    profile()->m_maxmembersize = 2;
    player()->AddExp(300);
    EXPECT_EQ(profile()->m_level, 5);
    EXPECT_EQ(profile()->m_exp, 50);
    // Each pair holds the old and the new level. Taking the list also empties it, which is why the
    // later check after AddExp(1000) can expect no entries.
    EXPECT_EQ(takeLevelUps(), (LevelUps{{3, 4}, {4, 5}}));
    EXPECT_EQ(profile()->m_bodyvalue, 50);
    EXPECT_EQ(profile()->m_fightcount, 15);
    EXPECT_EQ(player()->GetMaxBodyValue(), 50);
    EXPECT_EQ(player()->GetMaxAttackCount(), 15);
    // The level-up brought the team to the profile's slot count of 2. Without a level gained, the
    // count of 4 set below is not applied.
    EXPECT_EQ(player()->GetActiveTeam()->GetMemberCount(), 2);

    // At the last level exp only gathers, and the team is left alone.
    profile()->m_maxmembersize = 4;
    player()->AddExp(1000);
    EXPECT_EQ(profile()->m_level, 5);
    EXPECT_EQ(profile()->m_exp, 1050);
    EXPECT_TRUE(takeLevelUps().empty());
    EXPECT_EQ(player()->GetActiveTeam()->GetMemberCount(), 2);
    // 1050 + INT_MAX would overflow an int, so the sum stops at the limit.
    player()->AddExp(INT_MAX);
    EXPECT_EQ(profile()->m_exp, INT_MAX);
}

TEST_F(PlayerProfileTest, ExpBelowTheNeedOrAtALevelWithoutARowOnlyGathers)
{
    // The need is inclusive: 99 of 100 stays at level 3, while exactly 100 gives level 4 with 0
    // left. A negative amount may push exp below zero, 50 - 80 = -30, without costing a level.
    const struct {
        int level;
        int exp;
        int add;
        int expectedLevel;
        int expectedExp;
    } cases[] = {
        {3, 0, 99, 3, 99},
        {3, 0, 100, 4, 0},
        {3, 50, -80, 3, -30},
        {9, 0, 500, 9, 500},  // no row for level 9
        {0, 0, 500, 0, 500},  // nor for level 0
    };
    for (const auto& c : cases) {
        // Level and exp are written anew for every row, so no case depends on the one before it.
        profile()->m_level = c.level;
        profile()->m_exp = c.exp;
        player()->AddExp(c.add);
        EXPECT_EQ(profile()->m_level, c.expectedLevel) << "level " << c.level << " + " << c.add;
        EXPECT_EQ(profile()->m_exp, c.expectedExp) << "level " << c.level << " + " << c.add;
        // Drops the message of the 100 exp row, so that it does not pile up across cases.
        takeLevelUps();
    }
}

TEST_F(PlayerProfileTest, ALevelGainedIntoAMissingRowKeepsEnergyAndPk)
{
    // In this pack level 1 has a need of 0 and level 2 has no row. The climb therefore takes one
    // free step, keeps all 5 exp, and ends because there is no further need to compare with.
    usePack("odd");
    profile()->m_bodyvalue = 12;
    profile()->m_fightcount = 2;
    player()->AddExp(5);
    EXPECT_EQ(profile()->m_level, 2) << "level 1 needs nothing";
    EXPECT_EQ(profile()->m_exp, 5);
    EXPECT_EQ(takeLevelUps(), (LevelUps{{1, 2}}));
    // The maxima are -1 at a level without a row, so a refill that used them blindly would leave
    // -1 energy and fights.
    EXPECT_EQ(profile()->m_bodyvalue, 12);
    EXPECT_EQ(profile()->m_fightcount, 2);
    EXPECT_EQ(player()->GetMaxBodyValue(), -1);
    EXPECT_EQ(player()->GetNextLevelExp(), -1);
}

// Ranks 1, 2 and 3 need 100, 200 and 300. From rank 1, 350 pays for the first two and leaves 50;
// then 50 + 400 - 300 = 150 remains at rank 4.
TEST_F(PlayerProfileTest, MeritRisesAlongTheRanksWithoutEvents)
{
    player()->AddMerit(350);
    EXPECT_EQ(player()->GetMeritLevel(), 3);
    EXPECT_EQ(profile()->m_meritexp, 50);
    // Merit shares the climbing scheme with exp but must not post level-up messages, or listeners
    // would take a new rank for a new level.
    EXPECT_TRUE(takeLevelUps().empty());
    // Rank 3 is the last row: the rise past it reaches a rank without a row, where it stops.
    player()->AddMerit(400);
    EXPECT_EQ(player()->GetMeritLevel(), 4);
    EXPECT_EQ(profile()->m_meritexp, 150);
    player()->AddMerit(INT_MAX);
    EXPECT_EQ(player()->GetMeritLevel(), 4);
    EXPECT_EQ(profile()->m_meritexp, INT_MAX);
}

TEST_F(PlayerProfileTest, LevelAndMeritLookups)
{
    profile()->m_level = 3;
    profile()->m_exp = 50;
    profile()->m_meritlevel = 2;
    EXPECT_EQ(player()->GetNextLevelExp(), 100);
    EXPECT_FLOAT_EQ(player()->GetLevelRatio(), 0.5f);
    // The first number is the bonus of level 3, the second that of merit rank 2. The two are
    // looked up separately and added.
    EXPECT_EQ(player()->GetPlayerAttack(), 30 + 6);
    EXPECT_EQ(player()->GetPlayerDefense(), 15 + 8);
    EXPECT_EQ(player()->GetMeritIcon(), "medal_02");
    const Struct_Playerlevel row = player()->GetPlayerLevelInfo(4);
    EXPECT_EQ(row.m_id, 4u);
    EXPECT_EQ(row.m_needexp, 150u);
    EXPECT_EQ(row.m_maxenergy, 45u);
    // An unknown level gives a row of zeros, so an m_id of 0 tells callers that nothing was found.
    EXPECT_EQ(player()->GetPlayerLevelInfo(9).m_id, 0u);
    EXPECT_EQ(player()->GetPlayerLevelInfo(9).m_needexp, 0u);

    // The amount is added to what the rank needs, not to the player's own merit: rank 2 gives 200
    // + 5. A result of 0 is valid, as in 300 - 300, and only -1 means that the rank has no row.
    const struct {
        int rank;
        int add;
        int expected;
    } merits[] = {{1, 0, 100}, {2, 5, 205}, {3, -300, 0}, {0, 5, -1}, {4, 5, -1}, {3, INT_MAX, INT_MAX}};
    for (const auto& c : merits) {
        EXPECT_EQ(player()->GetCurrentMerit(c.rank, c.add), c.expected) << "rank " << c.rank << " + " << c.add;
    }
    const struct {
        int rank;
        const char* icon;
    } icons[] = {{1, "medal_01"}, {3, "medal_03"}, {0, ""}, {4, ""}, {-1, ""}};
    for (const auto& c : icons) {
        profile()->m_meritlevel = c.rank;
        EXPECT_EQ(player()->GetMeritIcon(), c.icon) << "rank " << c.rank;
    }

    // Without rows the bonuses add nothing and the ratio is 0.
    profile()->m_level = 9;
    profile()->m_meritlevel = 9;
    EXPECT_EQ(player()->GetPlayerAttack(), 0);
    EXPECT_EQ(player()->GetPlayerDefense(), 0);
    EXPECT_FLOAT_EQ(player()->GetLevelRatio(), 0.0f);
    // Level 9 still has no row, so the 9 comes from merit rank 3 alone. One missing row does not
    // cancel the other bonus.
    profile()->m_meritlevel = 3;
    EXPECT_EQ(player()->GetPlayerAttack(), 9);
}

// The table columns are unsigned while the profile uses int. A plain conversion of a large value
// could turn negative, so the getters limit it to INT_MAX first.
TEST_F(PlayerProfileTest, UnsignedTableValuesBeyondIntAreClampedAndANeedOfZeroGivesNoRatio)
{
    usePack("odd");
    profile()->m_exp = 7;
    // With 7 exp and a need of 0 the ratio would be a division by zero, so 0 is returned instead.
    EXPECT_FLOAT_EQ(player()->GetLevelRatio(), 0.0f);
    EXPECT_EQ(player()->GetMaxBodyValue(), INT_MAX);
    EXPECT_EQ(player()->GetMaxAttackCount(), INT_MAX);
    EXPECT_EQ(player()->GetPlayerAttack(), INT_MAX);
    player()->FullRecover();
    EXPECT_EQ(profile()->m_bodyvalue, INT_MAX);
    // Adding to a full INT_MAX must neither overflow nor wrap before the cap is applied.
    player()->AddBodyValue(5);
    EXPECT_EQ(profile()->m_bodyvalue, INT_MAX);
}

// A cost larger than the balance is refused whole, not cut to what is there: 100 - 150 leaves 100.
// SetGold refuses negative values in the same way. The rule belongs to these two methods, as the
// "user" element can still store a negative amount.
TEST_F(PlayerProfileTest, GoldIsNeverTakenBelowZero)
{
    const struct {
        const char* what;
        int start;
        bool set;
        int value;
        int expected;
    } cases[] = {
        {"AddGold(-150)", 100, false, -150, 100},
        {"AddGold(-100)", 100, false, -100, 0},
        {"AddGold(50)", 100, false, 50, 150},
        {"AddGold(INT_MAX)", 100, false, INT_MAX, INT_MAX},
        {"AddGold(INT_MIN)", 100, false, INT_MIN, 100},
        {"SetGold(-1)", 100, true, -1, 100},
        {"SetGold(0)", 100, true, 0, 0},
        {"SetGold(77)", 100, true, 77, 77},
    };
    for (const auto& c : cases) {
        profile()->m_gold = c.start;
        if (c.set) {
            player()->SetGold(c.value);
        } else {
            player()->AddGold(c.value);
        }
        EXPECT_EQ(profile()->m_gold, c.expected) << c.what;
    }
    // Silver has no guard but stops at the 32-bit limits.
    player()->AddSilver(-5000);
    EXPECT_EQ(profile()->m_silver, -4000);
    // -4000 + INT_MIN lies below the int range and stays at its lower end.
    player()->AddSilver(INT_MIN);
    EXPECT_EQ(profile()->m_silver, INT_MIN);
    profile()->m_silver = 1;
    player()->AddSilver(INT_MAX);
    EXPECT_EQ(profile()->m_silver, INT_MAX);
}

// Adding and setting treat the maximum differently. AddBodyValue cuts the sum to it, 30 + 100
// giving 40, while SetBodyValue ignores a value above it and keeps the old one.
TEST_F(PlayerProfileTest, EnergyAndPkAreCappedAtTheLevelsMaxima)
{
    profile()->m_level = 3;  // maxima 40 energy, 10 PK
    CProfileData& p = *profile();
    p.m_bodyvalue = 30;
    player()->AddBodyValue(100);
    EXPECT_EQ(p.m_bodyvalue, 40);
    player()->AddBodyValue(-45);
    EXPECT_EQ(p.m_bodyvalue, -5) << "only the maximum is a cap";
    // Tried while energy is -5, so a refused value can be told from one cut to 40.
    player()->SetBodyValue(41);
    EXPECT_EQ(p.m_bodyvalue, -5);
    player()->SetBodyValue(40);
    EXPECT_EQ(p.m_bodyvalue, 40);
    player()->AddAttackVal(3);
    EXPECT_EQ(p.m_fightcount, 6);
    player()->AddAttackVal(30);
    EXPECT_EQ(p.m_fightcount, 10);
    player()->SetAttackVal(11);
    EXPECT_EQ(p.m_fightcount, 10);
    player()->SetAttackVal(0);
    EXPECT_FALSE(player()->CanFight());
    p.m_bodyvalue = 1;
    player()->FullRecover();
    EXPECT_EQ(p.m_bodyvalue, 40);
    EXPECT_EQ(p.m_fightcount, 10);
    EXPECT_TRUE(player()->CanFight());
}

// -1 means that no maximum is known and must not be compared as a number: taken as a cap, it would
// pull 8 + 100 down to -1. Sums and set values are kept whole instead, and FullRecover changes
// nothing.
TEST_F(PlayerProfileTest, ALevelWithoutARowHasNoMaximaAndCapsNothing)
{
    CProfileData& p = *profile();
    p.m_level = 9;
    EXPECT_EQ(player()->GetMaxBodyValue(), -1);
    EXPECT_EQ(player()->GetMaxAttackCount(), -1);
    EXPECT_EQ(player()->GetNextLevelExp(), -1);
    player()->AddBodyValue(100);
    EXPECT_EQ(p.m_bodyvalue, 108);
    player()->SetBodyValue(500);
    EXPECT_EQ(p.m_bodyvalue, 500);
    player()->AddAttackVal(7);
    EXPECT_EQ(p.m_fightcount, 10);
    player()->SetAttackVal(70);
    EXPECT_EQ(p.m_fightcount, 70);
    player()->FullRecover();
    EXPECT_EQ(p.m_bodyvalue, 500) << "never -1";
    EXPECT_EQ(p.m_fightcount, 70) << "never -1";
}

// Counts add up per type and stop at INT_MAX. The type is range-checked on writing and on reading,
// so e_con_typecount and -1 are ignored when added and read as 0.
TEST_F(PlayerProfileTest, ConsumablesCountsAndSettingsTheScriptsKeep)
{
    player()->AddConsumableCount(e_con_bigbody, 3);
    player()->AddConsumableCount(e_con_bigbody, 2);
    player()->AddConsumableCount(e_con_smallcheck, INT_MAX);
    player()->AddConsumableCount(e_con_smallcheck, 1);
    player()->AddConsumableCount(e_con_typecount, 9);
    player()->AddConsumableCount(static_cast<ECONSUMABLETYPE>(-1), 9);
    EXPECT_EQ(player()->GetConsumableCount(e_con_bigbody), 5);
    EXPECT_EQ(player()->GetConsumableCount(e_con_smallcheck), INT_MAX);
    EXPECT_EQ(player()->GetConsumableCount(e_con_bigfight), 0);
    EXPECT_EQ(player()->GetConsumableCount(e_con_typecount), 0);
    EXPECT_EQ(player()->GetConsumableCount(static_cast<ECONSUMABLETYPE>(-1)), 0);

    player()->SetCountryType(3);
    player()->SetVipLevel(12);
    player()->SetTotalLoginDay(40);
    player()->SetContinueLoginDays(6);
    player()->SetActivityNewsNum(2);
    player()->SetMoraOpen(1);
    player()->SetLotteryProgress(5);
    player()->SetTokaraOpened(false);
    player()->SetNanOpened(false);
    // Called between the setters and the checks to show that it leaves all these settings as they
    // are.
    player()->InitPlayerInfoData();
    EXPECT_EQ(player()->GetCountryType(), 3);
    EXPECT_EQ(player()->GetVipLevel(), 12);
    EXPECT_EQ(player()->GetTotalLoginDay(), 40);
    EXPECT_EQ(player()->GetContinueLoginDays(), 6);
    EXPECT_EQ(player()->GetActivityNewsNum(), 2);
    EXPECT_EQ(player()->GetMoraOpen(), 1);
    EXPECT_EQ(player()->GetLotteryProgress(), 5);
    EXPECT_FALSE(player()->GetTokaraOpened());
    EXPECT_FALSE(player()->GetNanOpened());
    // The login day setters write into the profile itself, so its fields show the same 40 and 6 as
    // the getters.
    EXPECT_EQ(profile()->m_totallog, 40);
    EXPECT_EQ(profile()->m_continuelog, 6);
}

}  // namespace
