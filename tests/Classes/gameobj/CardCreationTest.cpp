// Cards made from the card reply, from card records and from the tables.
#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/gameobj/CardNetData.h"
#include "gx/support/GXXmlReader.h"
#include "tests/Classes/gameobj/ModelFixture.h"
#include "tests/support/Singletons.h"

#include <set>
#include <vector>

namespace {

class CardCreationTest : public modeltest::ModelTest {
protected:
    // Counts the cards in the player's lists over the object types. Mark fragments are kept by
    // their own manager and do not appear here, which is why a fragment record leaves this at 0.
    int total() const
    {
        int cards = 0;
        for (int type = 0; type < e_obj_count; ++type) {
            cards += player()->GetObjCount(type);
        }
        return cards;
    }
    // The data ids of one list in its order.
    std::vector<int> dataIds(int type) const
    {
        // Duplicates are kept, so a test can tell two cards of the same row from one. The callers
        // compare the result as a multiset because they make no demand on the order within a list.
        std::vector<int> ids;
        for (IGameCardBase* card : *player()->GetObjectList(type)) {
            ids.push_back(card->GetDataID());
        }
        return ids;
    }
};

TEST_F(CardCreationTest, EachReplyTypeMakesItsCardFromTheChildTexts)
{
    // The reply holds cards with the unique ids 11 to 18. The first six have a usable type, and
    // the last two must leave no trace in the lists.
    pugi::xml_node root = reply("cards.xml");
    for (pugi::xml_node card = root.child("card"); card; card = card.next_sibling("card")) {
        player()->AddObjFromXML(card);
    }
    EXPECT_EQ(total(), 6) << "type 7 and a missing type make nothing";

    // The cast yields null both when the id is unknown and when the card is of another class, so
    // one check covers both. The assertion stops the test before the pointer is used.
    auto* ninja = dynamic_cast<CPlayerNinja*>(player()->GetObjectByID(11));
    ASSERT_NE(ninja, nullptr);
    EXPECT_EQ(ninja->GetDataID(), 2);
    EXPECT_EQ(ninja->GetLevel(), 4);
    EXPECT_EQ(ninja->GetCamp(), 3);
    EXPECT_EQ(ninja->GetStrengthLevel(), 5);
    EXPECT_EQ(ninja->GetReincarnationLevel(), 1);
    EXPECT_TRUE(ninja->IsInUse()) << "\"status\" 1";

    auto* weapon = dynamic_cast<CPlayerWeapon*>(player()->GetObjectByID(12));
    ASSERT_NE(weapon, nullptr);
    // A child missing from the reply does not mean 0 for every value: the level falls back to the
    // one in the table row, while camp and reincarnation level become 0.
    EXPECT_EQ(weapon->GetLevel(), 3) << "no \"level\": the row's level";
    EXPECT_EQ(weapon->GetCamp(), 0) << "no \"attri\": camp 0";
    EXPECT_FALSE(weapon->IsInUse()) << "\"status\" 2";
    EXPECT_EQ(weapon->GetReincarnationLevel(), 0);

    EXPECT_NE(dynamic_cast<CPlayerArmor*>(player()->GetObjectByID(13)), nullptr);
    EXPECT_EQ(player()->GetObjectByID(13)->GetLevel(), 2);
    EXPECT_NE(dynamic_cast<CPlayerAccessories*>(player()->GetObjectByID(14)), nullptr);
    auto* mark = dynamic_cast<CPlayerMark*>(player()->GetObjectByID(15));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetLevel(), 2);
    EXPECT_EQ(mark->GetCamp(), 1);
    auto* ninjutsu = dynamic_cast<CPlayerNinjutsu*>(player()->GetObjectByID(16));
    ASSERT_NE(ninjutsu, nullptr) << "\"type\" 6 is ninjutsu";
    EXPECT_EQ(ninjutsu->GetDataID(), 52);
    EXPECT_TRUE(ninjutsu->IsInUse());
    EXPECT_EQ(player()->GetObjectByID(17), nullptr);
    EXPECT_EQ(player()->GetObjectByID(18), nullptr);
    // An empty node is accepted and adds nothing.
    player()->AddObjFromXML(pugi::xml_node());
    EXPECT_EQ(total(), 6);
}

// The type codes of a record differ from those of the XML reply: ninjutsu is 4 here and 6 there,
// and 6 makes no card here. Code 2 covers the three equipment classes, and the table row of the
// data id decides between them.
TEST_F(CardCreationTest, ARecordMakesTheCardOfItsCode)
{
    const struct {
        int type;
        int dataId;
        int objType;  // -1: no card
    } cases[] = {
        {1, 2, e_obj_ninja},
        {2, 1, e_obj_weapon},
        {2, 32, e_obj_armors},
        {2, 54, e_obj_accessori},
        {2, 999, e_obj_weapon},  // no row: a weapon
        {2, 7, -1},              // an equipment kind that is none of the three
        {3, 5, e_obj_marks},
        {4, 1, e_obj_ninjutsu},
        {6, 1, -1},
        {0, 1, -1},
    };
    // The id is raised before each record and the cards stay with the player, so the records get
    // 101 to 110 and a lookup cannot find a card from an earlier case.
    int guid = 100;
    for (const auto& c : cases) {
        CardNetData data;
        data.m_type = c.type;
        data.m_dataid = c.dataId;
        data.m_guid = ++guid;
        data.m_isused = true;
        player()->AddObjFromNetCardData(data);
        IGameCardBase* card = player()->GetObjectByID(guid);
        // A case without a card has to leave its id unknown. The remaining checks would
        // dereference null, so the loop moves on.
        if (c.objType < 0) {
            EXPECT_EQ(card, nullptr) << "m_type " << c.type << ", data id " << c.dataId;
            continue;
        }
        ASSERT_NE(card, nullptr) << "m_type " << c.type << ", data id " << c.dataId;
        EXPECT_EQ(card->GetObjType(), c.objType) << "m_type " << c.type << ", data id " << c.dataId;
        EXPECT_TRUE(card->IsInUse());
    }
    // None of the cases has code 5, so no fragment may have been added along the way.
    EXPECT_EQ(CPlayerMarkFragmentsMgr::s_instance->GetFragment(1), nullptr);
}

