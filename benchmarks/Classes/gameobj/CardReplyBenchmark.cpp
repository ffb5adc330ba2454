// The post-login card reply: 5,000 "card" elements of every kind, already
// parsed, made into cards and sorted into the player model's lists over the
// sample bundle's tables. Goal: under 20 ms.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/QXReply.h"
#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kCards = 5000;

// Reply types 1 to 6 in turn, over data ids the sample tables hold.
std::string cardReply()
{
    const int dataIds[6][3] = {{1, 2, 3}, {1, 4, 1}, {2, 5, 2}, {3, 6, 3}, {1, 2, 3}, {1, 2, 3}};
    std::string xml = "<VELMORA code=\"0\">";
    for (int i = 0; i < kCards; ++i) {
        const int type = i % 6 + 1;
        xml += "<card><type>" + std::to_string(type) + "</type><id>" + std::to_string(dataIds[type - 1][i % 3]) +
               "</id><exp>" + std::to_string(i % 50) + "</exp><seq>" + std::to_string(i + 1) + "</seq><level>" +
               std::to_string(i % 5 + 1) + "</level><attri>" + std::to_string(i % 5 + 1) +
               "</attri><starlevel>0</starlevel><status>" + (i % 40 == 0 ? "1" : "0") + "</status></card>";
    }
    return xml + "</VELMORA>";
}

void BM_AddObjFromXML(benchmark::State& state)
{
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    files->setSearchPaths({std::string(VELMORA_BUNDLE_DIR) + "/"});
    DatabaseMgr tables;
    if (tables.LoadClientTables(0) != 1) {
        state.SkipWithError("the sample bundle's tables did not load");
        return;
    }
    DatabaseMgr::s_instance = &tables;
    pugi::xml_document reply;
    const pugi::xml_node root = QXReply::ParseRoot(reply, cardReply());
    for (auto _ : state) {
        CPlayerDataMgr* player = new CPlayerDataMgr();
        CPlayerDataMgr::s_instance = player;
        for (pugi::xml_node card = root.child("card"); card; card = card.next_sibling("card")) {
            player->AddObjFromXML(card);
        }
        benchmark::DoNotOptimize(player->GetObjCount(e_obj_ninja));
        state.PauseTiming();
        CPlayerDataMgr::s_instance = nullptr;
        delete player;
        state.ResumeTiming();
    }
    DatabaseMgr::s_instance = nullptr;
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_AddObjFromXML)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
