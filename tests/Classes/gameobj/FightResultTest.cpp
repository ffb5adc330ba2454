/*
 * Checks how the XML of a fight reply becomes a CFightResultData: the ninjas of both sides, the
 * rounds, the reward, the enemy's details and the attack and defence totals. The file-based tests
 * go through the fixture's read, which clears the shared record before parsing, because lists are
 * appended to and a value the reply lacks can keep its old one. Odd input is fed as small XML
 * fragments, mostly straight to the Add methods, with CalcAttackVal called once sides and rounds
 * are in. Helpers flatten records into vectors of int, so whole lists are compared at once, and
 * the expected rows depend on the helpers' field order.
 */
#include "Classes/gameobj/CFightResultData.h"
#include "gx/support/GXXmlReader.h"
#include "tests/Classes/gameobj/ModelFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using modeltest::ModelTest;

// Fields in order, for readable comparisons.
std::vector<int> fields(const FightNinjaData& n)
{
    // Twelve values, with the dead flag as 0 or 1. The end value, which feeds the totals, is the
    // fifth.
    return {n.m_id, n.m_bagid, n.m_low, n.m_high, n.m_end, n.m_reserved1, n.m_reserved2,
            n.m_level, n.m_attri, n.m_dead ? 1 : 0, n.m_starlevel, n.m_newlife};
}

std::vector<int> fields(const FightRoundData& r)
{
    // Sixteen values. The seventh and eighth, the limit's cause and its value, decide together
    // whether a limit is added to my total, to the enemy's or to neither.
    return {r.m_myNinja,    r.m_myValue,    r.m_myAttri,      r.m_enemyNinja, r.m_enemyValue,     r.m_enemyAttri,
            r.m_causeLimit, r.m_limitVal,   r.m_myFinal,      r.m_enemyFinal, r.m_mySkill,        r.m_mySkillValue,
            r.m_myChakra,   r.m_enemySkill, r.m_enemySkillValue, r.m_enemyChakra};
}

std::vector<int> numbers(const FightReward& r)
{
    // Just the nine plain numbers. The card and prop lists are left out and have to be compared
    // separately.
    return {r.m_dropid, r.m_silver, r.m_exp, r.m_gold, r.m_markchip, r.m_bodyvalue, r.m_fightvalue, r.m_merit,
            r.m_rewardtype};
}

std::vector<int> fields(const CardNetData& c)
{
    return {c.m_dataid, c.m_exp,   c.m_guid, c.m_isused ? 1 : 0,   c.m_type,
            c.m_count,  c.m_level, c.m_camp, c.m_strengthLevel, c.m_reincarnationLevel};
}

template <typename T>
std::vector<std::vector<int>> allFields(const std::vector<T>& records)
{
    // The call below picks the overload of fields for T. Ordinary lookup inside a template sees
    // what is declared before it, so an overload for another record type belongs above this
    // function.
    std::vector<std::vector<int>> out;
    for (const T& record : records) {
        out.push_back(fields(record));
    }
    return out;
}

class FightResultTest : public ModelTest {
protected:
    // A fight cleared and read from a reply file.
    void read(const std::string& file)
    {
        // Clearing comes first so that one record can be read into again and again, as the loops
        // and second reads below do, without lists from the previous reply.
        m_fight.Clear();
        m_fight.InitFromXML(reply(file));
    }

    CFightResultData m_fight;
};

