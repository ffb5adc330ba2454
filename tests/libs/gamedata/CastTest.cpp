/*
 * Pins down the text conversions between UTF-8 and wide characters and the filterString function.
 * The decoder and encoder tests pass caller-owned buffers, often prefilled with '#', to show which
 * slots are written and where the terminator goes. The filter tests look at the returned text
 * together with the reported length, which includes the terminating zero byte.
 */
#include "libs/gamedata/src/Cast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CastTest, DecodesOneToThreeByteCharactersAndDropsTheRest)
{
    // a, e-acute, CJK U+4E2D, then a four-byte character and a stray continuation byte.
    const char* text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\x80z";
    std::vector<wchar_t> codes(16, L'#');
    ASSERT_EQ(utf82unicode(text, codes.data(), 16), 1);
    EXPECT_EQ(std::wstring(codes.data()), std::wstring(L"a\u00E9\u4E2Dz"));
}

TEST(CastTest, DecodingRefusesNullAndHonoursTheCapacity)
{
    wchar_t codes[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
    EXPECT_EQ(utf82unicode(nullptr, codes, 8), 0);
    EXPECT_EQ(utf82unicode("abc", nullptr, 8), 0);

    // Two slots of the capacity are held back from code points, so capacity 2 stores just the
    // terminator and leaves the last slot untouched.
    ASSERT_EQ(utf82unicode("abc", codes, 2), 1);
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], L'#');

    // Capacity 4 keeps two code points and the terminating 0.
    ASSERT_EQ(utf82unicode("abcdef", codes, 4), 1);
    EXPECT_EQ(std::wstring(codes), L"ab");
    EXPECT_EQ(codes[3], L'#');

    // Nothing is stored without room.
    codes[0] = L'#';
    EXPECT_EQ(utf82unicode("abc", codes, 0), 1);
    EXPECT_EQ(codes[0], L'#');
}

TEST(CastTest, ASequenceCutByTheEndOfTheTextReadsZeros)
{
    wchar_t codes[4] = {};
    ASSERT_EQ(utf82unicode("\xE4\xB8", codes, 4), 1);
    // The text's own terminator stands in for the missing third byte: 0xE4 gives 0x4000, 0xB8
    // gives 0x0E00 and the zero adds nothing.
    EXPECT_EQ(codes[0], static_cast<wchar_t>(0x4E00));
    EXPECT_EQ(codes[1], 0);
}

TEST(CastTest, EncodesByWidthAndDropsCharactersBeyondTheBasicPlane)
{
    struct Case {
        wchar_t code;
        std::string bytes;
    };
    // The values sit on both sides of each change in encoded width. 0x10000 yields no bytes but
    // still counts as success, and a negative code is masked to seven bits, so -5 becomes 0x7B.
    // The table relies on a signed wchar_t wider than 16 bits.
    const Case cases[] = {
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, ""},
        {-5, std::string(1, static_cast<char>(-5 & 0x7F))},
    };
    for (const Case& c : cases) {
        char out[16];
        // The count is read on entry as the limit and replaced by the number of bytes written.
        // Zero on entry does not limit the output, so the buffer must have room for the longest
        // result.
        int count = 0;
        ASSERT_EQ(unicode2utf8(&c.code, 1, out, count), 1);
        EXPECT_EQ(std::string(out, static_cast<size_t>(count)), c.bytes) << "code " << static_cast<long>(c.code);
        EXPECT_EQ(out[count], '\0');
    }
}

TEST(CastTest, EncodingStopsBeforeTheCapacity)
{
    const wchar_t codes[] = {L'a', L'b', L'c', L'd'};
    char out[8] = "#######";
    int count = 4;
    ASSERT_EQ(unicode2utf8(codes, 4, out, count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(out, "ab");

    // A two-byte character that would reach the limit is not written.
    const wchar_t wide[] = {L'a', 0xE9};
    // The count must be set again before this call because the previous one overwrote it. With
    // limit 3, 'a' fits, but the two bytes of 0xE9 would bring the total to 3.
    count = 3;
    ASSERT_EQ(unicode2utf8(wide, 2, out, count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_STREQ(out, "a");

    EXPECT_EQ(unicode2utf8(nullptr, 1, out, count), 0);
    EXPECT_EQ(unicode2utf8(codes, 1, nullptr, count), 0);
}

TEST(CastTest, FilterReplacesMarksAndCountsTheTerminator)
{
    int length = 0;
    // '^' becomes the two-byte no-break space and '~' the control byte 0x11, so five characters
    // give six bytes plus the terminator. The expected literal is split because "\xA0b" would be
    // read as one longer hex escape.
    const char* out = filterString("a^b~c", length, false);
    EXPECT_EQ(length, 7);
    EXPECT_EQ(std::string(out, 7), std::string("a\xC2\xA0" "b\x11" "c\0", 7));

    EXPECT_STREQ(filterString("hello", length, true), "hello");
    EXPECT_EQ(length, 6);
}

TEST(CastTest, FrenchTreatmentPlainsTheAccentedCapitalsOnly)
{
    int length = 0;
    // A-grave A-circ C-cedil E-grave E-acute E-circ E-uml I-circ I-uml O-circ U-grave U-circ, e-acute, A-acute
    const std::string text = "\xC3\x80\xC3\x82\xC3\x87\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B\xC3\x8E\xC3\x8F\xC3\x94\xC3\x99\xC3\x9B"
                             "\xC3\xA9\xC3\x81";
    EXPECT_EQ(std::string(filterString(text.c_str(), length, true)), "AACEEEEIIOUU\xC3\xA9\xC3\x81");
    EXPECT_EQ(std::string(filterString(text.c_str(), length, false)), text);
}

TEST(CastTest, FilterKeepsAtMost19998CodePoints)
{
    int length = 0;
    const std::string text(30000, 'x');
    const char* out = filterString(text.c_str(), length, false);
    EXPECT_EQ(length, 19999);
    EXPECT_EQ(std::string(out), std::string(19998, 'x'));

    const std::string wide = [] {
        std::string s;
        for (int n = 0; n < 20000; ++n) {
            s += "\xE4\xB8\xAD";
        }
        return s;
    }();
    out = filterString(wide.c_str(), length, false);
    // The cut counts code points, not bytes: 19998 three-byte characters and the terminator give
    // 59995.
    EXPECT_EQ(length, 19998 * 3 + 1);
}

TEST(CastTest, FilterTakesANullTextAsEmpty)
{
    // Starting from -1 shows that the length is also written for a null text.
    int length = -1;
    EXPECT_STREQ(filterString(nullptr, length, false), "");
    EXPECT_EQ(length, 1);
}

}  // namespace
