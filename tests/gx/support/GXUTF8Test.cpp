/*
 * Exercises two UTF-8 decoders with different error rules, plus helpers for the length, trimming
 * and white space of 16-bit text. gx_utf8_to_utf16 yields 16-bit units and marks a bad character
 * with 0xFFFF; the local decode() wraps it and also checks its count and terminator.
 * gx_utf8_decode yields whole code points and puts U+FFFD in place of each invalid sequence.
 * gx_utf8_repaired applies that same substitution but answers with UTF-8 text.
 */
#include "gx/support/GXUTF8.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Units = std::vector<unsigned short>;

// Decodes text and returns its units without the terminator, checking that
// the count and the terminator agree.
Units decode(const char* text, int length = -1)
{
    int count = -1;
    // The caller owns the returned array, so it is held in the array form of unique_ptr, which
    // frees it with delete[].
    std::unique_ptr<unsigned short[]> units(gx::gx_utf8_to_utf16(text, length, &count));
    EXPECT_EQ(units[count], 0);
    // gx_wcslen stops at the first 0 unit, so it equals count only if no 0 was decoded ahead of
    // the terminator.
    EXPECT_EQ(gx::gx_wcslen(units.get()), count);
    return Units(units.get(), units.get() + count);
}

TEST(GXUTF8Test, DecodesOneUnitPerCharacter)
{
    struct Case {
        const char* text;
        Units expected;
    };
    // E4 B8 AD is 0x4 << 12 | 0x38 << 6 | 0x2D = 0x4E2D. In the five-byte row only the last two
    // bytes carry bits, so 1 << 6 | 1 = 0x41. A literal such as "\xC3" "ab" is split because the
    // hex escape would otherwise swallow the letters a and b as further digits.
    const Case cases[] = {
        {"a\xC3\xA9\xE4\xB8\xAD", {0x61, 0xE9, 0x4E2D}},
        {"", {}},
        {"\x80", {0xFFFF}},                             // lone continuation byte
        {"\xFE\xFF" "a", {0xFFFF, 0xFFFF, 0x61}},      // never valid
        {"\xF0\x9F\x98\x80", {0xF600}},                 // beyond 0xFFFF: low 16 bits
        {"\xC3" "ab", {0xFFFF, 0x62}},                  // bad second byte; the walk still takes two bytes
        {"\xF8\x80\x80\x81\x81" "z", {0x41, 0x7A}},     // five bytes
        {"\xFD\x80\x80\x80\x81\x81", {0x41}},          // six bytes: the high bit falls off
        {"a\xE4\xB8", {0x61}},                          // cut short by the end: the character ends the text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.text), c.expected) << ::testing::PrintToString(c.text);
    }
}

TEST(GXUTF8Test, LengthLimitsTheBytesRead)
{
    EXPECT_EQ(decode("abc", 2), (Units{0x61, 0x62}));
    // 0 is a real limit, unlike the -1 that decode() passes by default, which reads up to the
    // terminating 0.
    EXPECT_EQ(decode("abc", 0), Units{});
    EXPECT_EQ(decode("a\xC3\xA9", 2), Units{0x61});        // é would end past the limit
    EXPECT_EQ(decode("a\xC3\xA9", 3), (Units{0x61, 0xE9}));
    EXPECT_EQ(decode("ab\0cd", 5), (Units{0x61, 0x62}));   // a 0 byte ends the text
}

TEST(GXUTF8Test, CountIsOptional)
{
    std::unique_ptr<unsigned short[]> units(gx::gx_utf8_to_utf16("xy"));
    EXPECT_EQ(units[0], 'x');
    EXPECT_EQ(units[1], 'y');
    EXPECT_EQ(units[2], 0);
}

TEST(GXUTF8Test, UnicodeWhiteSpace)
{
    const unsigned short spaces[] = {9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8200, 8202, 8232, 8233, 8239, 8287, 12288};
    for (unsigned short c : spaces) {
        EXPECT_TRUE(gx::isspace_unicode(c)) << c;
    }
    // Many of these sit just outside an accepted value, so a range that is off by one fails: 8 and
    // 14 around 9 to 13, 8191 and 8203 around 8192 to 8202.
    const unsigned short others[] = {0, 8, 14, 31, 33, 'a', 134, 159, 161, 8191, 8203, 8234, 8288, 12289, 0xFFFF};
    for (unsigned short c : others) {
        EXPECT_FALSE(gx::isspace_unicode(c)) << c;
    }
}

