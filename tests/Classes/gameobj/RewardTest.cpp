/*
 * Checks how AddDataFromReward spreads one FightReward over the player model. Currencies,
 * experience and merit go to the profile, cards to the object lists, mark chips to the fragment
 * manager and consumables to the store's entries. Each test fills a reward, applies it and reads
 * the place it should have reached. The store is a singleton that exists only after a test calls
 * store(), which lets the same reward be tried with and without one.
 */
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/purchase/CTradeMgr.h"
#include "tests/Classes/gameobj/ModelFixture.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

using modeltest::ModelTest;

// One count per object type, with the type as index, so a single comparison shows that no list
// gained a card by mistake.
std::vector<int> cardCounts(CPlayerDataMgr* player)
{
    std::vector<int> counts;
    for (int type = 0; type < e_obj_count; ++type) {
        counts.push_back(player->GetObjCount(type));
    }
    return counts;
}

class RewardTest : public ModelTest {
protected:
    void TearDown() override
    {
        // The store belongs to the test that made it. Dropping it here keeps its counts from
        // reaching the next test, which may rely on there being no store.
        gxtest::dropInstance(CTradeMgr::s_instance);
        ModelTest::TearDown();
    }

    // A store whose consumables 1 to n hold these counts, from a consumables reply.
    CTradeMgr* store(std::vector<uint32_t> held)
    {
        // The static pointer is simply overwritten, so a test calls this at most once and leaves
        // the release to TearDown.
        CTradeMgr::s_instance = new CTradeMgr();
        std::string reply = "<VELMORA code=\"0\"><shoplist>";
        for (size_t i = 0; i < held.size(); ++i) {
            // Ids start at 1 and positions at 0: held[0] becomes the item with id 1.
            const std::string id = std::to_string(i + 1);
            reply += "<goods><propid>" + id + "</propid><prop_name>item " + id + "</prop_name><bagnum>" +
                     std::to_string(held[i]) + "</bagnum></goods>";
        }
        CTradeMgr::s_instance->LoadShopInfo(1601, reply + "</shoplist></VELMORA>");
        return CTradeMgr::s_instance;
    }

    // Reads the counts back in store order, so the result lines up with the vector given to
    // store().
    static std::vector<uint32_t> held(const CTradeMgr* trade)
    {
        std::vector<uint32_t> counts;
        for (int i = 0; i < trade->GetConsumCount(); ++i) {
            ConsumeInfo info;
            trade->GetConsum(i, info);
            counts.push_back(info.m_bagnum);
        }
        return counts;
    }
};

TEST_F(RewardTest, CurrenciesAddWithoutCapsOrChecksAndSaturate)
{
    // Negative rewards may take a balance below zero, as 8 - 20 = -12 for energy. Sums past either
    // end of int stop there: INT_MAX + 5 stays INT_MAX.
    const struct {
        int silver, gold, body, fight;  // the reward
        int heldSilver, heldGold, heldBody, heldFight;
        int silverAfter, goldAfter, bodyAfter, fightAfter;
    } cases[] = {
        // Level 5 caps energy at 50 and PK points at 15; a reward passes both.
        {500, 20, 100, 40, 1000, 100, 8, 3, 1500, 120, 108, 43},
        {0, -300, -20, -9, 1000, 100, 8, 3, 1000, -200, -12, -6},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 5, 5, 5, 5, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, -5, -5, -5, -5, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        CProfileData* p = profile();
        // All cases share one player, so each sets every value it compares. The rewards carry no
        // experience, which keeps the level at 5.
        p->m_level = 5;
        p->m_silver = c.heldSilver;
        p->m_gold = c.heldGold;
        p->m_bodyvalue = c.heldBody;
        p->m_fightcount = c.heldFight;
        FightReward reward;
        reward.m_silver = c.silver;
        reward.m_gold = c.gold;
        reward.m_bodyvalue = c.body;
        reward.m_fightvalue = c.fight;
        player()->AddDataFromReward(reward);
        EXPECT_EQ(std::vector<int>({p->m_silver, p->m_gold, p->m_bodyvalue, p->m_fightcount}),
                  std::vector<int>({c.silverAfter, c.goldAfter, c.bodyAfter, c.fightAfter}))
            << c.silver << " " << c.gold;
    }
}

TEST_F(RewardTest, ALevelUpLeavesTheNewLevelsMaximaWhateverTheRewardsEnergy)
{
    // The level-up overwrites energy and PK points with level 2's maxima, 30 and 8. That holds for
    // a reward of 0, which alone would leave 8 and 3, and for INT_MAX, which alone would saturate.
    for (int body : {0, 999, -50, INT_MAX}) {
        CProfileData* p = profile();
        p->m_level = 1;
        p->m_exp = 0;
        p->m_bodyvalue = 8;
        p->m_fightcount = 3;
        FightReward reward;
        reward.m_exp = 60;  // level 1 needs 50
        reward.m_bodyvalue = body;
        reward.m_fightvalue = body;
        player()->AddDataFromReward(reward);
        EXPECT_EQ(p->m_level, 2) << body;
        // The experience beyond the level's need carries over: 60 - 50 = 10.
        EXPECT_EQ(p->m_exp, 10) << body;
        EXPECT_EQ(p->m_bodyvalue, 30) << body;
        EXPECT_EQ(p->m_fightcount, 8) << body;
    }
    // Four passes, one level-up each, and none reported twice.
    EXPECT_EQ(takeLevelUps().size(), 4u);
}

