// The display and boss names of the five countries.
#include "Classes/gameobj/CProfileData.h"
#include "tests/Classes/gameobj/CardFixture.h"

#include <gtest/gtest.h>

namespace {

using CountryNameTest = cardtest::CardTest;

TEST_F(CountryNameTest, EachCountryHasItsNameAndBossAndAnyOtherIdTheGenericOnes)
{
    struct Case {
        int country;
        const char* name;
        const char* boss;
    };
    const Case cases[] = {
        {0, "Fire", "Boss of fire"},     {1, "Wind", "Boss of wind"},       {2, "Water", "Boss of water"},
        {3, "Earth", "Boss of earth"},   {4, "Thunder", "Boss of thunder"}, {5, "Earth", "Boss of earth"},
        {-1, "Earth", "Boss of earth"}, {1000, "Earth", "Boss of earth"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CProfileData::GetRealCountryName(c.country), c.name) << "country " << c.country;
        EXPECT_EQ(CProfileData::GetBossName(c.country), c.boss) << "country " << c.country;
    }
}

}  // namespace
