// Weapons, armour and accessories: the stat each gives, its kind number, its
// row and the data a weapon hands out.
#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "tests/Classes/gameobj/CardFixture.h"

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

using cardtest::netCard;

// The order is attack, defence, chakra, each as minimum then maximum; the expected lists below
// rely on it.
std::vector<int> stats(IGameCardBase& card)
{
    return {card.GetAttackMin(), card.GetAttackMax(), card.GetDefenseMin(),
            card.GetDefenseMax(), card.GetChakraMin(), card.GetChakraMax()};
}

class EquipmentCardTest : public cardtest::CardTest {};

TEST_F(EquipmentCardTest, EachKindGivesItsOwnStatGrowingPerLevel)
{
    // Growth counts from level 1, which shows the row's base values. The weapon's maximum goes
    // from 15 to 31 in four steps of 4. The accessory gains 4 and 5 a level, so level 3 gives 38
    // and 45, while level 0 lies one step under the base of 30 and 35, at 26 and 30.
    const struct {
        std::function<IGameCardBase*()> make;
        int dataId, type, level;
        std::vector<int> stats;
    } cases[] = {
        {[] { return new CPlayerWeapon(); }, 1001, e_obj_weapon, 1, {10, 15, 0, 0, 0, 0}},
        {[] { return new CPlayerWeapon(); }, 1001, e_obj_weapon, 5, {22, 31, 0, 0, 0, 0}},  // 10 + 3 x 4
        {[] { return new CPlayerArmor(); }, 1002, e_obj_armors, 4, {0, 0, 26, 34, 0, 0}},
        {[] { return new CPlayerAccessories(); }, 1003, e_obj_accessori, 3, {0, 0, 0, 0, 38, 45}},
        {[] { return new CPlayerAccessories(); }, 1003, e_obj_accessori, 0, {0, 0, 0, 0, 26, 30}},
        // A weapon row read as armour gives no defence: the stat follows the class.
        {[] { return new CPlayerArmor(); }, 1001, e_obj_armors, 5, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataId << " as kind " << c.type << " level " << c.level);
        // Each case makes its own card, so no state passes from one to the next; the pointer made
        // by the factory is owned here.
        std::unique_ptr<IGameCardBase> card(c.make());
        cardtest::loadRecord(*card, 0, 1, c.dataId, c.level);
        EXPECT_EQ(card->GetObjType(), c.type);
        EXPECT_EQ(stats(*card), c.stats);
    }
}

// The row's fields are unsigned and can hold more than an int. The maximum at level 3 is
// 6,000,000,000, which cut to 32 bits would be 1,705,032,704, a believable int; expecting INT_MAX
// therefore also catches a sum that wraps before it is limited.
TEST_F(EquipmentCardTest, StatsBeyondIntSaturate)
{
    Struct_Equipmentinfo row;
    row.m_attackmin = 4000000000u;
    row.m_attackmax = 2000000000u;
    row.m_attackmaxgrow = 2000000000u;
    row.m_level = 3;
    CPlayerWeapon weapon;
    weapon.InitWithData(row);
    EXPECT_EQ(weapon.GetAttackMin(), INT_MAX);
    EXPECT_EQ(weapon.GetAttackMax(), INT_MAX);  // 2e9 + 2e9 x 2
    // Level 0 makes the growth factor -1. The same weapon is filled again, so this also shows that
    // the second row replaces the first one's values.
    row.m_level = 0;
    weapon.InitWithData(row);
    EXPECT_EQ(weapon.GetAttackMax(), 0);  // 2e9 - 2e9
}

TEST_F(EquipmentCardTest, TheRowGivesTextsQualityAndLevel)
{
    const struct { std::function<IGameCardBase*()> make; int dataId; const char* name, *desc; int quality; } cases[] = {
        {[] { return new CPlayerWeapon(); }, 1001, "Sword", "A sword.", 2},
        {[] { return new CPlayerArmor(); }, 1002, "Vest", "A vest.", 3},
        {[] { return new CPlayerAccessories(); }, 1003, "Band", "A band.", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IGameCardBase> card(c.make());
        // Only the data ID differs between the cases, so the differing name, description and
        // quality must come from its row, while level 2 and maximum level 5 stay the same for all
        // three.
        card->InitFromNetData(netCard(c.dataId, 0, 5, false, 2));
        EXPECT_EQ(card->GetName(), c.name);
        EXPECT_EQ(card->GetDesc(), c.desc);
        EXPECT_EQ(card->GetQuality(), c.quality);
        EXPECT_EQ(card->GetLevel(), 2);
        EXPECT_EQ(card->GetDataID(), c.dataId);
        EXPECT_EQ(card->GetBookID(), 0);
        EXPECT_EQ(card->GetMaxLevel(), 5);
    }
}

TEST_F(EquipmentCardTest, InitWithDataCopiesTheWholeRowAndAWeaponHandsItOut)
{
    Struct_Equipmentinfo row;
    row.m_id = 1004;
    row.m_name = "Old Blade";
    row.m_level = 3;
    row.m_quality = 4;
    CPlayerWeapon weapon;
    // Set before the row is loaded, to show that InitWithData leaves the GUID alone.
    weapon.SetGUID(8);
    weapon.InitWithData(row);
    EXPECT_EQ(weapon.GetLevel(), 3);
    EXPECT_EQ(weapon.GetGUID(), 8);
    // The fields are compared with the literals given to the row above, so a field lost on the way
    // in or out shows up here.
    const Struct_Equipmentinfo copy = weapon.GetData();
    EXPECT_EQ(copy.m_name, "Old Blade");
    EXPECT_EQ(copy.m_quality, 4u);
    EXPECT_EQ(copy.m_level, 3u);
}

TEST_F(EquipmentCardTest, TheAccessorysBorderNameIsTheItemRule)
{
    CPlayerAccessories accessory;
    accessory.InitFromNetData(netCard(1003));
    // Row 1003 has quality 5, which matches the "05" in the names for 0 and 2; the name for 1 ends
    // in "00" despite that quality.
    EXPECT_EQ(accessory.GetFrameIcon(0), "small_box_skill_05");
    EXPECT_EQ(accessory.GetFrameIcon(1), "small_box_skill_00");
    EXPECT_EQ(accessory.GetFrameIcon(2), "frame_big_05");
    // The two-argument form is called without a card and has to agree with the card's own answer
    // for 1.
    EXPECT_EQ(CPlayerAccessories::GetFrameIcon(1, 5), "small_box_skill_00");
}

}  // namespace