TEST_F(FightResultTest, ANewRecordHasEveryNumberSet)
{
    const CFightResultData fresh;
    EXPECT_EQ(fresh.GetFightType(), 0);
    EXPECT_EQ(fresh.GetMyFightType(), 0);
    EXPECT_FALSE(fresh.IsWin());
    EXPECT_EQ(fresh.GetVipLevel(), 0);
    EXPECT_EQ(fresh.GetMyAttack(), 0);
    EXPECT_EQ(fresh.GetEnemyDefense(), 0);
    EXPECT_TRUE(fresh.GetMyNinjas().empty());
    EXPECT_TRUE(fresh.GetEnemyNinjas().empty());
    EXPECT_TRUE(fresh.GetFightRound().empty());
    // A second, non-const record, since GetExtData stores a name it does not know and so changes
    // the record it is asked on.
    CFightResultData other;
    // The drop id starts at -1 and not 0, which keeps "no award seen" apart from an award with
    // drop id 0.
    EXPECT_EQ(numbers(*other.GetRewardData()), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(other.GetRewardData()->cardCount(), 0);
    EXPECT_EQ(other.GetRewardData()->propCount(), 0);
    EXPECT_EQ(other.GetEnemyName(), "");
    const FightEnemyInfo* enemy = other.GetEnemyInfo();
    EXPECT_EQ(std::vector<int>({enemy->m_level, enemy->m_country, enemy->m_uid}), std::vector<int>(3, 0));
    EXPECT_EQ(other.GetExtData("feat"), 0);
}

TEST_F(FightResultTest, SidesAndRoundsFollowTheRepliesType)
{
    // The totals add up the end values of a side, the limits it gains and its skill values. In the
    // first reply the third round has cause 0 and limit -3, which goes to neither side. In the
    // defence reply the cause is -1, so the limit 4 goes to the enemy: 70 + 30 + 4 + 11 = 115,
    // against 150 + 6 = 156 for me.
    const struct {
        const char* file;
        int myFightType;
        bool won;
        std::vector<std::vector<int>> enemy;
        std::vector<std::vector<int>> mine;
        std::vector<std::vector<int>> rounds;
        int myAttack;
        int enemyDefense;
    } cases[] = {
        {"fight_attack.xml", 0, true,
         {{100, 901, 30, 40, 50, 0, 0, 9, 3, 0, 0, 0}},
         {{1, 11, 10, 20, 100, 0, 0, 5, 1, 0, 3, 1}, {2, 12, 15, 25, 200, 0, 0, 6, 2, 0, 0, 0}},
         {{1, 300, 1, 100, 250, 3, 1, 12, 280, 0, 52, 8, 4, 1, 9, 1},
          {2, 200, 2, 100, 40, 3, -1, 7, 190, 0, 0, 0, 0, 0, 0, 0},
          {2, 190, 2, 0, 0, 0, 0, -3, 0, 0, 0, 0, 0, 0, 0, 0}},
         // 300 + 12 (my limit) + 8 (my skill); 50 + 7 (the enemy's limit) + 9 (its skill).
         320, 66},
        {"fight_defend.xml", 1, false,
         {{100, 901, 1, 2, 70, 0, 0, 9, 5, 0, 0, 0}, {101, 902, 3, 4, 30, 0, 0, 3, 4, 0, 0, 2}},
         {{2, 12, 15, 25, 150, 0, 0, 6, 2, 0, 4, 0}},
         {{2, 350, 2, 100, 400, 5, -1, 4, 120, 0, 52, 6, 2, 53, 11, 5}},
         156, 115},
        {"fight_type2.xml", 2, true,
         {{100, 901, 0, 0, 20, 0, 0, 2, 3, 0, 0, 0}},
         {{1, 11, 0, 0, 10, 0, 0, 1, 1, 0, 0, 0}},
         {{100, 20, 3, 1, 10, 1, 1, 2, 15, 5, 0, 0, 0, 1, 3, 1}},
         12, 23},
    };
    for (const auto& c : cases) {
        // The three replies go into the same record, so ninjas or rounds left from the one before
        // would show up as extra rows.
        read(c.file);
        EXPECT_EQ(m_fight.GetMyFightType(), c.myFightType) << c.file;
        EXPECT_EQ(m_fight.IsWin(), c.won) << c.file;
        EXPECT_EQ(allFields(m_fight.GetEnemyNinjas()), c.enemy) << c.file;
        EXPECT_EQ(allFields(m_fight.GetMyNinjas()), c.mine) << c.file;
        EXPECT_EQ(allFields(m_fight.GetFightRound()), c.rounds) << c.file;
        EXPECT_EQ(m_fight.GetMyAttack(), c.myAttack) << c.file;
        EXPECT_EQ(m_fight.GetEnemyDefense(), c.enemyDefense) << c.file;
        EXPECT_EQ(m_fight.GetFightType(), 6) << "no sender set one";
    }
}

TEST_F(FightResultTest, ThePreviewGivesTheEnemyAndTheUserInfoThePkTimer)
{
    player()->UpdatePlayerDataFromXML(parse("<user><level>3</level><cursp>0</cursp></user>"));
    read("fight_attack.xml");
    EXPECT_EQ(m_fight.GetVipLevel(), 3);
    EXPECT_EQ(m_fight.GetEnemyName(), "Kaito");
    const FightEnemyInfo* enemy = m_fight.GetEnemyInfo();
    EXPECT_EQ(std::vector<int>({enemy->m_uid, enemy->m_country, enemy->m_level}), std::vector<int>({5001, 2, 17}));
    // 480 of the 600 seconds are left, which is eight minutes.
    EXPECT_EQ(player()->GetPkRestTimeText(), "00:08:00") << "120 of 600 s passed";
    m_fight.SetEnemyName("Renamed");
    // The setter writes the name inside the enemy info, so both ways of reading it agree.
    EXPECT_EQ(m_fight.GetEnemyInfo()->m_name, "Renamed");

    read("fight_defend.xml");
    EXPECT_EQ(m_fight.GetVipLevel(), -1) << "no defenseviplevel";
    EXPECT_EQ(m_fight.GetEnemyName(), "Me");
    // The timer belongs to the player and not to the fight, so clearing the fight and reading a
    // reply without user info leaves it as it was.
    EXPECT_EQ(player()->GetPkRestTimeText(), "00:08:00") << "no userinfo keeps the timer";
}

TEST_F(FightResultTest, TheAwardGivesTheRewardCardsOnlyForADropId)
{
    read("fight_attack.xml");
    // The pointer is taken once and used after two more reads, which works because the reward is
    // reset in place and not replaced by a new object.
    const FightReward* reward = m_fight.GetRewardData();
    EXPECT_EQ(numbers(*reward), (std::vector<int>{7, 500, 40, 20, 12, 3, 2, 15, 3}));
    // Each row is data id, experience, unique id, in use, type, count, level, camp, strength level
    // and reincarnation level. The second card shows camp -1.
    EXPECT_EQ(allFields(reward->m_carddatas),
              (std::vector<std::vector<int>>{{1, 0, 7001, 0, 1, 1, 1, 4, 0, 0}, {30, 0, 7002, 0, 2, 2, 1, -1, 0, 0}}));
    ASSERT_EQ(reward->propCount(), 2);
    EXPECT_EQ(std::vector<int>({reward->m_prolist[0].m_id, reward->m_prolist[0].m_count, reward->m_prolist[1].m_id,
                                reward->m_prolist[1].m_count}),
              std::vector<int>({3, 2, 9, 1}));

    read("fight_defend.xml");
    EXPECT_EQ(numbers(*reward), (std::vector<int>{0, 0, 0, 5, 0, 0, 0, 0, 0})) << "drop id 0, no coin";
    // The gold of 5 was still read from this award; it is the card list that depends on the drop
    // id.
    EXPECT_EQ(reward->cardCount(), 0);

    read("fight_bare.xml");
    EXPECT_EQ(numbers(*reward), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FightResultTest, ASecondAwardAppendsItsListsAndReplacesItsNumbers)
{
    pugi::xml_node award = replyChild("fight_attack.xml", "award");
    m_fight.Clear();
    // A preset value that no parse would produce by accident: 77 surviving the next call shows
    // that a missing coin is skipped and not read as 0.
    m_fight.GetRewardData()->m_silver = 77;
    m_fight.AddRewardData(parse("<award><cash>1</cash></award>"));
    EXPECT_EQ(m_fight.GetRewardData()->m_silver, 77) << "no coin keeps the value";
    m_fight.AddRewardData(award);
    // The same award twice gives 2 + 2 cards and 2 + 2 props, but the silver stays 500 and does
    // not become 1000.
    m_fight.AddRewardData(award);
    const FightReward* reward = m_fight.GetRewardData();
    EXPECT_EQ(reward->cardCount(), 4);
    EXPECT_EQ(reward->propCount(), 4);
    EXPECT_EQ(reward->m_silver, 500);
    // An empty node adds nothing and leaves the earlier award standing.
    m_fight.AddRewardData(pugi::xml_node());
    EXPECT_EQ(reward->cardCount(), 4);
}

TEST_F(FightResultTest, ClearEmptiesEverythingAndAMissingFightChangesNothing)
{
    read("fight_attack.xml");
    // The fight type and an extra value are not in the reply, so they are set by hand. Clear then
    // has something to undo in each part that is checked below.
    m_fight.SetFightType(3);
    m_fight.AddExtData("dropid", 52);
    m_fight.Clear();
    m_fight.InitFromXML(reply("fight_bare.xml"));
    m_fight.InitFromXML(pugi::xml_node());
    EXPECT_FALSE(m_fight.IsWin());
    // A cleared record differs from a newly constructed one: the fight type is 6 and the VIP level
    // -1, where a new record has 0 for both.
    EXPECT_EQ(m_fight.GetFightType(), 6);
    EXPECT_EQ(m_fight.GetMyFightType(), 0);
    EXPECT_EQ(m_fight.GetVipLevel(), -1);
    EXPECT_EQ(m_fight.GetMyAttack(), 0);
    EXPECT_EQ(m_fight.GetEnemyDefense(), 0);
    EXPECT_TRUE(m_fight.GetMyNinjas().empty());
    EXPECT_TRUE(m_fight.GetEnemyNinjas().empty());
    EXPECT_TRUE(m_fight.GetFightRound().empty());
    EXPECT_EQ(m_fight.GetEnemyName(), "");
    EXPECT_EQ(m_fight.GetEnemyInfo()->m_uid, 0);
    // The name was stored with 52 before the clear, so a 0 shows that the extra values were
    // emptied too.
    EXPECT_EQ(m_fight.GetExtData("dropid"), 0);
    EXPECT_EQ(numbers(*m_fight.GetRewardData()), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FightResultTest, LimitValuesAreTruncatedDecimalsAndTotalsSaturate)
{
    // Decimals are cut toward zero, so 12.9 gives 12 and -12.9 gives -12, with no rounding down.
    // Numbers too large for an int stop at its limits, and text that is no number, including "nan"
    // and the empty string, gives 0.
    const struct {
        const char* text;
        int limit;
    } limits[] = {{"12.9", 12},   {"-12.9", -12},      {"0.99", 0},  {"7", 7},        {"1e40", INT_MAX},
                  {"-1e40", INT_MIN}, {"nan", 0},     {"inf", INT_MAX}, {"abc", 0}, {"", 0}};
    for (const auto& c : limits) {
        m_fight.Clear();
        m_fight.AddFightRoundData(parse(std::string("<roundlist><round><CauseLimit>1</CauseLimit><LimitVal>") + c.text +
                                        "</LimitVal></round></roundlist>"));
        // An ASSERT, since the next line indexes the first round.
        ASSERT_EQ(m_fight.GetFightRound().size(), 1u) << c.text;
        EXPECT_EQ(m_fight.GetFightRound()[0].m_limitVal, c.limit) << c.text;
    }

    // Sums of ends, limits and skills stop at the limits.
    m_fight.Clear();
    // My side is already at INT_MAX before the 5 is added, and the enemy's at INT_MIN before the
    // -9. The rounds then push each total further the same way, so plain int addition would
    // overflow, which is undefined for signed numbers.
    m_fight.AddMyNinja(parse("<killer><ninjalist><ninja><end>2147483647</end></ninja>"
                             "<ninja><end>5</end></ninja></ninjalist></killer>"));
    m_fight.AddEnemyNinja(parse("<guard><ninjalist><ninja><end>-2147483648</end></ninja>"
                                "<ninja><end>-9</end></ninja></ninjalist></guard>"));
    m_fight.AddFightRoundData(parse("<roundlist><round><CauseLimit>1</CauseLimit><LimitVal>1e40</LimitVal>"
                                    "<skills><skill><chakraattack>99</chakraattack></skill></skills></round>"
                                    "<round><CauseLimit>-1</CauseLimit><LimitVal>-1e40</LimitVal></round>"
                                    "</roundlist>"));
    // Called by hand after the sides and the rounds are in, because the total is worked out from
    // those lists.
    m_fight.CalcAttackVal();
    EXPECT_EQ(m_fight.GetMyAttack(), INT_MAX);
    EXPECT_EQ(m_fight.GetEnemyDefense(), INT_MIN);
}

TEST_F(FightResultTest, MissingSidesListsAndChildrenAddNothingOrReadZero)
{
    m_fight.Clear();
    m_fight.AddMyNinja(pugi::xml_node());
    m_fight.AddMyNinja(parse("<killer/>"));
    m_fight.AddEnemyNinja(parse("<guard><ninjalist/></guard>"));
    m_fight.AddFightRoundData(pugi::xml_node());
    m_fight.AddFightRoundData(parse("<roundlist/>"));
    EXPECT_TRUE(m_fight.GetMyNinjas().empty());
    EXPECT_TRUE(m_fight.GetEnemyNinjas().empty());
    EXPECT_TRUE(m_fight.GetFightRound().empty());

    // Empty entries read as zeros; every element after the first "ninja" or "round" counts.
    m_fight.AddMyNinja(parse("<killer><ninjalist><other/><ninja/><entry><id>4</id></entry></ninjalist></killer>"));
    // The <other/> before the first "ninja" is skipped, the empty ninja becomes twelve zeros, and
    // <entry> counts in spite of its name because it follows. That makes two records out of three
    // elements.
    EXPECT_EQ(allFields(m_fight.GetMyNinjas()),
              (std::vector<std::vector<int>>{std::vector<int>(12, 0), {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    m_fight.AddFightRoundData(parse("<roundlist><round><skills><skill/></skills></round><extra/></roundlist>"));
    // The empty skill and the <extra/> element each leave a round of zeros, giving two rounds of
    // sixteen values.
    EXPECT_EQ(allFields(m_fight.GetFightRound()), std::vector<std::vector<int>>(2, std::vector<int>(16, 0)));

    // A preview without attributes: zeros, an empty name and no VIP level.
    m_fight.Clear();
    m_fight.InitFromXML(parse("<root><fight><preview/><guard><ninjalist><ninja><end>3</end></ninja></ninjalist>"
                              "</guard></fight></root>"));
    EXPECT_EQ(m_fight.GetMyFightType(), 0);
    EXPECT_FALSE(m_fight.IsWin());
    EXPECT_EQ(m_fight.GetVipLevel(), -1);
    // The fight has no killer part, yet the guard is still read. A preview without a type counts
    // as type 0, in which the guard is the enemy, so its end value 3 is the defence.
    EXPECT_EQ(m_fight.GetEnemyDefense(), 3);
}

TEST_F(FightResultTest, ExtraValuesKeepTheirFirstValue)
{
    m_fight.Clear();
    m_fight.AddExtData("x", 5);
    // Adding a name that is already there does nothing, so a value can't be updated this way
    // without clearing the record first.
    m_fight.AddExtData("x", 9);
    EXPECT_EQ(m_fight.GetExtData("x"), 5);
    // Asking records an unknown name with 0, which then stays.
    EXPECT_EQ(m_fight.GetExtData("kills"), 0);
    // Because the lookup above has stored 0 under this name, the 4 comes too late. Extra values
    // have to be added before anyone asks for them.
    m_fight.AddExtData("kills", 4);
    EXPECT_EQ(m_fight.GetExtData("kills"), 0);
    // A null name is ignored when adding and reads as 0.
    m_fight.AddExtData(nullptr, 1);
    EXPECT_EQ(m_fight.GetExtData(nullptr), 0);
}

TEST_F(FightResultTest, AssignmentCopiesTheWholeFightButNotTheSingleton)
{
    read("fight_attack.xml");
    m_fight.SetFightType(2);
    m_fight.AddExtData("feat", 10);

    CFightResultData copy;
    copy.Clear();
    // An entry that the source does not have, used at the end to tell replacing the values from
    // merging them.
    copy.AddExtData("old", 1);
    // The target is made the current instance so that an assignment that touched the static
    // pointer would be noticed. It is set back to null below because the copy is a local and the
    // pointer would outlive it.
    CFightResultData::s_instance = &copy;
    copy = m_fight;
    EXPECT_EQ(CFightResultData::s_instance, &copy);
    CFightResultData::s_instance = nullptr;

    EXPECT_EQ(copy.GetFightType(), 2);
    EXPECT_EQ(copy.GetMyFightType(), 0);
    EXPECT_TRUE(copy.IsWin());
    EXPECT_EQ(allFields(copy.GetEnemyNinjas()), allFields(m_fight.GetEnemyNinjas()));
    EXPECT_EQ(allFields(copy.GetMyNinjas()), allFields(m_fight.GetMyNinjas()));
    EXPECT_EQ(allFields(copy.GetFightRound()), allFields(m_fight.GetFightRound()));
    EXPECT_EQ(numbers(*copy.GetRewardData()), numbers(*m_fight.GetRewardData()));
    EXPECT_EQ(allFields(copy.GetRewardData()->m_carddatas), allFields(m_fight.GetRewardData()->m_carddatas));
    EXPECT_EQ(copy.GetRewardData()->propCount(), 2);
    EXPECT_EQ(copy.GetEnemyName(), "Kaito");
    EXPECT_EQ(copy.GetEnemyInfo()->m_uid, 5001);
    EXPECT_EQ(copy.GetMyAttack(), 320);
    EXPECT_EQ(copy.GetEnemyDefense(), 66);
    EXPECT_EQ(copy.GetVipLevel(), 3);
    EXPECT_EQ(copy.GetExtData("feat"), 10);
    // The first value stored under a name wins, so reading 2 is possible only if the 1 stored
    // before the assignment is gone.
    copy.AddExtData("old", 2);
    EXPECT_EQ(copy.GetExtData("old"), 2) << "the old values are gone";

    // The copy is its own: changing it leaves the original.
    copy.GetRewardData()->pushProp(DropProData{1, 1});
    // The copy has three props now while the original still has two, so the lists are not shared.
    EXPECT_EQ(m_fight.GetRewardData()->propCount(), 2);

    // Going through a reference avoids the compiler warning that a plain self-assignment can
    // raise.
    CFightResultData& self = copy;
    copy = self;
    EXPECT_EQ(copy.GetEnemyName(), "Kaito");
    // The three props must survive assigning the record to itself; an assignment that emptied the
    // target first would lose them along with the name.
    EXPECT_EQ(copy.GetRewardData()->propCount(), 3);
}

}  // namespace
