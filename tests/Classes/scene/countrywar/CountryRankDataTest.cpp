/*
 * Checks how country rows are read from reply XML and put in order. One test gives a list whose
 * equal win counts force both tie-breaks; the other reads single rows with oversized, malformed
 * and absent fields. Both parse through one helper into a document the test owns.
 */
#include "Classes/scene/sublayer/countrywar/CountryRankData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The returned node points into the document, so the caller's document has to outlive each use of
// the node.
pugi::xml_node parsed(pugi::xml_document& document, const std::string& text)
{
    document.load_string(text.c_str());
    return document.document_element();
}

TEST(CountryRankDataTest, CountriesRankByWinsThenFewerLossesTiesInReplyOrder)
{
    pugi::xml_document document;
    const pugi::xml_node list = parsed(document,
        "<countryrank>"
        "<country><king>A</king><id>0</id><winnum>5</winnum><falinum>2</falinum></country>"
        "<other><winnum>99</winnum></other>"
        "<country><king>B</king><id>1</id><winnum>5</winnum><falinum>1</falinum></country>"
        "<country><king>C</king><id>2</id><winnum>7</winnum><falinum>9</falinum></country>"
        "<country><king>D</king><id>3</id><winnum>5</winnum><falinum>2</falinum></country>"
        "<country><king>E</king><id>4</id><winnum>0</winnum><falinum>0</falinum></country>"
        "</countryrank>");
    // C leads with 7 wins despite its 9 losses. B, A and D have 5 wins each: B's single loss puts
    // it first, and A precedes D because the reply lists it first. The other element is no
    // country, so its 99 wins do not count.
    const std::vector<CountryRankData> rows = CountryRankData::RankedFromXML(list, "none");
    const struct {
        int country;
        int rank;
    } expected[] = {{2, 1}, {1, 2}, {0, 3}, {3, 4}, {4, 5}};
    // A fatal check, because the loop below indexes the five expected entries by row number.
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].country, expected[i].country);
        EXPECT_EQ(rows[i].rank, expected[i].rank);
    }
}

TEST(CountryRankDataTest, NumbersClampToThirtyTwoBitsAndAKinglessCountryShowsTheGivenName)
{
    // Values past the int range stop at its ends, 7abc reads as its leading 7, and x or a missing
    // field reads 0.
    const struct {
        const char* xml;
        int country;
        int wins;
        int losses;
        const char* king;
    } cases[] = {
        {"<country><king>Tsuraga</king><id>1</id><winnum>3</winnum><falinum>4</falinum></country>", 1, 3, 4,
         "Tsuraga"},
        {"<country><id>2</id><winnum>99999999999</winnum><falinum>-99999999999</falinum></country>", 2, INT_MAX,
         INT_MIN, "Vacant"},
        {"<country><king></king><id>x</id><winnum>7abc</winnum></country>", 0, 7, 0, "Vacant"},
        {"<country/>", 0, 0, 0, "Vacant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        pugi::xml_document document;
        const CountryRankData row = CountryRankData::FromXML(parsed(document, c.xml), "Vacant");
        EXPECT_EQ(row.country, c.country);
        EXPECT_EQ(row.wins, c.wins);
        EXPECT_EQ(row.losses, c.losses);
        EXPECT_EQ(row.king, c.king);
        EXPECT_EQ(row.rank, 0) << "ranked only in a list";
    }
    EXPECT_TRUE(CountryRankData::RankedFromXML(pugi::xml_node(), "Vacant").empty());
}

}  // namespace
