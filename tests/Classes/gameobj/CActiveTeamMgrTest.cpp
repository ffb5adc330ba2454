// The battle team: slots from the team reply, the cards they hold, sizes
// and the binary record.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CTeamCard.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "libs/io/src/ByteBuffer.h"
#include "tests/Classes/gameobj/ModelFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Ninjas 101 to 103, weapon 501, armour 601, accessory 701, mark 801 and
// ninjutsu 901 and 902 in the lists; a team of two slots.
class TeamTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the cards go into its player's lists. They have to
        // be there before a team reply is read: an id that matches no card leaves its index empty.
        ModelTest::SetUp();
        for (int guid : {101, 102, 103}) {
            addCard(e_obj_ninja, guid);
        }
        addCard(e_obj_weapon, 501);
        addCard(e_obj_armors, 601);
        addCard(e_obj_accessori, 701);
        addCard(e_obj_marks, 801);
        addCard(e_obj_ninjutsu, 901);
        addCard(e_obj_ninjutsu, 902);
        team()->InitSize(2);
    }

    CActiveTeamMgr* team() const { return player()->GetActiveTeam(); }
    IGameCardBase* card(int guid) const { return player()->GetObjectByID(guid); }
    // Checks both marks a card carries about its use. The position is the index inside a slot, not
    // the number of the slot: ninja 102 leads the second slot, yet its position is e_team_ninja,
    // the same as for 101 in the first.
    void expectHeld(int guid, int position)
    {
        EXPECT_TRUE(card(guid)->IsInUse()) << guid;
        EXPECT_EQ(card(guid)->GetTeamPosition(), position) << guid;
    }
    // A free card has position -1, and both marks must change together.
    void expectFree(int guid)
    {
        EXPECT_FALSE(card(guid)->IsInUse()) << guid;
        EXPECT_EQ(card(guid)->GetTeamPosition(), -1) << guid;
    }
};

