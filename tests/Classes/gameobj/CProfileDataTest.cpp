// What a country id stands for: key, upper-case name, frames, names, banner.
#include "Classes/gameobj/CProfileData.h"
#include "tests/Classes/gameobj/CardFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using CountryIdentityTest = cardtest::CardTest;

// The fallback for an unknown id is not uniform: the key, label, icon, name and boss name become
// those of country 3, while the upper-case name is empty and the banner is null. Callers that use
// the banner must therefore check it first. The ids -1 and 5 lie directly outside the known range
// 0 to 4.
TEST_F(CountryIdentityTest, EachIdHasItsKeyNamesAndFramesAndAnyOtherIdTheFireCountrysWithoutCapitals)
{
    struct Case {
        int country;
        const char* key;
        const char* upper;
        const char* name;
        const char* boss;
        const char* banner;
    };
    const Case cases[] = {
        {0, "Wind", "WIND", "Wind", "Boss of wind", "cb_country_04"},
        {1, "Mine", "MINE", "Mine", "Boss of mine", "cb_country_03"},
        {2, "Water", "WATER", "Water", "Boss of water", "cb_country_02"},
        {3, "Fire", "FIRE", "Fire", "Boss of fire", "cb_country_01"},
        {4, "Earth", "EARTH", "Earth", "Boss of earth", "cb_country_05"},
        {7, "Fire", "", "Fire", "Boss of fire", nullptr},
        {-1, "Fire", "", "Fire", "Boss of fire", nullptr},
        {5, "Fire", "", "Fire", "Boss of fire", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(CProfileData::GetCountryLayoutName(c.country), c.key);
        EXPECT_EQ(CProfileData::GetCountryName(c.country), c.upper);
        EXPECT_EQ(CProfileData::GetCountryLabel(c.country), std::string("com_label_") + c.key);
        EXPECT_EQ(CProfileData::GetCountryIcon(c.country), std::string("com_icon_country_") + c.key);
        EXPECT_EQ(CProfileData::GetRealCountryName(c.country), c.name);
        EXPECT_EQ(CProfileData::GetBossName(c.country), c.boss);
        // The banner comes back as a C string, so a known id is compared by its characters and an
        // unknown one by the null pointer.
        const char* banner = CProfileData::GetCountryBannerFrame(c.country);
        if (c.banner)
            EXPECT_STREQ(banner, c.banner);
        else
            EXPECT_EQ(banner, nullptr);
    }
}

// The prefix "com_icon_country_" has 17 characters and the longest keys have 5, so 22 characters
// plus the terminator must fit. Checking the size as well as the text pins that number for whoever
// adds a longer key.
TEST_F(CountryIdentityTest, TheLongestEmblemNameIsWholeAndFitsItsBuffer)
{
    const std::string emblem = CProfileData::GetCountryIcon(2);
    EXPECT_EQ(emblem, "com_icon_country_Water");
    EXPECT_EQ(emblem.size(), 22u);
}

}  // namespace
