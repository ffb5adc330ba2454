// Bought cards added to the player model, and the purchase reply's lists.
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/purchase/CTradeMgr.h"
#include "tests/Classes/gameobj/ModelFixture.h"

#include <string>
#include <vector>

namespace {

// Feeds purchase replies, as plain XML text, to a trade manager and checks which cards reach the
// player model. A reply from bought() goes through UseGiftPackItem, which parses it and applies
// it; total() and GetObjectByID then look at the model, while result() reads back the values last
// parsed. LoadTradeInfo is the step that only parses, used where the bar lists themselves are
// under test. Cards pile up within one test, so a test with several replies has to count from
// where the last one ended.
class BoughtCardsTest : public modeltest::ModelTest {
protected:
    int total() const
    {
        // Summing over every type from 0 to e_obj_count - 1 also catches a card that was filed
        // under the wrong kind.
        int cards = 0;
        for (int type = 0; type < e_obj_count; ++type)
            cards += player()->GetObjCount(type);
        return cards;
    }
    // A purchase reply of `count` cards of a kind with the given lists.
    static std::string bought(int type, int id, int count, const std::string& bagIds, const std::string& attrs,
                              int gold = 0)
    {
        // The arguments go into the text unescaped, so a list must not hold a quote or a markup
        // character. "shopbuy" is present even at cost 0, because a reply without it would apply
        // the costs of the reply before.
        return "<VELMORA code=\"0\"><shopbuy><costyb>" + std::to_string(gold) +
               "</costyb><costyz>0</costyz></shopbuy><retobj><type>" + std::to_string(type) + "</type><id>" +
               std::to_string(id) + "</id><count>" + std::to_string(count) + "</count></retobj><bagid bagid=\"" +
               bagIds + "\"/><attr attr=\"" + attrs + "\"/></VELMORA>";
    }
    Struct_RetObj result() const
    {
        Struct_RetObj last;
        m_trade.GetRetObj(last);
        return last;
    }

    CTradeMgr m_trade;
};

TEST_F(BoughtCardsTest, TwoEquipmentCardsTakeTheirUniqueIdsAndNoAttribute)
{
    ASSERT_EQ(m_trade.UseGiftPackItem(bought(3, 1, 2, "41|42", "")), 1);
    EXPECT_EQ(total(), 2);
    for (int guid : {41, 42}) {
        IGameCardBase* card = player()->GetObjectByID(guid);
        ASSERT_NE(card, nullptr) << guid;
        EXPECT_EQ(card->GetDataID(), 1);
        EXPECT_EQ(card->GetCamp(), -1);
    }
}

TEST_F(BoughtCardsTest, EachKindAddsItsCardsAndANinjaItsAttribute)
{
    struct Case {
        int type;
        int id;
        int objType;
    };
    // Each row pairs the kind number of the reply with the list of the model that must receive the
    // card.
    const Case cases[] = {{2, 2, e_obj_ninja}, {4, 52, e_obj_ninjutsu}, {5, 3, e_obj_marks}};
    int guid = 100;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        // The unique ids run on from case to case: 100|101, then 102|103, then 104|105.
        const std::string ids = std::to_string(guid) + "|" + std::to_string(guid + 1);
        ASSERT_EQ(m_trade.UseGiftPackItem(bought(test.type, test.id, 2, ids, "3|1")), 1);
        EXPECT_EQ(player()->GetObjCount(test.objType), 2);
        IGameCardBase* second = player()->GetObjectByID(guid + 1, test.objType);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetDataID(), test.id);
        // The ninja's camp comes from its own place in "3|1", so the second card gets 1 and not 3.
        // The other kinds are sent the same list and keep -1.
        EXPECT_EQ(second->GetCamp(), test.type == 2 ? 1 : -1);
        guid += 2;
    }
    EXPECT_EQ(total(), 6);
}

TEST_F(BoughtCardsTest, OnlyTheCardsTheListsDescribeAreAdded)
{
    struct Case {
        const char* name;
        int type;
        int count;
        const char* bagIds;
        const char* attrs;
        int added;
    };
    // The shortest of count, unique ids and, for a ninja, attributes decides how many cards come:
    // three bought with the single id 61 give one card.
    const Case cases[] = {
        {"fewer unique ids", 3, 3, "61", "", 1},
        {"no unique ids", 3, 2, "", "", 0},
        {"a ninja without attributes", 2, 2, "71|72", "", 0},
        {"a ninja with one attribute", 2, 2, "81|82", "2", 1},
        {"count 0", 3, 0, "91|92", "", 0},
        {"another kind", 6, 2, "93|94", "1|1", 0},
    };
    int before = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The result is 1 even where no card is added, since the reply itself was accepted.
        EXPECT_EQ(m_trade.UseGiftPackItem(bought(test.type, test.type == 2 ? 2 : 1, test.count, test.bagIds,
                                                 test.attrs)),
                  1);
        // The model is not emptied between cases, so each one is measured against the total before
        // it.
        EXPECT_EQ(total(), before + test.added);
        before = total();
    }
}

TEST_F(BoughtCardsTest, GoldShortOfTheCostStaysAndTheGoodsStillCome)
{
    player()->SetGold(10);
    // A cost of 20 against 10 gold takes nothing at all, neither a part nor down to a negative
    // amount. The second purchase costs exactly the 10 that are left and brings the gold to 0.
    ASSERT_EQ(m_trade.UseGiftPackItem(bought(3, 1, 1, "41", "", 20)), 1);
    EXPECT_EQ(profile()->m_gold, 10);
    EXPECT_EQ(total(), 1);
    ASSERT_EQ(m_trade.UseGiftPackItem(bought(3, 1, 1, "42", "", 10)), 1);
    EXPECT_EQ(profile()->m_gold, 0);
}

TEST_F(BoughtCardsTest, TheBarListsSplitIntoNumbers)
{
    struct Case {
        std::string text;
        std::vector<int32_t> values;
    };
    // An empty field between bars counts as 0, but nothing follows a closing bar: "4||9" gives 4,
    // 0, 9 while "4|" gives only 4. Numbers too large for the type stop at 2147483647.
    const Case cases[] = {
        {"4|9", {4, 9}},         {"4||9", {4, 0, 9}}, {"", {}},           {"4|", {4}},
        {"|", {0}},              {"x|7", {0, 7}},     {"99999999999|-3", {2147483647, -3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        ASSERT_EQ(m_trade.LoadTradeInfo(bought(9, 1, 0, test.text, test.text)), 1);
        EXPECT_EQ(result().m_bagIds, test.values);
        EXPECT_EQ(result().m_attrs, test.values);
    }
    ASSERT_EQ(m_trade.LoadTradeInfo("<VELMORA code=\"0\"/>"), 1);
    EXPECT_TRUE(result().m_bagIds.empty()) << "the lists are emptied";
    EXPECT_EQ(result().m_retType, 9u) << "a missing \"retobj\" keeps the last values";
}

TEST_F(BoughtCardsTest, AFailedOrCutPurchaseReplyAddsNothing)
{
    const std::string whole = bought(3, 1, 2, "41|42", "", 5);
    for (const std::string& reply : {whole.substr(0, whole.size() / 2), std::string("<VELMORA code=\"3\" message=\"sold out\">"),
                                     std::string("not xml")}) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(m_trade.UseGiftPackItem(reply), 0);
    }
    EXPECT_EQ(total(), 0);
    // The whole reply costs 5, so a cut one that was applied after all would leave 95.
    EXPECT_EQ(profile()->m_gold, 100);
}

}  // namespace
