// Loading the table pack of every data table at realistic row counts
// (5,000 rows in the largest tables) and 40,000 UI texts into the caches.
#include "benchmarks/libs/gamedata/StandInRecords.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/TableZipArchive.h"
#include "libs/io/src/ZipPacket.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The manager finds "tables.bin" in the resource folder.
void useDataFolder()
{
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BENCH_DATA);
}

void BM_DatabaseMgrLoad(benchmark::State& state)
{
    useDataFolder();
    for (auto _ : state) {
        DatabaseMgr manager;
        const int tables = manager.LoadClientTables(0);
        const int texts = manager.LoadClientStringTables(MULTILANG_ZH, 0);
        if (!tables || !texts) {
            state.SkipWithError("the pack did not load");
            break;
        }
        benchmark::DoNotOptimize(manager.GetTable<Struct_String_Menu>()->GetNumRows());
    }
}
BENCHMARK(BM_DatabaseMgrLoad)->Unit(benchmark::kMillisecond);

// Every table of the pack through stand-in records, the UI texts included.
struct AllTables {
#define GX_STANDIN_MEMBER(T) CFileTableCache<standin::T> T;
    GX_STANDIN_TABLE_LIST(GX_STANDIN_MEMBER)
#undef GX_STANDIN_MEMBER
    CFileTableCache<Struct_String_Menu> strings;

    int load()
    {
        int all = 1;
#define GX_STANDIN_LOAD(T) all &= T.LoadData(nullptr, 0, MULTILANG_EN);
        GX_STANDIN_TABLE_LIST(GX_STANDIN_LOAD)
#undef GX_STANDIN_LOAD
        return all & strings.LoadData(nullptr, 0, MULTILANG_ZH);
    }
};

void BM_AllTablesLoad(benchmark::State& state)
{
    s_tableZipReader = ConstructZipPacket(VELMORA_BENCH_DATA "/tables.bin");
    for (auto _ : state) {
        AllTables tables;
        if (!tables.load()) {
            state.SkipWithError("the pack did not load");
            break;
        }
        benchmark::DoNotOptimize(tables.strings.GetNumRows());
    }
    DestroyZipPacket(s_tableZipReader);
    s_tableZipReader = nullptr;
}
BENCHMARK(BM_AllTablesLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
