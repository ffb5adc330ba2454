/*
 * Checks how player ranking rows are read from reply XML, singly and as a list. The caller names
 * the element that holds the ranked value, so one reply can serve several rankings.
 */
#include "Classes/scene/sublayer/countrywar/UserRankData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The node belongs to the caller's document and is valid only as long as that document.
pugi::xml_node parsed(pugi::xml_document& document, const std::string& text)
{
    document.load_string(text.c_str());
    return document.document_element();
}

}  // namespace

TEST(UserRankDataTest, RowsKeepReplyOrderAndReadTheAskedValue)
{
    pugi::xml_document document;
    const pugi::xml_node list = parsed(document,
        "<userlist><user><rank>2</rank><uid>u7</uid><nick>Kaede</nick><power>340</power><realval>9</realval></user>"
        "<other/><user><rank>1</rank><uid>u3</uid><nick>Ren</nick><power>500</power></user></userlist>");
    // Rows keep the reply's order, not that of their rank: Kaede, ranked 2, stays ahead of Ren,
    // ranked 1. The other element between them gives no row.
    const std::vector<UserRankData> merit = UserRankData::ListFromXML(list, "power");
    ASSERT_EQ(merit.size(), 2u);
    EXPECT_EQ(merit[0].rank, 2);
    EXPECT_EQ(merit[0].uid, "u7");
    EXPECT_EQ(merit[0].nick, "Kaede");
    EXPECT_EQ(merit[0].value, 340);
    EXPECT_EQ(merit[1].nick, "Ren");
    const std::vector<UserRankData> kills = UserRankData::ListFromXML(list, "realval");
    EXPECT_EQ(kills[0].value, 9);
    EXPECT_EQ(kills[1].value, 0) << "a missing value reads 0";
}

TEST(UserRankDataTest, NumbersClampAndMissingFieldsReadEmpty)
{
    pugi::xml_document document;
    const pugi::xml_node user =
        parsed(document, "<user><rank>99999999999</rank><power>-99999999999</power></user>");
    const UserRankData row = UserRankData::FromXML(user, "power");
    EXPECT_EQ(row.rank, 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    EXPECT_EQ(row.value, -2147483647 - 1);
    EXPECT_EQ(row.uid, "");
    EXPECT_EQ(row.nick, "");
    EXPECT_TRUE(UserRankData::ListFromXML(pugi::xml_node(), "power").empty());
}
