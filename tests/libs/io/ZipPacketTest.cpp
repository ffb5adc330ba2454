#include "libs/io/src/ZipPacket.h"
#include "tests/libs/io/PackFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(ZipPacketTest, ConstructsAReaderEvenForAMissingPack)
{
    CPackPatchReader* missing = ConstructZipPacket(iotest::fixture("absent.bin").c_str());
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getFileCount(), 0);
    DestroyZipPacket(missing);

    CPackPatchReader* pack = ConstructZipPacket(iotest::fixture("basic.bin").c_str());
    EXPECT_GE(pack->findFile("tables/alpha.dbf"), 0);
    pack->grab();
    DestroyZipPacket(pack);
    EXPECT_EQ(pack->getReferenceCount(), 1);
    DestroyZipPacket(pack);
    DestroyZipPacket(nullptr);
}

}  // namespace
