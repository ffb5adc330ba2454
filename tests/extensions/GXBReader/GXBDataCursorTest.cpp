#include "extensions/GXBReader/GXBDataCursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gxtest {
namespace {

using gx::extension::GXBDataCursor;

struct IntegerCase {
    unsigned char byte;
    uint64_t unsignedValue;
    int64_t signedValue;
};

TEST(GXBDataCursorTest, OneByteIntegersDecodeUnsignedAndSigned)
{
    const IntegerCase cases[] = {{0x01, 0, 0}, {0x02, 1, -1}, {0x06, 2, 1}, {0x04, 3, -2}, {0x14, 4, 2}};
    for (const IntegerCase& c : cases) {
        GXBDataCursor cursor;
        cursor.attach(&c.byte, 1);
        uint64_t u = 99;
        EXPECT_TRUE(cursor.readUnsigned(&u));
        EXPECT_EQ(u, c.unsignedValue) << "byte " << int(c.byte);
        EXPECT_EQ(cursor.bytePosition(), 1) << "an integer ends on a byte boundary";
        EXPECT_EQ(cursor.bitPosition(), 0);

        cursor.attach(&c.byte, 1);
        int64_t s = 99;
        EXPECT_TRUE(cursor.readSigned(&s));
        EXPECT_EQ(s, c.signedValue) << "byte " << int(c.byte);
    }
}

TEST(GXBDataCursorTest, AnIntegerEndingMidByteLeavesTheRestOfItUnread)
{
    // The low three bits of 0xFE (one zero, the one, then a one) are the
    // code of 2; its five other bits are skipped, and the next integer
    // starts at the next byte.
    const unsigned char bytes[] = {0xFE, 0x04};
    GXBDataCursor cursor;
    cursor.attach(bytes, sizeof bytes);
    uint64_t first = 0;
    uint64_t second = 0;
    ASSERT_TRUE(cursor.readUnsigned(&first));
    ASSERT_TRUE(cursor.readUnsigned(&second));
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(second, 3u);
}

TEST(GXBDataCursorTest, MultiByteCodesReadTheirBitsMostSignificantFirst)
{
    // 50 as a signed integer: g = 101 = 0b1100101, six zeros then seven bits.
    const unsigned char bytes[] = {0xC0, 0x14};
    GXBDataCursor cursor;
    cursor.attach(bytes, sizeof bytes);
    int64_t value = 0;
    ASSERT_TRUE(cursor.readSigned(&value));
    EXPECT_EQ(value, 50);
    EXPECT_EQ(cursor.bytePosition(), 2);
}

struct FloatCase {
    std::vector<unsigned char> bytes;
    float value;
};

TEST(GXBDataCursorTest, FloatsByTypeByte)
{
    const FloatCase cases[] = {
        {{0}, 0.0f},
        {{1}, 1.0f},
        {{2}, -1.0f},
        {{3}, 0.5f},
        {{4, 0x14}, 2.0f},                     // a signed integer follows
        {{4, 0x02}, -1.0f},
        {{5, 0x00, 0x00, 0x20, 0x40}, 2.5f},   // a little-endian single
        {{7, 0x00, 0x00, 0x20, 0xC0}, -2.5f},  // any other type byte: the same
    };
    for (const FloatCase& c : cases) {
        GXBDataCursor cursor;
        cursor.attach(c.bytes.data(), c.bytes.size());
        float value = 99;
        EXPECT_TRUE(cursor.readFloat(&value)) << "type " << int(c.bytes[0]);
        EXPECT_EQ(value, c.value) << "type " << int(c.bytes[0]);
        EXPECT_EQ(cursor.bytePosition(), static_cast<long>(c.bytes.size()));
    }
}

TEST(GXBDataCursorTest, TextsByBigEndianLength)
{
    struct TextCase {
        std::vector<unsigned char> bytes;
        std::string text;
        long end;
    };
    const TextCase cases[] = {
        {{0, 0}, "", 2},
        {{0, 3, 'a', 'b', 'c'}, "abc", 5},
        {{0, 4, 'a', 'b', 0, 'd'}, "ab", 6},  // cut at the zero byte, all four read
    };
    for (const TextCase& c : cases) {
        GXBDataCursor cursor;
        cursor.attach(c.bytes.data(), c.bytes.size());
        std::string text = "x";
        EXPECT_TRUE(cursor.readUTF8(&text));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(cursor.bytePosition(), c.end);
    }
    std::vector<unsigned char> longText(2 + 256, 'x');
    longText[0] = 1;  // 256 bytes: the first byte is the high one
    longText[1] = 0;
    GXBDataCursor cursor;
    cursor.attach(longText.data(), longText.size());
    std::string text;
    EXPECT_TRUE(cursor.readUTF8(&text));
    EXPECT_EQ(text.size(), 256u);
}

TEST(GXBDataCursorTest, ReadsPastTheEndFailWithTheirOffset)
{
    struct FaultCase {
        std::vector<unsigned char> bytes;
        int read;  // 0 unsigned, 1 float, 2 text, 3 byte
        unsigned long offset;
    };
    const FaultCase cases[] = {
        {{}, 0, 0},
        {{0x00}, 0, 1},                        // the code's zeros run off the end
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, 0, 4},  // more than 32 zero bits
        {{5, 1, 2}, 1, 1},                     // a single cut short
        {{4}, 1, 1},                           // the integer missing
        {{0, 5, 'a'}, 2, 2},                   // a text longer than what is left
        {{0}, 2, 1},
        {{}, 3, 0},
    };
    for (const FaultCase& c : cases) {
        GXBDataCursor cursor;
        cursor.attach(c.bytes.data(), c.bytes.size());
        uint64_t u = 7;
        float f = 7;
        std::string t = "x";
        unsigned char b = 7;
        bool ok = c.read == 0 ? cursor.readUnsigned(&u)
                  : c.read == 1 ? cursor.readFloat(&f)
                  : c.read == 2 ? cursor.readUTF8(&t)
                                : cursor.readByte(&b);
        EXPECT_FALSE(ok) << "case of read " << c.read << " over " << c.bytes.size() << " bytes";
        EXPECT_TRUE(cursor.failed());
        EXPECT_EQ(cursor.faultOffset(), c.offset) << cursor.fault();
        EXPECT_TRUE(c.read == 0 ? u == 0 : c.read == 1 ? f == 0 : c.read == 2 ? t.empty() : b == 0)
            << "a failed read yields zero";
        // Once failed, every read fails.
        EXPECT_FALSE(cursor.readByte(&b));
    }
}

TEST(GXBDataCursorTest, ThirtyTwoZeroBitsAreTheLongestCode)
{
    // 32 zeros, a one, 32 more bits: 2^33 - 2, the largest value.
    const unsigned char bytes[] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    GXBDataCursor cursor;
    cursor.attach(bytes, sizeof bytes);
    uint64_t value = 0;
    ASSERT_TRUE(cursor.readUnsigned(&value)) << cursor.fault();
    EXPECT_EQ(value, (uint64_t(1) << 33) - 2);
}

TEST(GXBDataCursorTest, CountsLargerThanTheBytesLeftAreRefused)
{
    const unsigned char fits[] = {0x04, 0, 0, 0};  // 3, three bytes follow
    GXBDataCursor cursor;
    cursor.attach(fits, sizeof fits);
    unsigned int count = 0;
    EXPECT_TRUE(cursor.readCount(&count, "things"));
    EXPECT_EQ(count, 3u);

    const unsigned char tooMany[] = {0x14, 0, 0, 0};  // 4, three bytes follow
    cursor.attach(tooMany, sizeof tooMany);
    EXPECT_FALSE(cursor.readCount(&count, "things"));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(cursor.fault(), "a count of things larger than the bytes left");
}

}  // namespace
}  // namespace gxtest
