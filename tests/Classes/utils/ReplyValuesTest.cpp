// Decimal reply values and the UTF-8 character count.
#include "Classes/network/QXReply.h"
#include "Classes/utils/ReplyValues.h"
#include "Classes/utils/calcCharCount.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ReplyValuesTest, DecimalTextsReadLikeAtoiClampedTo32Bits)
{
    // Leading blanks and one sign are accepted and reading stops at the first other character. The
    // base is ten throughout: "010" is 10, and "0x10" stops at the x with 0. 2147483648 is one
    // above the range and becomes INT_MAX.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},           {"  42", 42},          {"-7", -7},          {"+5", 5},
        {"12abc", 12},        {"abc", 0},            {"", 0},             {nullptr, 0},
        {"010", 10},          {"0x10", 0},           {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX}, {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.value) << (c.text ? c.text : "(null)");
    }
}

TEST(ReplyValuesTest, ChildTextsAndAttributes)
{
    // The nodes are only handles into the document, so it must outlive user.
    pugi::xml_document document;
    pugi::xml_node user =
        QXReply::ParseRoot(document, "<user max=\"3\" bad=\"x\"><a>17</a><b></b><c><d>1</d></c><a>99</a></user>");
    ASSERT_TRUE(user);
    EXPECT_STREQ(ChildText(user, "a"), "17") << "the first child of the name";
    EXPECT_EQ(ChildText(user, "b"), nullptr) << "no text";
    EXPECT_EQ(ChildText(user, "c"), nullptr) << "an element, not a text, first";
    EXPECT_EQ(ChildText(user, "missing"), nullptr);
    EXPECT_EQ(ChildText(pugi::xml_node(), "a"), nullptr);
    EXPECT_EQ(ChildInt(user, "a"), 17);
    // An element without text counts as missing, so the caller's default comes back.
    EXPECT_EQ(ChildInt(user, "b", -4), -4);
    EXPECT_EQ(ChildInt(user, "missing"), 0);
    EXPECT_EQ(ChildInt(pugi::xml_node(), "a", 5), 5);
    EXPECT_EQ(AttributeInt(user, "max", 1), 3);
    // The default is for an absent attribute only: "bad" exists, and its text x reads as 0.
    EXPECT_EQ(AttributeInt(user, "bad", 1), 0);
    EXPECT_EQ(AttributeInt(user, "none", 1), 1);
    // An empty node handle is allowed and acts like a missing attribute.
    EXPECT_EQ(AttributeInt(pugi::xml_node(), "max", 1), 1);
}

TEST(CalcCharCountTest, CountsEveryByteButContinuationBytes)
{
    // Bytes of the form 10xxxxxx are skipped and the others count one each: in F0 9F 90 89 and "!"
    // only F0 and "!" count, so the result is 2. FF and C0 count too, as the sequence is not
    // validated.
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"", 0},
        {nullptr, 0},
        {"Isot", 4},
        {"\xE5\xBF\x8D\xE8\x80\x85", 2},            // two CJK characters
        {"a\xC3\xA9z", 3},                          // a, e acute, z
        {"\xF0\x9F\x90\x89!", 2},                   // a four-byte character and "!"
        {"\x80\xBF", 0},                            // stray continuation bytes
        {"\xFF\xC0", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calcCharCount(c.text), c.count) << (c.text ? c.text : "(null)");
    }
}

}  // namespace