TEST_F(CardCreationTest, AFragmentRecordAddsOneFragmentWhateverItsCount)
{
    // The count of 3 stays in the record for the whole test, so it applies to the fragment and,
    // further down, to the ninjutsu card; both are added once.
    CardNetData data;
    data.m_type = 5;
    data.m_dataid = 3;
    data.m_count = 3;
    player()->AddObjFromNetCardData(data);
    ASSERT_NE(CPlayerMarkFragmentsMgr::s_instance->GetFragment(3), nullptr);
    EXPECT_EQ(CPlayerMarkFragmentsMgr::s_instance->GetFragment(3)->GetCount(), 1);
    EXPECT_EQ(total(), 0);
    // Without the fragments manager nothing happens.
    gxtest::dropInstance(CPlayerMarkFragmentsMgr::s_instance);
    player()->AddObjFromNetCardData(data);
    EXPECT_EQ(total(), 0);
    // A record of a card adds one card, whatever its count.
    data.m_type = 4;
    data.m_dataid = 1;
    player()->AddObjFromNetCardData(data);
    EXPECT_EQ(total(), 1);
}

TEST_F(CardCreationTest, TheDefaultPlayerHasTheAvatarFirstAndOneCardPerRowOfTheRanges)
{
    // The avatar names a ninja that the default range also creates, so ninja 2 must exist twice:
    // once as the avatar and once as an ordinary card.
    profile()->m_avatar = 2;
    player()->InitDefaultData();
    // Ninjas 1, 2, 100 and the avatar (ninja 2 again); 101 lies beyond the range.
    ASSERT_EQ(player()->GetObjCount(e_obj_ninja), 4);
    const std::vector<int> ninjaIds = dataIds(e_obj_ninja);
    EXPECT_EQ(std::multiset<int>(ninjaIds.begin(), ninjaIds.end()), (std::multiset<int>{1, 2, 2, 100}));
    IGameCardBase* avatar = nullptr;
    for (IGameCardBase* card : *player()->GetObjectList(e_obj_ninja)) {
        // Position 8 marks the avatar and -1 a card without a place. A second card at position 8
        // would fail the null check, since the first one has already been stored.
        if (card->GetTeamPosition() == 8) {
            EXPECT_EQ(avatar, nullptr) << "one card at the ninja position";
            avatar = card;
        } else {
            EXPECT_EQ(card->GetTeamPosition(), -1);
        }
    }
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->GetDataID(), 2);
    // Having a team position is separate from being in use and from team membership: the avatar
    // has the position but is neither marked as used nor counted as a member.
    EXPECT_FALSE(avatar->IsInUse());
    EXPECT_EQ(player()->GetActiveTeam()->GetMemberCount(), 0) << "adding the avatar to the team does nothing";
    // By range, whatever the kind column (row 7 is of kind 3): weapons 1, 5,
    // 7, 30 (31 is not used, 71 lies beyond); armour 32, 53; accessories 54,
    // 70; ninjutsu 1, 52; marks 1 to 10 as they exist.
    const struct {
        int type;
        std::multiset<int> ids;
    } lists[] = {
        {e_obj_weapon, {1, 5, 7, 30}},    {e_obj_armors, {32, 53}},
        {e_obj_accessori, {54, 70}},      {e_obj_ninjutsu, {1, 52}},
        {e_obj_marks, {1, 3, 5, 7, 9, 10}},
    };
    // Comparing whole multisets also catches a row that was created twice or put into a
    // neighbouring list.
    for (const auto& list : lists) {
        const std::vector<int> ids = dataIds(list.type);
        EXPECT_EQ(std::multiset<int>(ids.begin(), ids.end()), list.ids) << "kind " << list.type;
    }
    // Fresh unique ids, one per card, rising in the order of creation.
    std::set<int> guids;
    for (int type = 0; type < e_obj_count; ++type) {
        for (IGameCardBase* card : *player()->GetObjectList(type)) {
            EXPECT_GT(card->GetGUID(), 0);
            guids.insert(card->GetGUID());
        }
    }
    EXPECT_EQ(static_cast<int>(guids.size()), total());
    // Ids are measured from the lowest one, as the test does not assume where numbering starts.
    // With unique ids, a highest id of lowest + total - 1 leaves no gaps: 20 cards would span
    // lowest to lowest + 19.
    const int lowest = *guids.begin();
    EXPECT_EQ(avatar->GetGUID(), lowest) << "the avatar is made first";
    EXPECT_EQ(*guids.rbegin(), lowest + total() - 1);
}

TEST_F(CardCreationTest, WithoutAnAvatarRowTheDefaultsStartWithTheRanges)
{
    // No ninja row has the id 55, so the avatar step is skipped without an error and the range
    // still gives ninjas 1, 2 and 100, none of them at a team position.
    profile()->m_avatar = 55;
    player()->InitDefaultData();
    EXPECT_EQ(player()->GetObjCount(e_obj_ninja), 3);
    for (IGameCardBase* card : *player()->GetObjectList(e_obj_ninja)) {
        EXPECT_EQ(card->GetTeamPosition(), -1);
    }
}

}  // namespace
