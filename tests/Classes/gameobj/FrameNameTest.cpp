// The border names of every card kind for every size class and quality.
#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/gameobj/CardPictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

// The text before the number depends on size alone: 0 gives the small icon, 1 the middle frame,
// and the other sizes tried, 2, 3 and -1, the big frame. The quality follows a fixed "0" as a
// plain decimal without padding, so 5 gives "05", 12 gives "012" and INT_MIN keeps its minus sign
// after the zero.
TEST(FrameNameTest, NinjaBordersBySizeAndQuality)
{
    const struct { int size, quality; const char* name; } cases[] = {
        {0, 1, "small_icon_frame_01"}, {0, 5, "small_icon_frame_05"}, {0, 12, "small_icon_frame_012"},
        {1, 3, "middle_frame_03"},     {1, 12, "middle_frame_012"},   {2, 3, "frame_big_03"},
        {2, 12, "frame_big_012"},      {3, 4, "frame_big_04"},        {-1, 2, "frame_big_02"},
        {0, 0, "small_icon_frame_00"}, {2, INT_MIN, "frame_big_0-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPlayerNinja::GetFrameIcon(c.size, c.quality), c.name) << c.size << " " << c.quality;
}

// Items count quality backwards at size 1: the number is 5 - quality, so quality 2 gives 03, 5
// gives 00 and 12 gives 0-7. Sizes 0, 2 and 7 append the quality itself. For INT_MIN the
// difference is 2147483653, which does not fit an int, so the subtraction has to be done in a
// wider type.
TEST(FrameNameTest, ItemBordersBySizeAndQuality)
{
    const struct { int size, quality; const char* name; } cases[] = {
        {0, 2, "small_box_skill_02"}, {1, 2, "small_box_skill_03"}, {2, 2, "frame_big_02"},
        {1, 5, "small_box_skill_00"}, {0, 4, "small_box_skill_04"}, {1, 4, "small_box_skill_01"},
        {0, 12, "small_box_skill_012"}, {1, 12, "small_box_skill_0-7"}, {2, 12, "frame_big_012"},
        {7, 1, "frame_big_01"},       {1, INT_MIN, "small_box_skill_02147483653"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPlayerAccessories::GetFrameIcon(c.size, c.quality), c.name) << c.size << " " << c.quality;
}

// The static GetFrameIcon(size, quality) is the reference here; the member GetFrameIcon(size) must
// take the quality from the row given to InitWithData. Equipment, ninjutsu and marks share the
// item rule, while the ninja is held to its own.
TEST(FrameNameTest, EachCardNamesTheBorderOfItsQuality)
{
    for (int quality : {1, 2, 3, 4, 5, 12}) {
        for (int size : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "quality " << quality << " size " << size);
            const std::string item = CPlayerAccessories::GetFrameIcon(size, quality);

            Struct_Equipmentinfo equipment;
            equipment.m_quality = static_cast<uint32_t>(quality);
            CPlayerWeapon weapon;
            CPlayerArmor armour;
            CPlayerAccessories accessory;
            // The casts give the braced list a single element type, without which the loop would
            // not compile, and send each call through the base class.
            for (CEquipmentCard* card : {static_cast<CEquipmentCard*>(&weapon), static_cast<CEquipmentCard*>(&armour),
                                         static_cast<CEquipmentCard*>(&accessory)}) {
                card->InitWithData(equipment);
                EXPECT_EQ(card->GetFrameIcon(size), item);
            }
            Struct_Ninjutsuinfo skill;
            skill.m_quality = static_cast<uint32_t>(quality);
            CPlayerNinjutsu ninjutsu;
            ninjutsu.InitWithData(skill);
            EXPECT_EQ(ninjutsu.GetFrameIcon(size), item);
            Struct_Markinfo emblem;
            emblem.m_quality = static_cast<uint32_t>(quality);
            CPlayerMark mark;
            mark.InitWithData(emblem);
            EXPECT_EQ(mark.GetFrameIcon(size), item);

            Struct_Ninjainfo fighter;
            fighter.m_quality = static_cast<uint32_t>(quality);
            CPlayerNinja ninja;
            ninja.InitWithData(fighter);
            EXPECT_EQ(ninja.GetFrameIcon(size), CPlayerNinja::GetFrameIcon(size, quality));
        }
    }
}

TEST(FrameNameTest, AnIconNameFromATableIsABareNonEmptyName)
{
    const struct { const char* icon; bool taken; } cases[] = {
        {"gift_chest", true}, {"", false}, {"../secret", false}, {"props/x", false}, {"a..b", false},
    };
    for (const auto& c : cases) {
        // Set anew for each case, so a refused name must leave the output string as it was.
        std::string frame = "untouched";
        EXPECT_EQ(cardpictures::IconFrameName("big_", c.icon, &frame), c.taken) << c.icon;
        EXPECT_EQ(frame, c.taken ? std::string("big_") + c.icon : "untouched") << c.icon;
    }
    std::string frame;
    EXPECT_TRUE(cardpictures::IconFrameName("big_", std::string(59, 'x'), &frame)) << "63 bytes in all";
    EXPECT_FALSE(cardpictures::IconFrameName("big_", std::string(60, 'x'), &frame));
    // The explicit length 3 keeps the zero byte in the string; built from the literal alone it
    // would end after "a" and pass as a plain name.
    EXPECT_FALSE(cardpictures::IconFrameName("", std::string("a\0b", 3), &frame));
    EXPECT_EQ(cardpictures::LoadIcon("props/", "", "", false), nullptr) << "an empty name loads no sheet";
}

}  // namespace
