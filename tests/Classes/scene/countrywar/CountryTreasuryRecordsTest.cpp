/*
 * Checks the two record readers of the treasury: the victory row, whose numbers are attributes,
 * and the snatch entry, which takes its id from an attribute and its amounts from child elements.
 * Each test runs a table of small replies, including absent, oversized and non-numeric values.
 */
#include "Classes/scene/sublayer/countrywar/CCountryDefeatInfo.h"
#include "Classes/scene/sublayer/countrywar/CCountrySnatchInfo.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(CountryTreasuryRecordsTest, AVictoryRowReadsItsThreeAttributes)
{
    // The defense comes from the attribute spelled defnese, so the last row, which spells it
    // defense, reads 0. The value 7x reads as 7.
    const struct {
        const char* xml;
        int id, attack, defense;
    } cases[] = {
        {R"(<country id="4" attack="12" defnese="3"/>)", 4, 12, 3},
        {R"(<country id="1"/>)", 1, 0, 0},
        {R"(<country id="99999999999" attack="-99999999999" defnese="7x"/>)", INT_MAX, INT_MIN, 7},
        {R"(<country defense="5"/>)", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.xml));
        const CCountryDefeatInfo info = CCountryDefeatInfo::FromXML(document.first_child());
        EXPECT_EQ(info.id, c.id);
        EXPECT_EQ(info.attack, c.attack);
        EXPECT_EQ(info.defense, c.defense);
    }
}

TEST(CountryTreasuryRecordsTest, ASnatchEntryReadsItsIdAndTwoTexts)
{
    // In the third row the tearnum attribute of 5 is ignored and the child's text, clamped to
    // INT_MAX, is used. The leading space before 42 is skipped.
    const struct {
        const char* xml;
        int id, treasure, snatched;
    } cases[] = {
        {R"(<country id="3"><tearnum>700</tearnum><grabnum>2</grabnum></country>)", 3, 700, 2},
        {R"(<country id="0"/>)", 0, 0, 0},
        {R"(<country id="2" tearnum="5"><tearnum>99999999999</tearnum><grabnum>x</grabnum></country>)", 2, INT_MAX,
         0},
        {R"(<country><tearnum> 42</tearnum></country>)", 0, 42, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.xml));
        const CCountrySnatchInfo info = CCountrySnatchInfo::FromXML(document.first_child());
        EXPECT_EQ(info.id, c.id);
        EXPECT_EQ(info.treasure, c.treasure);
        EXPECT_EQ(info.snatched, c.snatched);
    }
}

}  // namespace
