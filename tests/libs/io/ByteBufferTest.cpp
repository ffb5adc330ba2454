/*
 * Checks how ByteBuffer encodes and decodes little-endian values through separate read and write
 * positions over one block of bytes. Writes advance the write position and reads the read
 * position, so a test can write a record and decode it at once without rewinding. Reads beyond the
 * stored bytes give zero, and resize and clear change the positions along with the contents.
 */
#include "libs/io/src/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const ByteBuffer& buffer)
{
    return std::vector<uint8_t>(buffer.contents(), buffer.contents() + buffer.size());
}

TEST(ByteBufferTest, StartsEmptyWithRoomReserved)
{
    ByteBuffer buffer;
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.rpos(), 0u);
    EXPECT_EQ(buffer.wpos(), 0u);
    EXPECT_EQ(buffer.read<int32_t>(), 0);
    EXPECT_EQ(buffer.rpos(), 4u);
}

TEST(ByteBufferTest, WritesAnEquipmentRecordLittleEndian)
{
    ByteBuffer buffer;
    buffer.write<int8_t>(0);
    buffer.write<int32_t>(5);
    buffer.write<int32_t>(7);
    buffer.write<int32_t>(1001);
    buffer.write<int32_t>(3);
    // 1001 is 0x3E9, so its bytes are E9 03 00 00. One int8 and four int32 values make 1 + 4 * 4 =
    // 17 bytes, with no padding after the first.
    const std::vector<uint8_t> expected = {0x00, 0x05, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,
                                           0xE9, 0x03, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytesOf(buffer), expected);
    EXPECT_EQ(buffer.wpos(), 17u);

    EXPECT_FALSE(buffer.readFlag());
    EXPECT_EQ(buffer.read<int32_t>(), 5);
    EXPECT_EQ(buffer.read<int32_t>(), 7);
    EXPECT_EQ(buffer.read<int32_t>(), 1001);
    EXPECT_EQ(buffer.read<int32_t>(), 3);
}

TEST(ByteBufferTest, ReadsPastTheEndGiveZeroAndStillAdvance)
{
    ByteBuffer buffer;
    const uint8_t three[] = {1, 2, 3};
    buffer.append(three, sizeof three);
    // Three stored bytes cannot fill an int32, so the result is 0 and not the partial 0x030201.
    // The position still moves: 4 + 1 + 2 = 7 after the three reads.
    EXPECT_EQ(buffer.read<int32_t>(), 0);
    EXPECT_EQ(buffer.rpos(), 4u);
    EXPECT_EQ(buffer.read<int8_t>(), 0);
    EXPECT_EQ(buffer.read<uint16_t>(), 0);
    EXPECT_EQ(buffer.rpos(), 7u);
    // Filled with nines so that the check proves the read wrote zeros over the destination.
    uint8_t raw[4] = {9, 9, 9, 9};
    buffer.read(raw, sizeof raw);
    EXPECT_EQ(raw[0] | raw[1] | raw[2] | raw[3], 0);
    EXPECT_EQ(bytesOf(buffer), std::vector<uint8_t>({1, 2, 3}));

    // A position far past the end does not wrap around into the storage.
    buffer.rpos(SIZE_MAX - 1);
    EXPECT_EQ(buffer.read<int32_t>(), 0);
}

TEST(ByteBufferTest, FlagIsTrueOnlyForPositiveSignedBytes)
{
    struct Case {
        uint8_t byte;
        bool flag;
    };
    // As signed bytes 0x80 is -128 and 0xFF is -1, so neither counts as true.
    const Case cases[] = {{0x00, false}, {0x01, true}, {0x7F, true}, {0x80, false}, {0xFF, false}};
    for (const Case& c : cases) {
        ByteBuffer buffer;
        buffer.write<uint8_t>(c.byte);
        EXPECT_EQ(buffer.readFlag(), c.flag) << int(c.byte);
    }
}

TEST(ByteBufferTest, WritingBelowTheSizeOverwritesInPlace)
{
    ByteBuffer buffer;
    buffer.write<uint32_t>(0x11111111u);
    buffer.write<uint32_t>(0x22222222u);
    buffer.wpos(2);
    buffer.write<uint16_t>(0xABCD);
    EXPECT_EQ(buffer.size(), 8u);
    // The bytes are now 11 11 CD AB, which read low byte first as 0xABCD1111.
    EXPECT_EQ(buffer.read<uint32_t>(), 0xABCD1111u);
    // Position 10 lies past the size of 8, so the next write fills bytes 8 and 9 with zeros and
    // leaves 11 bytes.
    buffer.wpos(10);
    buffer.write<uint8_t>(7);
    EXPECT_EQ(bytesOf(buffer), std::vector<uint8_t>({0x11, 0x11, 0xCD, 0xAB, 0x22, 0x22, 0x22, 0x22, 0, 0, 7}));
}

TEST(ByteBufferTest, ResizeGivesZeroBytesReadyToDecode)
{
    ByteBuffer buffer;
    buffer.write<double>(2.5);
    buffer.write<float>(1.5f);
    EXPECT_EQ(buffer.read<double>(), 2.5);
    EXPECT_EQ(buffer.read<float>(), 1.5f);
    buffer.resize(6);
    EXPECT_EQ(buffer.size(), 6u);
    EXPECT_EQ(buffer.rpos(), 0u);
    EXPECT_EQ(buffer.wpos(), 6u);
    EXPECT_EQ(bytesOf(buffer), std::vector<uint8_t>(6, 0));
    buffer.clear();
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.wpos(), 0u);
}

}  // namespace
