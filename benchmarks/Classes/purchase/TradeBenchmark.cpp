// The store: a catalogue of 1,000 gift packs and 1,000 consumables read
// into the store (goal: under 10 ms, at most twice its parse alone), and a purchase of 2,000 cards applied
// to the player model over the sample bundle's tables (goal: under 20 ms).
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/purchase/CTradeMgr.h"
#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/XmlYardstick.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The catalogue holds this many of each kind, so one load handles 2,000 entries.
constexpr int kItems = 1000;
constexpr int kCards = 2000;

std::string catalogue()
{
    std::string xml = "<VELMORA code=\"0\"><shoplist>";
    // Only the number varies between packs: i = 7 gives id 7, the name "Pack 7" and the icon
    // gift_7. The second loop starts at 1 again, so packs and goods share the ids 1 to 1,000.
    for (int i = 1; i <= kItems; ++i) {
        const std::string n = std::to_string(i);
        xml += "<packages><package_id>" + n + "</package_id><package_name>Pack " + n +
               "</package_name><package_icon>gift_" + n + "</package_icon><package_yuanbao>50</package_yuanbao>"
               "<package_yinzi>0</package_yinzi><package_show>A gift</package_show><package_function>2"
               "</package_function><package_function_value1>1.5</package_function_value1><package_function_value2>2"
               "</package_function_value2><package_function_value3>0</package_function_value3>"
               "<package_function_value4>4</package_function_value4></packages>";
    }
    for (int i = 1; i <= kItems; ++i) {
        const std::string n = std::to_string(i);
        xml += "<goods><propid>" + n + "</propid><prop_name>Item " + n + "</prop_name><prop_icon>prop_" + n +
               "</prop_icon><prop_yuanbao>20</prop_yuanbao><prop_yinzi>0</prop_yinzi><prop_show>Use</prop_show>"
               "<prop_function>1</prop_function><bagnum>3</bagnum><prop_function_value1>10</prop_function_value1>"
               "<prop_function_value2>0</prop_function_value2><prop_function_value3>0</prop_function_value3>"
               "<prop_function_value4>0</prop_function_value4></goods>";
    }
    return xml + "</shoplist></VELMORA>";
}

void BM_LoadCatalogue(benchmark::State& state)
{
    const std::string reply = catalogue();
    // One store takes every load, so the size check after the loop also shows that a repeated load
    // replaces the earlier entries: had they been added, two iterations would give 2,000 packs.
    CTradeMgr trade;
    for (auto _ : state) {
        trade.LoadShopInfo(1600, reply);
        benchmark::DoNotOptimize(trade.GetConsumCount());
    }
    if (trade.GetGiftPackCount() != kItems || trade.GetConsumCount() != kItems)
        state.SkipWithError("the catalogue did not load whole");
    state.SetItemsProcessed(state.iterations() * 2 * kItems);
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The yardstick of BM_LoadCatalogue: the same text parsed and walked alone.
void BM_ParseCatalogueOnly(benchmark::State& state)
{
    const std::string reply = catalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(gxtest::ParseAndWalkXml(reply));
    // The same item count as BM_LoadCatalogue, so the two rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * 2 * kItems);
}
BENCHMARK(BM_ParseCatalogueOnly)->Unit(benchmark::kMillisecond);

// Equipment id 1 of the sample tables, unique ids 1 to 2,000.
std::string purchase()
{
    // Builds "1|2|...|2000|", with a bar after the last id too. The count sent in the reply is the
    // same kCards, so ids and count stay in step when the constant changes.
    std::string ids;
    for (int i = 1; i <= kCards; ++i)
        ids += std::to_string(i) + "|";
    return "<VELMORA code=\"0\"><shopbuy><costyb>0</costyb><costyz>0</costyz></shopbuy><retobj><type>3</type>"
           "<id>1</id><count>" +
           std::to_string(kCards) + "</count></retobj><bagid bagid=\"" + ids + "\"/><attr attr=\"\"/></VELMORA>";
}

void BM_ApplyPurchase(benchmark::State& state)
{
    // The search path has to be set before the tables are made, since their pack is opened at that
    // point.
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({std::string(VELMORA_BUNDLE_DIR) + "/"});
    DatabaseMgr tables;
    if (tables.LoadClientTables(0) != 1) {
        state.SkipWithError("the sample bundle's tables did not load");
        return;
    }
    // Published only once the load has succeeded: the tables are a local object, and the early
    // return above must not leave the global pointer aimed at them.
    DatabaseMgr::s_instance = &tables;
    const std::string reply = purchase();
    CTradeMgr trade;
    int cards = 0;
    for (auto _ : state) {
        // A new player for each pass, as the reply brings the same unique ids every time and the
        // count below must start from nothing.
        auto* player = new CPlayerDataMgr();
        CPlayerDataMgr::s_instance = player;
        trade.UseGiftPackItem(reply);
        // Reset on each pass, so the check after the loop sees the cards of the last purchase and
        // not a running sum. This count over the object types is part of the timed work.
        cards = 0;
        for (int type = 0; type < e_obj_count; ++type)
            cards += player->GetObjCount(type);
        state.PauseTiming();
        CPlayerDataMgr::s_instance = nullptr;
        delete player;
        state.ResumeTiming();
    }
    // Cleared while the tables still exist; they are destroyed when the function returns.
    DatabaseMgr::s_instance = nullptr;
    if (cards != kCards)
        state.SkipWithError("not every bought card was added");
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_ApplyPurchase)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
