// The store catalogue read from reply texts alone: what each child's text
// gives, which elements count, and the replies that load nothing.
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/purchase/CTradeMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads store catalogues from text into a CTradeMgr, with no server, and checks what is read from
// them. reply() wraps a piece of markup in an accepted answer, LoadShopInfo takes it together with
// a command number, and firstPack() and firstConsumable() copy out the first entry of either list.
// The command decides what a reply may change: 1600 stands for the whole catalogue, while 1601
// touches the consumables alone. The later tests turn to recruit offers, to refused texts and to
// what may stand around the root element.
constexpr int kWhole = 1600;

// The markup is inserted as it is, which lets a test pass comments, CDATA or several elements at
// once.
std::string reply(const std::string& shoplist)
{
    return "<VELMORA code=\"0\"><shoplist>" + shoplist + "</shoplist></VELMORA>";
}

Struct_Giftinfo firstPack(const CTradeMgr& trade)
{
    Struct_Giftinfo pack;
    trade.GetGift(0, pack);
    return pack;
}

ConsumeInfo firstConsumable(const CTradeMgr& trade)
{
    ConsumeInfo info;
    trade.GetConsum(0, info);
    return info;
}

TEST(CTradeMgrCatalogueText, TextsAreTrimmedAndDecoded)
{
    struct Case {
        const char* text;
        const char* read;
    };
    // Runs of white space shrink to one space and the ends are cut, except in CDATA, which is kept
    // to the letter. Text inside a child element does not count, and reading stops at that child:
    // "first<b>inner</b>second" gives "first".
    const Case cases[] = {
        {"  Big \n\t  pack  ", "Big pack"},
        {"&lt;Gold&gt; &amp; &quot;more&quot; &apos;x&apos;", "<Gold> & \"more\" 'x'"},
        {"<![CDATA[ <b>Pack</b>  & co ]]>", " <b>Pack</b>  & co "},
        {"\xe6\x9c\xa8 \xe5\x8f\xb6", "\xe6\x9c\xa8 \xe5\x8f\xb6"},
        {"", ""},
        {"   ", ""},
        {"<b>inner</b>", ""},
        {"<!-- note -->", ""},
        {"first<b>inner</b>second", "first"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // A new manager for each case keeps a text of the case before from passing as the result
        // of this one.
        CTradeMgr trade;
        trade.LoadShopInfo(kWhole, reply(std::string("<packages><package_name>") + test.text +
                                         "</package_name></packages><goods><prop_show>" + test.text +
                                         "</prop_show></goods>"));
        // The counts come first because several cases expect an empty string, which an entry that
        // was never loaded would also give.
        ASSERT_EQ(trade.GetGiftPackCount(), 1);
        ASSERT_EQ(trade.GetConsumCount(), 1);
        EXPECT_EQ(firstPack(trade).m_giftname, test.read);
        EXPECT_EQ(firstConsumable(trade).m_consumedesc, test.read);
    }
    // Character references read as UTF-8, with the declaration or without.
    for (const char* declaration : {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", ""}) {
        CTradeMgr trade;
        // The references mix decimal and hexadecimal forms: 26408 is 0x6728 and becomes the three
        // bytes e6 9c a8.
        trade.LoadShopInfo(kWhole, declaration + reply("<packages><package_name>&#26408;&#x53F6;&#8364;"
                                                       "</package_name></packages>"));
        EXPECT_EQ(firstPack(trade).m_giftname, "\xe6\x9c\xa8\xe5\x8f\xb6\xe2\x82\xac") << declaration;
    }
}

TEST(CTradeMgrCatalogueText, NumbersAreLeadingDecimalsClampedToTheirType)
{
    struct Case {
        const char* text;
        uint32_t count;
        float value;
    };
    // Whole numbers and floats read the same text by different rules. "1e3" is 1 as a count, which
    // stops at the letter, but 1000 as a float; "0x10" is 0 and 16. A count below zero becomes 0,
    // and one above 4294967295 stops there.
    const Case cases[] = {
        {" 12 ", 12, 12.0f},
        {"+8", 8, 8.0f},
        {"12abc", 12, 12.0f},
        {"-3", 0, -3.0f},
        {"4294967295", 4294967295u, 4294967295.0f},
        {"4294967296", 4294967295u, 4294967296.0f},
        {"99999999999999999999999", 4294967295u, 1e23f},
        {"2.75", 2, 2.75f},
        {"1e3", 1, 1000.0f},
        {"1.5kg", 1, 1.5f},
        {"0x10", 0, 16.0f},
        {"1234567890123", 4294967295u, 1234567890123.0f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        CTradeMgr trade;
        const std::string text = test.text;
        trade.LoadShopInfo(kWhole, reply("<packages><package_yuanbao>" + text + "</package_yuanbao>" +
                                         "<package_function_value1>" + text + "</package_function_value1>" +
                                         "</packages><goods><bagnum>" + text + "</bagnum></goods>"));
        EXPECT_EQ(firstPack(trade).m_price_gold, test.count);
        EXPECT_FLOAT_EQ(firstPack(trade).m_para1, test.value);
        EXPECT_EQ(firstConsumable(trade).m_bagnum, test.count);
    }
}

TEST(CTradeMgrCatalogueText, OnlyTheNamedChildrenOfTheFirstShoplistCount)
{
    CTradeMgr trade;
    // Both lists end up with two entries. The first pack has attributes only and still counts, the
    // second has two ids of which 4 wins, and "other" and the second "shoplist" are passed over.
    // The id nested in "prop_name" is too deep to be read.
    trade.LoadShopInfo(kWhole,
                       "<VELMORA code=\"0\"><shoplist>"
                       "<packages package_id=\"3\" package_name=\"attribute\"/>"
                       "<goods><propid>1</propid></goods><!-- between -->"
                       "<packages><package_id>4</package_id><package_id>5</package_id></packages>"
                       "<other><package_id>6</package_id></other>"
                       "<goods><prop_name><propid>2</propid></prop_name></goods>"
                       "</shoplist><shoplist><packages><package_id>7</package_id></packages></shoplist></VELMORA>");
    EXPECT_EQ(trade.GetStatus(), CTradeMgr::kStatusLoaded);
    ASSERT_EQ(trade.GetGiftPackCount(), 2);
    EXPECT_EQ(firstPack(trade).m_id, 0u) << "values are children, not attributes";
    EXPECT_EQ(firstPack(trade).m_giftname, "");
    Struct_Giftinfo second;
    trade.GetGift(1, second);
    EXPECT_EQ(second.m_id, 4u) << "the first child of a name";
    ASSERT_EQ(trade.GetConsumCount(), 2);
    ConsumeInfo last;
    trade.GetConsum(1, last);
    EXPECT_EQ(last.m_id, 0u) << "only direct children";
    EXPECT_EQ(last.m_namestr, "");
}

TEST(CTradeMgrCatalogueText, RecruitOffersReadTheirChildrenAsClampedDecimals)
{
    CPlayerNinjaRecruitMgr recruits;
    // Recruit offers are stored through this static pointer, which here points at a local object.
    // It has to be cleared before that object goes out of scope.
    CPlayerNinjaRecruitMgr::s_instance = &recruits;
    CTradeMgr trade;
    // The id is taken from the child, 4, and not from the attribute, 9. These fields are signed,
    // so -1 stays as it is and 2147483648 stops at 2147483647; an empty element reads as 0.
    trade.LoadShopInfo(kWhole, reply("<recruit recruit_id=\"9\"><recruit_id> 4 </recruit_id>"
                                     "<recruit_yuanbao>2147483648</recruit_yuanbao><recruit_time>-1</recruit_time>"
                                     "<recruit_limit>5x</recruit_limit><cur_recruit_count/></recruit>"
                                     "<recruit><recruit_yuanbao>7</recruit_yuanbao></recruit>"));
    CPlayerNinjaRecruitMgr::s_instance = nullptr;
    EXPECT_EQ(trade.GetStatus(), CTradeMgr::kStatusLoaded);
    EXPECT_EQ(recruits.GetNinjaRecruitByID(9), nullptr);
    ASSERT_NE(recruits.GetNinjaRecruitByID(4), nullptr);
    Struct_NinjaRecruit offer;
    recruits.GetNinjaRecruitByID(4)->GetNinjaRecruit(offer);
    EXPECT_EQ(offer.recruit_yuanbao, 2147483647);
    EXPECT_EQ(offer.recruit_time, -1);
    EXPECT_EQ(offer.recruit_limit, 5);
    EXPECT_EQ(offer.cur_recruit_count, 0);
    ASSERT_NE(recruits.GetNinjaRecruitByID(0), nullptr) << "an offer without an id is stored under 0";
    recruits.GetNinjaRecruitByID(0)->GetNinjaRecruit(offer);
    EXPECT_EQ(offer.recruit_yuanbao, 7);
}

TEST(CTradeMgrCatalogueText, ABrokenOrRefusedCatalogueLoadsNothing)
{
    const std::string entries = "<shoplist><packages><package_id>1</package_id></packages>"
                                "<goods><propid>1</propid></goods></shoplist>";
    // Each body fails for a reason of its own, such as a missing end tag, an end tag in other
    // letter case, a doubled attribute, words before the root or a code that is not exactly "0".
    // The code must be an attribute; a child of that name does not do.
    const std::string bodies[] = {
        "",
        "<VELMORA code=\"0\">" + entries,
        "<VELMORA code=\"0\"><shoplist><packages><package_id>1</package_id></packages></VELMORA>",
        "<VELMORA code=\"0\">" + entries + "</velmora>",
        "<VELMORA code=\"0\" code=\"0\">" + entries + "</VELMORA>",
        "<VELMORA code=\"0\"><shoplist><goods><propid>1</propid><!-- cut</goods></shoplist></VELMORA>",
        "Notice: late <VELMORA code=\"0\">" + entries + "</VELMORA>",
        "<VELMORA code=\"101\" message=\"no\">" + entries + "</VELMORA>",
        "<VELMORA code=\"0 \">" + entries + "</VELMORA>",
        "<VELMORA><code>0</code>" + entries + "</VELMORA>",
        "<!-- only a note -->",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        CTradeMgr trade;
        // One entry in each list and a loaded status give the failed reply something to change, so
        // kept and emptied lists can be told apart.
        trade.LoadShopInfo(kWhole, reply("<packages/><goods/>"));
        trade.SetStatus(CTradeMgr::kStatusLoaded);
        trade.LoadShopInfo(kWhole, body);
        EXPECT_EQ(trade.GetStatus(), CTradeMgr::kStatusNotLoaded);
        EXPECT_EQ(trade.GetGiftPackCount(), 1) << "the gift packs are kept";
        EXPECT_EQ(trade.GetConsumCount(), 1) << "a failed parse never reaches the consumables";
        trade.LoadShopInfo(1601, body);
        EXPECT_EQ(trade.GetConsumCount(), 0) << "a failed consumables reply empties them";
    }
}

// Found by fuzzing the use reply: a body cut inside an attribute's value,
// with bytes that are not UTF-8, made the old reader read before its text.
TEST(CTradeMgrCatalogueText, AUseReplyCutInsideAnAttributeIsRefused)
{
    // The length is the exact number of bytes in the literal without its closing zero, so it must
    // change along with the text. A larger number would take in bytes that are not part of the
    // body.
    const std::string body("<?\"?>\n<VELMORA code=\"\xe1\n  <?xm<pe9 aprop_showl T\xf0", 48);
    CTradeMgr trade;
    EXPECT_EQ(trade.UseConsumeItem(body, 0), 0);
    EXPECT_EQ(trade.LoadUseConsumeInfo(body), 0);
    EXPECT_EQ(trade.UseGiftPackItem(body), 0);
}

TEST(CTradeMgrCatalogueText, WhatFollowsTheRootElementIsNotRead)
{
    // Each tail would spoil the load if it were read: a lone "<" is not well formed, and the last
    // one carries a code that refuses. Words before the root are treated differently and do refuse
    // the reply.
    for (const char* after : {"<", "trailing words", "<VELMORA code=\"1\"/>"}) {
        SCOPED_TRACE(after);
        CTradeMgr trade;
        trade.LoadShopInfo(kWhole, reply("<packages/><goods/>") + after);
        EXPECT_EQ(trade.GetStatus(), CTradeMgr::kStatusLoaded);
        EXPECT_EQ(trade.GetGiftPackCount(), 1);
        EXPECT_EQ(trade.GetConsumCount(), 1);
    }
}

}  // namespace