TEST_F(TeamTest, TheTeamReplyFillsTheSlotsAndTakesTheirCards)
{
    team()->InitFromXML(replyChild("team_start.xml", "ninjalist"));
    ASSERT_EQ(team()->GetMemberCount(), 2);
    const CTeamCard* first = team()->GetTeamCardByIndex(0);
    const struct {
        int index;
        int guid;
    } held[] = {{e_team_ninja, 101}, {e_team_weapon, 501}, {e_team_armor, 601}, {e_team_accessory, 701},
                {e_team_mark, 801}, {e_team_ninjutsu1, 901}, {e_team_ninjutsu1 + 1, 902}};
    for (const auto& h : held) {
        EXPECT_EQ(first->GetCard(h.index), card(h.guid)) << "index " << h.index;
        expectHeld(h.guid, h.index);
    }
    EXPECT_EQ(first->GetCard(e_team_ninjutsu1 + 2), nullptr) << "an empty index";
    EXPECT_EQ(first->GetCard(e_team_ninjutsu1 + 3), nullptr) << "an id no card has";
    // A slot has nine places, so -1 and 9 are the nearest indexes outside it; they give null
    // instead of reading past the slot.
    EXPECT_EQ(first->GetCard(-1), nullptr);
    EXPECT_EQ(first->GetCard(9), nullptr);
    EXPECT_TRUE(first->HasNinja());
    EXPECT_EQ(first->GetAttackMin(), 100);
    EXPECT_EQ(first->GetAttackMax(), 120);
    EXPECT_EQ(first->GetDefenseMin(), 80);
    EXPECT_EQ(first->GetDefenseMax(), 90);
    EXPECT_EQ(first->GetChakraMin(), 30);
    EXPECT_EQ(first->GetChakraMax(), 40);
    EXPECT_EQ(first->GetCombinCount(), 2);
    EXPECT_EQ(first->GetCombin(), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(first->GetReadyCombin(), (std::vector<int32_t>{13}));

    const CTeamCard* second = team()->GetTeamCardByIndex(1);
    EXPECT_EQ(second->GetCard(e_team_ninja), card(102));
    expectHeld(102, e_team_ninja);
    EXPECT_EQ(second->GetCard(e_team_weapon), nullptr);
    EXPECT_EQ(second->GetCombinCount(), 0);
    EXPECT_TRUE(second->GetReadyCombin().empty());
    // The reply does not name 103, so reading it must leave that card alone.
    expectFree(103);
}

TEST_F(TeamTest, ReadingTheSameReplyTwiceKeepsEveryCardInItsPlace)
{
    team()->InitFromXML(replyChild("team_start.xml", "ninjalist"));
    // The second reading takes cards that the slots already hold. Were the old cards freed after
    // the new ones are taken, they would end up in their slots but marked free. The combination
    // ids must be replaced as well: appending would give 11, 12, 11, 12.
    team()->InitFromXML(replyChild("team_start.xml", "ninjalist"));
    expectHeld(101, e_team_ninja);
    expectHeld(501, e_team_weapon);
    expectHeld(902, e_team_ninjutsu1 + 1);
    EXPECT_EQ(team()->GetTeamCardByIndex(0)->GetCombin(), (std::vector<int32_t>{11, 12}));
}

TEST_F(TeamTest, AWeaponMovedToAnotherSlotIsInUseThereInEitherOrder)
{
    for (const char* file : {"team_move_forward.xml", "team_move_backward.xml"}) {
        team()->InitFromXML(replyChild("team_start.xml", "ninjalist"));
        // Weapon 501 goes from the first slot to the second. If each slot freed its old cards just
        // before it was filled, the slot losing 501 could free it after the other had taken it,
        // depending on which is read first. Hence one file for each order.
        team()->InitFromXML(replyChild(file, "ninjalist"));
        EXPECT_EQ(team()->GetTeamCardByIndex(0)->GetCard(e_team_weapon), nullptr) << file;
        EXPECT_EQ(team()->GetTeamCardByIndex(1)->GetCard(e_team_weapon), card(501)) << file;
        expectHeld(501, e_team_weapon);
        expectHeld(101, e_team_ninja);
        expectHeld(102, e_team_ninja);
        // What the first slot dropped is free.
        expectFree(601);
        expectFree(901);
    }
}

TEST_F(TeamTest, ASlotPastTheEndGrowsTheTeamUpToItAndAReplyReadAgainChangesNothing)
{
    // A "seq" counts from 1 and an index from 0, so "seq" 5 fills index 4. The team grows from
    // three slots to five, and indexes 2 and 3, which the reply does not name, stay without a
    // ninja.
    team()->InitSize(3);
    for (int reading = 1; reading <= 2; ++reading) {
        SCOPED_TRACE(reading);
        team()->InitFromXML(replyChild("team_seq.xml", "ninjalist"));
        ASSERT_EQ(team()->GetMemberCount(), 5) << "up to \"seq\" 5, never more";
        EXPECT_EQ(team()->GetTeamCardByIndex(0)->GetCard(e_team_ninja), card(101));
        EXPECT_EQ(team()->GetTeamCardByIndex(1)->GetCard(e_team_ninja), card(102));
        EXPECT_FALSE(team()->GetTeamCardByIndex(2)->HasNinja());
        EXPECT_FALSE(team()->GetTeamCardByIndex(3)->HasNinja());
        EXPECT_EQ(team()->GetTeamCardByIndex(4)->GetCard(e_team_ninja), card(103));
    }

    // "seq" 0, a negative, a missing one or one past the last slot a team
    // may have names no slot; reading starts at the first "ninja" and takes
    // every element after it.
    team()->InitSize(1);
    // Capturing has to begin before the reply is read, since the refusals are checked by the lines
    // they print.
    testing::internal::CaptureStdout();
    team()->InitFromXML(parse("<ninjalist><note><seq>1</seq><ninjaid>103</ninjaid></note>"
                              "<ninja><seq>0</seq><ninjaid>101</ninjaid></ninja>"
                              "<extra><seq>-2147483648</seq><ninjaid>102</ninjaid></extra>"
                              "<ninja><ninjaid>103</ninjaid></ninja>"
                              "<ninja><seq>65</seq><ninjaid>103</ninjaid></ninja>"
                              "<ninja><seq>1</seq><weaponid>501</weaponid></ninja></ninjalist>"));
    const std::string log = testing::internal::GetCapturedStdout();
    // Four lines for four refused elements; a missing "seq" counts as 0. The "note" ahead of the
    // first "ninja" gives no line, as it is not looked at, while "extra" is refused for its number
    // and not for its name.
    EXPECT_EQ(log, "GX: a team reply names slot 0, outside 1 to 64: that ninja is left out\n"
                   "GX: a team reply names slot -2147483647, outside 1 to 64: that ninja is left out\n"
                   "GX: a team reply names slot 0, outside 1 to 64: that ninja is left out\n"
                   "GX: a team reply names slot 65, outside 1 to 64: that ninja is left out\n");
    // A refused element does not grow the team, and the good one after it is still read: the
    // weapon is placed although that slot names no ninja.
    ASSERT_EQ(team()->GetMemberCount(), 1);
    EXPECT_EQ(team()->GetTeamCardByIndex(0)->GetCard(e_team_weapon), card(501));
    team()->InitFromXML(replyChild("team_start.xml", "ninjalist"));
    ByteBuffer record;
    team()->OutPutBuffer(record);
    // A count of four bytes, then nine ids of four bytes for each of two slots: 4 + 72 = 76 bytes.
    ASSERT_EQ(record.size(), 4u + 2 * 9 * 4);
    // Within a slot the ninja's id comes last, after weapon, armour, accessory, mark and four
    // ninjutsu. An empty place is written as 0, while 4040, which no card has, is written as the
    // reply gave it.
    const int32_t expected[] = {2, 501, 601, 701, 801, 901, 902, 0, 4040, 101, 0, 0, 0, 0, 0, 0, 0, 0, 102};
    for (int32_t value : expected) {
        EXPECT_EQ(record.read<int32_t>(), value);
    }

    // Into a team of three: the first two slots take the ids, the third
    // stays, and no card changes its state.
    CActiveTeamMgr other;
    other.InitSize(3);
    other.AddGameCardFromXML(parse("<ninja><ninjaid>103</ninjaid></ninja>"), 2);
    // Weapon 501 is marked free by hand, so that the check below can tell whether reading the
    // record touches the card's marks. It does not: the slot gets the card and the card stays
    // free.
    card(501)->SetInUse(false);
    card(501)->SetTeamPosition(-1);
    // The loop above read the record to its end, so reading has to go back to the start.
    record.rpos(0);
    other.InitFromBuffer(record);
    EXPECT_EQ(other.GetTeamCardByIndex(0)->GetCard(e_team_weapon), card(501));
    EXPECT_EQ(other.GetTeamCardByIndex(1)->GetCard(e_team_ninja), card(102));
    EXPECT_EQ(other.GetTeamCardByIndex(2)->GetCard(e_team_ninja), card(103));
    expectFree(501);
    expectHeld(103, e_team_ninja);
}

TEST_F(TeamTest, ShortOrOddRecordsFillWhatTheyCan)
{
    // A ninja of 0 stands for an empty place. As the ninja is the ninth id of a slot, a record
    // needs ten words, count included, to name the first one: the last case has eight, so its
    // ninja reads as 0.
    const struct {
        std::vector<int32_t> words;
        size_t extraBytes;
        int firstNinja;
        int secondNinja;
    } cases[] = {
        {{}, 3, 0, 0},                       // no count: nothing read
        {{-1, 1, 2, 3, 4, 5, 6, 7, 8, 101}, 0, 0, 0},  // a negative count
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 101, 0, 0, 0, 0, 0, 0, 0, 0, 102}, 0, 101, 0},  // one slot of the record
        {{5, 0, 0, 0, 0, 0, 0, 0, 0, 101}, 0, 101, 0},  // more slots than the team; the rest reads 0
        {{2, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},  // cut inside the first slot
    };
    for (const auto& c : cases) {
        team()->InitSize(2);
        ByteBuffer record;
        for (int32_t word : c.words) {
            record.write<int32_t>(word);
        }
        for (size_t i = 0; i < c.extraBytes; ++i) {
            record.write<uint8_t>(0xFF);
        }
        team()->InitFromBuffer(record);
        // The record's count never resizes the team here, not even 5 for two slots, unlike a "seq"
        // in a reply.
        ASSERT_EQ(team()->GetMemberCount(), 2);
        const IGameCardBase* first = team()->GetTeamCardByIndex(0)->GetCard(e_team_ninja);
        const IGameCardBase* second = team()->GetTeamCardByIndex(1)->GetCard(e_team_ninja);
        EXPECT_EQ(first, c.firstNinja ? card(c.firstNinja) : nullptr) << c.words.size() << " words";
        EXPECT_EQ(second, c.secondNinja ? card(c.secondNinja) : nullptr) << c.words.size() << " words";
    }
}

TEST_F(TeamTest, OnceSetTheReloadFlagStays)
{
    EXPECT_FALSE(team()->GetNeedReload());
    // Neither a reply, a new size, a record nor the player's own data clears the flag; whoever
    // acts on it has to reset it.
    team()->SetNeedReload(true);
    team()->InitFromXML(replyChild("team_start.xml", "ninjalist"));
    team()->InitSize(4);
    ByteBuffer record;
    team()->OutPutBuffer(record);
    team()->InitFromBuffer(record);
    player()->InitPlayerDataFromXML(replyChild("user_full.xml", "user"));
    EXPECT_TRUE(team()->GetNeedReload());
}

}  // namespace
