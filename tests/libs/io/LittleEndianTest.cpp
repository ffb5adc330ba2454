/*
 * Checks that the little-endian helpers assemble and store values byte by byte, low byte first.
 */
#include "libs/io/src/LittleEndian.h"

#include <gtest/gtest.h>

namespace {

TEST(LittleEndianTest, LowByteFirstWhateverTheMachine)
{
    const unsigned char bytes[] = {0x50, 0x4B, 0x05, 0x06, 0xFF};
    EXPECT_EQ(readLE16(bytes), 0x4B50u);
    // The 0xFF on top must widen as unsigned, and the odd offset needs no alignment.
    EXPECT_EQ(readLE16(bytes + 3), 0xFF06u);
    EXPECT_EQ(readLE32(bytes), 0x06054B50u);
    EXPECT_EQ(readLE32(bytes + 1), 0xFF06054Bu);

    unsigned char written[4] = {};
    writeLE32(written, 0x0053424Du);
    EXPECT_EQ(written[0], 0x4D);
    EXPECT_EQ(written[1], 0x42);
    EXPECT_EQ(written[2], 0x53);
    EXPECT_EQ(written[3], 0x00);
    EXPECT_EQ(readLE32(written), 0x0053424Du);
}

}  // namespace
