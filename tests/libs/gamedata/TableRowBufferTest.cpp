// The row buffer of a table load is sized by what the record decodes, not by
// the row size a file claims. The largest single allocation is recorded by a
// replaced global operator new, so this test has a binary of its own.
#include "libs/gamedata/src/CFileTableCache.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "tests/libs/gamedata/TableTestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_probing{false};
std::atomic<std::size_t> g_largest{0};

// Records the largest allocation made while it lives.
class LargestAllocation {
public:
    LargestAllocation()
    {
        g_largest = 0;
        g_probing = true;
    }
    ~LargestAllocation() { g_probing = false; }
    std::size_t bytes() const { return g_largest; }
};

}  // namespace

void* operator new(std::size_t size)
{
    if (g_probing) {
        std::size_t seen = g_largest;
        while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Out of line: inlined, its free would be taken for a mismatch with new.
[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

using Soul = Struct_Ninjiasoulconfig;

// Far below the 2^30 bytes the file claims per row.
constexpr std::size_t kModest = 64 * 1024;

void expectGold(const Soul& row)
{
    EXPECT_EQ(row.m_id, 1u);
    EXPECT_EQ(row.m_icon, "gold");
    EXPECT_EQ(row.m_count, 500u);
    EXPECT_EQ(row.m_type, 3u);
}

TEST(TableRowBufferTest, AClaimedHugeRowSizeAllocatesOnlyTheDecodedWidth)
{
    CFileTableCache<Soul> table;
    LargestAllocation largest;
    ASSERT_EQ(table.LoadData(tabletest::fixture("hugerowsize.dbf").c_str(), 0, MULTILANG_EN), 1);
    EXPECT_LT(largest.bytes(), kModest);
    Soul row;
    ASSERT_EQ(table.GetEntry(1, &row), 1);
    expectGold(row);
}

TEST(TableRowBufferTest, FileModeLookupsAllocateOnlyTheDecodedWidth)
{
    s_IsCacheFileTable = false;
    CFileTableCache<Soul> table;
    s_IsCacheFileTable = true;
    ASSERT_EQ(table.LoadData(tabletest::fixture("hugerowsize.dbf").c_str(), 0, MULTILANG_EN), 1);
    struct Lookup {
        const char* what;
        int (*read)(const CFileTableCache<Soul>&, Soul*);
    } const lookups[] = {
        {"ReadEntry", [](const CFileTableCache<Soul>& t, Soul* out) { return t.ReadEntry(1, out); }},
        {"ReadEntryBySN", [](const CFileTableCache<Soul>& t, Soul* out) { return t.ReadEntryBySN(0, out); }},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.what);
        Soul row;
        LargestAllocation largest;
        ASSERT_EQ(lookup.read(table, &row), 1);
        EXPECT_LT(largest.bytes(), kModest);
        expectGold(row);
    }
}

}  // namespace
