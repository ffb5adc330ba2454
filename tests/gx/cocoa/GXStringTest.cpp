/*
 * Checks GXString as a holder of text and as a converter to numbers and booleans, with the odd
 * inputs that decide its rules: empty text, trailing characters, values out of range and zero
 * bytes inside the text. Tables of input and expected result drive the integer and boolean cases,
 * and the failing text is printed in quotes so that blanks show. Strings from new or copy() are
 * released by the test, those from create() are not.
 */
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXString.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace gx;
using gxtest::CocoaTest;

using StringTest = CocoaTest;

struct IntCase {
    const char* text;
    int expected;
};

// Leading blanks and a sign are accepted, and reading stops at the first character that is not a
// digit. Out of range, the result sticks to the nearest limit: 2147483648 gives INT_MAX and does
// not wrap to a negative number.
TEST_F(StringTest, IntValueConvertsLikeAtoiAndSaturates)
{
    const IntCase cases[] = {
        {"", 0},
        {"12abc", 12},
        {"abc", 0},
        {"  -7", -7},
        {"+5", 5},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(GXString::create(c.text)->intValue(), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(StringTest, UintValueIsTheSameConversionTakenAsUnsigned)
{
    EXPECT_EQ(GXString::create("-1")->uintValue(), 4294967295u);
    EXPECT_EQ(GXString::create("42")->uintValue(), 42u);
    // The text would fit an unsigned int, but it first goes through the signed conversion, which
    // stops at 2147483647. Large unsigned values therefore do not survive, while "-1" becomes
    // 4294967295.
    EXPECT_EQ(GXString::create("4294967295")->uintValue(), 2147483647u);
    EXPECT_EQ(GXString::create("")->uintValue(), 0u);
}

TEST_F(StringTest, FloatingConversions)
{
    EXPECT_FLOAT_EQ(GXString::create("1.5e2")->floatValue(), 150.0f);
    EXPECT_FLOAT_EQ(GXString::create("")->floatValue(), 0.0f);
    EXPECT_FLOAT_EQ(GXString::create("x")->floatValue(), 0.0f);
    // Compared exactly, unlike the lines above: the result has to be the very float nearest to
    // 0.1.
    EXPECT_EQ(GXString::create("0.1")->floatValue(), 0.1f) << "narrowed to single precision";
    EXPECT_DOUBLE_EQ(GXString::create(" -2.25xyz")->doubleValue(), -2.25);
    EXPECT_DOUBLE_EQ(GXString::create("")->doubleValue(), 0.0);
}

TEST_F(StringTest, BoolValueIsFalseOnlyForEmptyZeroAndFalse)
{
    struct BoolCase {
        const char* text;
        bool expected;
    };
    // The text is compared as a whole, with case and blanks counting. "False", " 0" and "00" are
    // therefore true, and so is "no".
    const BoolCase cases[] = {{"true", true}, {"1", true},      {"false", false}, {"", false},   {"0", false},
                              {"False", true}, {"no", true},    {" 0", true},     {"00", true}, {"false ", true}};
    for (const BoolCase& c : cases) {
        EXPECT_EQ(GXString::create(c.text)->boolValue(), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(StringTest, CreateWithFormatCutsAtTheLimit)
{
    EXPECT_STREQ(GXString::createWithFormat("%d-%s", 12, "ab")->getCString(), "12-ab");
    // Longer than the limit, so the result is cut without an error: 200000 characters become
    // 102400 - 1 = 102399.
    std::string huge(200000, 'q');
    GXString* cut = GXString::createWithFormat("%s", huge.c_str());
    EXPECT_EQ(cut->length(), kMaxStringLen - 1);
    EXPECT_EQ(kMaxStringLen, 102400u);
    EXPECT_EQ(cut->getCString()[0], 'q');
    EXPECT_EQ(GXString::createWithFormat("%s", "")->length(), 0u);
}

TEST_F(StringTest, CreateWithDataEndsAtTheFirstZeroOrTheLength)
{
    // No zero byte follows the three letters, so the length alone must stop the reading.
    const unsigned char unterminated[] = {'a', 'b', 'c'};
    EXPECT_STREQ(GXString::createWithData(unterminated, sizeof unterminated)->getCString(), "abc");
    const unsigned char inner[] = {'a', 0, 'c'};
    EXPECT_EQ(GXString::createWithData(inner, sizeof inner)->length(), 1u);
    // Null data gives no string at all, while valid data with length 0 gives an empty one.
    EXPECT_EQ(GXString::createWithData(nullptr, 4), nullptr);
    EXPECT_EQ(GXString::createWithData(unterminated, 0)->length(), 0u);
}

TEST_F(StringTest, CompareEqualityAndCopy)
{
    GXString* text = GXString::create("abc");
    EXPECT_EQ(text->length(), 3u);
    EXPECT_EQ(text->compare("abc"), 0);
    EXPECT_LT(text->compare("abd"), 0);
    EXPECT_GT(text->compare("ab"), 0);
    EXPECT_TRUE(text->isEqual(GXString::create("abc")));
    EXPECT_FALSE(text->isEqual(GXString::create("abcd")));
    // Four bytes against three: equality takes in the length, so a trailing zero byte makes a
    // difference that a C string comparison would miss.
    EXPECT_FALSE(text->isEqual(GXString::create(std::string("abc\0", 4))));
    // Another type or null is simply unequal; the argument need not be checked by the caller.
    EXPECT_FALSE(text->isEqual(GXInteger::create(0)));
    EXPECT_FALSE(text->isEqual(nullptr));

    GXString* copied = static_cast<GXString*>(text->copy());
    EXPECT_NE(copied, text);
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_STREQ(copied->getCString(), "abc");
    copied->release();

    // The explicit length 5 is needed to get past the zero byte; from the bare literal only "ab"
    // would arrive.
    GXString* withZero = GXString::create(std::string("ab\0cd", 5));
    GXString* cutCopy = static_cast<GXString*>(withZero->copy());
    EXPECT_EQ(cutCopy->length(), 2u) << "a copy ends at the first zero byte";
    cutCopy->release();
}

TEST_F(StringTest, ConstructorsCopyTheText)
{
    std::string source = "value";
    GXString* fromStd = new GXString(source);
    // Changing the source afterwards shows that the object has its own characters.
    source[0] = 'X';
    EXPECT_STREQ(fromStd->getCString(), "value");
    // The cast names the const char* constructor, which must turn null into an empty string.
    GXString* fromNull = new GXString(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull->length(), 0u);
    fromStd->release();
    fromNull->release();
}

}  // namespace