TEST_F(RewardTest, MeritRaisesTheRank)
{
    FightReward reward;
    // The surplus carries over here too: 150 - 100 leaves 50 towards the next rank.
    reward.m_merit = 150;  // rank 1 needs 100
    player()->AddDataFromReward(reward);
    EXPECT_EQ(profile()->m_meritlevel, 2);
    EXPECT_EQ(profile()->m_meritexp, 50);
}

TEST_F(RewardTest, AMarkChipAddsOneFragmentAndNoCard)
{
    FightReward reward;
    // The number names the mark, not an amount: chip 12 adds one fragment of mark 12, and applying
    // the reward again makes it two.
    reward.m_markchip = 12;
    const std::vector<int> before = cardCounts(player());
    player()->AddDataFromReward(reward);
    CPlayerMarkFragmentsMgr* fragments = CPlayerMarkFragmentsMgr::s_instance;
    ASSERT_NE(fragments->GetFragment(12), nullptr);
    EXPECT_EQ(fragments->GetFragment(12)->GetCount(), 1);
    EXPECT_EQ(cardCounts(player()), before);
    player()->AddDataFromReward(reward);
    EXPECT_EQ(fragments->GetFragment(12)->GetCount(), 2);

    // A fresh reward carries chip 0, which must not create a fragment entry for mark 0.
    FightReward none;
    player()->AddDataFromReward(none);
    EXPECT_EQ(fragments->GetFragment(0), nullptr) << "chip 0 is none";
}

TEST_F(RewardTest, RewardCardsAreCreatedInOrder)
{
    CFightResultData fight;
    fight.Clear();
    fight.InitFromXML(reply("fight_attack.xml"));
    // A copy, so the card pushed below goes into this reward and not into the fight's own data.
    FightReward reward = *fight.GetRewardData();
    CardNetData fragment;
    // A record of type 5 turns into a fragment of the mark in m_dataid. That is why the last count
    // below stays 0 although three cards were handed over.
    fragment.m_type = 5;
    fragment.m_dataid = 3;
    reward.pushCard(fragment);
    player()->AddDataFromReward(reward);

    IGameCardBase* ninja = player()->GetObjectByID(7001, e_obj_ninja);
    ASSERT_NE(ninja, nullptr);
    EXPECT_EQ(ninja->GetDataID(), 1);
    EXPECT_EQ(ninja->GetCamp(), 4);
    EXPECT_EQ(ninja->GetLevel(), 1);
    IGameCardBase* weapon = player()->GetObjectByID(7002, e_obj_weapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->GetDataID(), 30);
    EXPECT_EQ(cardCounts(player()), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    ASSERT_NE(CPlayerMarkFragmentsMgr::s_instance->GetFragment(3), nullptr);
    // The fight's chip 12 and the record's fragment of mark 3.
    EXPECT_NE(CPlayerMarkFragmentsMgr::s_instance->GetFragment(12), nullptr);
}

TEST_F(RewardTest, ConsumablesGoToTheStorePositionIdMinusOneAndOutsideOnesAreSkipped)
{
    // Worked through in order: id 3 goes 7 + 2 = 9 and later 9 + 1 = 10, id 1 goes 0 + 4 = 4, and
    // id 2 stops at 0 because 5 - 10 would be negative. Ids 0, 4, -5 and INT_MIN have no position
    // among the three; INT_MIN also checks that taking one off does not wrap into a valid
    // position.
    CTradeMgr* trade = store({0, 5, 7});
    FightReward reward;
    for (DropProData prop : {DropProData{3, 2}, DropProData{1, 4}, DropProData{0, 1}, DropProData{4, 1},
                             DropProData{-5, 1}, DropProData{INT_MIN, 1}, DropProData{2, -10}, DropProData{3, 1}}) {
        reward.pushProp(prop);
    }
    player()->AddDataFromReward(reward);
    EXPECT_EQ(held(trade), (std::vector<uint32_t>{4, 0, 10}));
    ConsumeInfo info;
    trade->GetConsum(2, info);
    EXPECT_EQ(info.m_namestr, "item 3") << "the rest of the entry is kept";
    EXPECT_EQ(info.m_id, 3u);

    // Counts stay within the unsigned 32 bits.
    ConsumeInfo first;
    trade->GetConsum(0, first);
    // One below the maximum, so adding INT_MAX would wrap to 2147483645 if the sum were not held
    // at the top.
    first.m_bagnum = UINT32_MAX - 1;
    trade->SetConsum(0, first);
    FightReward big;
    big.pushProp(DropProData{1, INT_MAX});
    player()->AddDataFromReward(big);
    EXPECT_EQ(held(trade)[0], UINT32_MAX);
}

TEST_F(RewardTest, WithoutAStoreTheConsumablesAreSkippedAndTheRestApplied)
{
    FightReward reward;
    reward.m_silver = 5;
    reward.pushProp(DropProData{1, 1});
    // Taken as a difference, so the test does not depend on the silver a new player starts with.
    const int silver = profile()->m_silver;
    player()->AddDataFromReward(reward);
    EXPECT_EQ(profile()->m_silver, silver + 5);

    // A store without entries has no position 0 either, so the item with id 1 is skipped and no
    // entry is made for it.
    CTradeMgr* empty = store({});
    player()->AddDataFromReward(reward);
    EXPECT_EQ(empty->GetConsumCount(), 0);
}

}  // namespace
