// The store's costs on the sample bundle at 768 x 1024, over a catalogue of
// 1,000 gift packs and 1,000 consumables: the consumable list scrolled 15
// points a frame from end to end and back, in engine time (the offset, the
// scheduler's step and the frame's autorelease drain; nothing drawn: the
// software rasteriser's fill is no engine cost; aims: a mean under 0.3 ms,
// "mean_ms", and no frame above 3 ms, "worst_ms"), a switch between the two
// long tabs (under 5 ms) and the buy-or-use dialog opened from the byte
// cache (under 3 ms).
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

std::string bigCatalogue()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELMORA code=\"0\"><shoplist>";
    for (int i = 1; i <= 1000; ++i) {
        const std::string n = std::to_string(i);
        text += "<packages><package_id>" + std::to_string(i % 24 + 1) + "</package_id><package_name>Pack " + n +
                "</package_name><package_yuanbao>" + std::to_string(i % 3 ? 10 * i : 0) +
                "</package_yuanbao><package_yinzi>" + std::to_string(100 * i) +
                "</package_yinzi><package_show>Good things for a ninja, number " + n + "</package_show></packages>";
        text += "<goods><propid>" + std::to_string(i % 9 + 1) + "</propid><prop_name>Item " + n +
                "</prop_name><prop_yuanbao>" + std::to_string(i % 4 ? 5 * i : 0) + "</prop_yuanbao><prop_yinzi>" +
                std::to_string(i % 5 ? 0 : 50 * i) + "</prop_yinzi><prop_show>What item " + n +
                " does for you</prop_show><prop_function>3</prop_function><bagnum>" + std::to_string(i % 3) +
                "</bagnum></goods>";
    }
    return text + "<recruit><recruit_id>1</recruit_id></recruit></shoplist></VELMORA>";
}

// A hub on the bundle in a running scene with the store built on a tab.
class StoreBench : public HubBench {
public:
    StoreBench(benchmark::State& state, int tab) : HubBench(state, StoreSetUp())
    {
        if (!ready())
            return;
        m_store = new CStoreItemsView();
        m_store->SetTabView(tab);
        m_store->SetMainMenu(hub());
        show(m_store);
        gx::GXNode* row = m_store->getNode("node_cardcontent");
        m_store->InitWithNode(m_store->getNode("node_tablecontent"), row ? row->getContentSize() : gx::GXSize());
        m_store->InitUI();
        if (!m_store->GetTable() || m_store->GetRowCount() != (tab == 0 ? 3 : 1000))
            state.SkipWithError("the store did not build its list");
    }
    CStoreItemsView* store() const { return m_store; }
    // One frame of engine time: the scheduler's step and the frame's drain.
    static void frame()
    {
        gx::GXDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
        gx::GXPoolManager::sharedPoolManager()->pop();
    }

private:
    static HubBenchSetUp StoreSetUp()
    {
        HubBenchSetUp setUp;
        setUp.runningScene = true;
        setUp.strings = true;
        setUp.beforeHub = [](HubBench& bench) {
            bench.own(CPlayerNinjaRecruitMgr::s_instance, new CPlayerNinjaRecruitMgr());
            bench.own(CTradeMgr::s_instance, new CTradeMgr());
            CTradeMgr::s_instance->LoadShopInfo(1600, bigCatalogue());
        };
        return setUp;
    }

    CStoreItemsView* m_store = nullptr;
};

void BM_StoreScrollFrame(benchmark::State& state)
{
    StoreBench bench(state, CStoreItemsView::kTabConsumables);
    if (!bench.store() || !bench.store()->GetTable())
        return;
    gx::extension::GXTableView* table = bench.store()->GetTable();
    const float top = table->minContainerOffset().y;
    const float bottom = table->maxContainerOffset().y;
    gx::GXPoolManager::sharedPoolManager()->pop();
    double worst = 0;
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        // One pass down the whole list and one back up.
        for (int pass = 0; pass < 2; ++pass) {
            for (float step = 0; step <= bottom - top; step += 15) {
                const float y = pass == 0 ? top + step : bottom - step;
                const auto start = std::chrono::steady_clock::now();
                table->setContentOffset(gx::GXPoint(0, y), false);
                bench.frame();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                worst = std::max(worst, ms);
                total += ms;
                ++frames;
            }
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_StoreScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StoreTabSwitch(benchmark::State& state)
{
    StoreBench bench(state, CStoreItemsView::kTabGiftPacks);
    CStoreItemsView* store = bench.store();
    if (!store)
        return;
    int round = 0;
    for (auto _ : state) {
        store->onBtnClick(store->getNode(++round % 2 ? "ctrl_armors" : "ctrl_weapon"), 0);
        bench.frame();
    }
}
BENCHMARK(BM_StoreTabSwitch)->Unit(benchmark::kMillisecond);

void BM_ShowBuyDialog(benchmark::State& state)
{
    StoreBench bench(state, CStoreItemsView::kTabRecruit);
    if (!bench.store())
        return;
    int kind = 0;
    for (auto _ : state) {
        CTradeMgr::s_instance->ShowBuyDialog(kind++ % 10, nullptr, nullptr, nullptr, nullptr);
        state.PauseTiming();
        bench.hub()->ClearDialogLayer();
        gx::GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowBuyDialog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