TEST(GXUTF8Test, FindLastNotChar)
{
    // The result is an index, so adding 1 gives the length to keep; -1 for no match then gives 0.
    EXPECT_EQ(gx::gx_utf8_find_last_not_char(Units{'a', 'b', ' ', ' '}, ' '), 1);
    EXPECT_EQ(gx::gx_utf8_find_last_not_char(Units{'a', 'b'}, ' '), 1);
    EXPECT_EQ(gx::gx_utf8_find_last_not_char(Units{' ', ' '}, ' '), -1);
    EXPECT_EQ(gx::gx_utf8_find_last_not_char(Units{}, ' '), -1);
}

TEST(GXUTF8Test, TrimRemovesOnlyTrailingWhiteSpace)
{
    struct Case {
        Units text;
        Units expected;
    };
    // In the third row the tab, 12288 (U+3000) and the newline go, while the space between a and b
    // stays because b follows it.
    const Case cases[] = {
        {{'a', 'b', ' ', ' '}, {'a', 'b'}},
        {{' ', 'a', 'b'}, {' ', 'a', 'b'}},
        {{'a', ' ', 'b', '\n', 12288, '\t'}, {'a', ' ', 'b'}},
        {{' ', '\t'}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Units text = c.text;
        gx::gx_utf8_trim_ws(&text);
        EXPECT_EQ(text, c.expected) << ::testing::PrintToString(c.text);
    }
}

TEST(GXUTF8Test, VectorFromUnits)
{
    const unsigned short units[] = {0x61, 0x4E2D, 0};
    EXPECT_EQ(gx::gx_utf16_vec_from_utf16_str(units), (Units{0x61, 0x4E2D}));
    const unsigned short empty[] = {0};
    EXPECT_EQ(gx::gx_wcslen(empty), 0);
    EXPECT_TRUE(gx::gx_utf16_vec_from_utf16_str(empty).empty());
}

TEST(GXUTF8Test, EachInvalidSequenceDecodesAsOneReplacementCharacter)
{
    using Points = std::vector<char32_t>;
    struct Case {
        const char* text;
        Points expected;
        int invalid;
    };
    // ED may be followed only by 80 to 9F, so in ED A0 80 the A0 breaks the character at once. A0
    // and 80 are then read as stray continuation bytes, which makes three replacements.
    const Case cases[] = {
        {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {'a', 0xE9, 0x4E2D, 0x1F600}, 0},
        {"a\x80" "b", {'a', 0xFFFD, 'b'}, 1},
        {"\xFF\xFE", {0xFFFD, 0xFFFD}, 2},
        // A cut-short character is one replacement; the byte that cut it is read afresh.
        {"\xE4\xB8" "x", {0xFFFD, 'x'}, 1},
        {"\xF0\x9F\x98", {0xFFFD}, 1},
        {"\xC3", {0xFFFD}, 1},
        // Overlong forms, surrogates and values past U+10FFFF break at their second byte.
        {"\xC0\xAF", {0xFFFD, 0xFFFD}, 2},
        {"\xE0\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD}, 3},
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, 3},
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, 4},
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}, 0},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        int invalid = -1;
        EXPECT_EQ(gx::gx_utf8_decode(c.text, &invalid), c.expected);
        EXPECT_EQ(invalid, c.invalid);
    }
}

TEST(GXUTF8Test, RepairedTextKeepsValidCharactersAndReplacesTheRest)
{
    // EF BF BD is U+FFFD in UTF-8, so a repaired text can be longer than its source: the two bytes
    // E4 B8 become three.
    EXPECT_EQ(gx::gx_utf8_repaired("Ryo\xFFzan \xE4\xB8\xAD"), "Ryo\xEF\xBF\xBDzan \xE4\xB8\xAD");
    EXPECT_EQ(gx::gx_utf8_repaired("\xE4\xB8"), "\xEF\xBF\xBD");
    EXPECT_EQ(gx::gx_utf8_repaired("plain"), "plain");
}

}  // namespace
