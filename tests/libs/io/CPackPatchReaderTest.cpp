/*
 * Lays a patch pack over a base pack and checks that lookups through the one reader see the merged
 * result. A name in both packs gives the patch's contents, a new name is added, and untouched base
 * entries still open. A patch or base that cannot be opened leaves a reader that can still be
 * queried.
 */
#include "libs/io/src/CPackPatchReader.h"
#include "tests/libs/io/PackFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using iotest::fixture;
using iotest::readAll;

std::string contents(CPackPatchReader& pack, const char* name)
{
    IReadResFile* file = pack.openFile(name);
    return file ? readAll(file) : "<null>";
}

TEST(PackPatchReaderTest, OverridePackReplacesAndAddsEntries)
{
    CPackPatchReader* pack = new CPackPatchReader(fixture("basic.bin").c_str(), true, true);
    const int baseCount = pack->getFileCount();
    EXPECT_FALSE(pack->addPackPatchFile(fixture("absent.bin").c_str(), true, true));
    ASSERT_TRUE(pack->addPackPatchFile(fixture("patch.bin").c_str(), true, true));

    // Replacing alpha keeps the count, so only the new name adds one.
    EXPECT_EQ(pack->getFileCount(), baseCount + 1);
    EXPECT_EQ(contents(*pack, "tables/alpha.dbf"), "patched alpha");
    EXPECT_EQ(contents(*pack, "./TABLES/NEW.dbf"), "only in the patch");
    EXPECT_EQ(contents(*pack, "tables/ab.dbf"), "first of the pair");
    EXPECT_EQ(contents(*pack, "tables/absent.dbf"), "<null>");

    const SPackResFileEntry* added = pack->getFileInfo(pack->findFile("tables/new.dbf"));
    ASSERT_NE(added, nullptr);
    // The shift binds tighter than the or, so this is the override bit combined with 1.
    EXPECT_EQ(added->m_localHeaderOffset, SPackResFileEntry::kOverrideBit | 0u << 16 | 1u);
    pack->drop();
}

TEST(PackPatchReaderTest, MissingBasePackOpensNothing)
{
    CPackPatchReader* pack = new CPackPatchReader(fixture("absent.bin").c_str(), true, true);
    EXPECT_EQ(pack->getFileCount(), 0);
    EXPECT_EQ(pack->openFile("tables/alpha.dbf"), nullptr);
    pack->drop();
}

}  // namespace
