// Loading the table pack of every data table at realistic row counts
// (5,000 rows in the largest tables) and 40,000 UI texts into the caches.
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
