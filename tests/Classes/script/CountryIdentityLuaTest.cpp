// The six country identities as scripts call them on the profile's class table.
#include "tests/Classes/gameobj/CardFixture.h"
#include "tests/Classes/script/ScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts the script host on top of the card fixture, so the Lua calls work on the same data as
// native code.
class CountryIdentityLuaTest : public scripttest::ScriptTest<cardtest::CardTest> {
protected:
    // Builds a chunk with a colon call, so the class table goes in as self: "return
    // CProfileData:GetBossName(3)".
    std::string call(const char* operation, int country)
    {
        return host->run(std::string("return CProfileData:") + operation + "(" + std::to_string(country) + ")");
    }
};

TEST_F(CountryIdentityLuaTest, EachOperationAnswersTheNativeText)
{
    const struct {
        int country;
        const char* key;
        const char* upper;
        const char* name;
        const char* boss;
    } cases[] = {
        {0, "Wind", "WIND", "Wind", "Boss of wind"},      {1, "Mine", "MINE", "Mine", "Boss of mine"},
        {2, "Water", "WATER", "Water", "Boss of water"},  {3, "Fire", "FIRE", "Fire", "Boss of fire"},
        {4, "Earth", "EARTH", "Earth", "Boss of earth"},  {7, "Fire", "", "Fire", "Boss of fire"},
        {-1, "Fire", "", "Fire", "Boss of fire"},
    };
    // Ids 0 to 4 have their own texts. An id outside them, such as 7 or -1, falls back to Fire,
    // except in GetCountryName, which gives an empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(call("GetCountryLayoutName", c.country), c.key);
        EXPECT_EQ(call("GetCountryName", c.country), c.upper);
        // The label and icon names are a fixed prefix and the layout name, so id 7 gives
        // com_label_Fire.
        EXPECT_EQ(call("GetCountryLabel", c.country), std::string("com_label_") + c.key);
        EXPECT_EQ(call("GetCountryIcon", c.country), std::string("com_icon_country_") + c.key);
        EXPECT_EQ(call("GetRealCountryName", c.country), c.name);
        EXPECT_EQ(call("GetBossName", c.country), c.boss);
    }
}

TEST_F(CountryIdentityLuaTest, ANumberIsRequiredAndOnTheClassTable)
{
    EXPECT_TRUE(scripttest::FailsNaming(*host, "return CProfileData:GetCountryIcon('x')", "GetCountryIcon"));
    // The dot call passes 3 in the place of self, so the class table is absent and the number is
    // missing.
    EXPECT_TRUE(scripttest::FailsNaming(*host, "return CProfileData.GetBossName(3)", "GetBossName"));
    // A fraction is truncated to the id.
    EXPECT_EQ(host->run("return CProfileData:GetCountryLayoutName(2.9)"), "Water");
}

}  // namespace
