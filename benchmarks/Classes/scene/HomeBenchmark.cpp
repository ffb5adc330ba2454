// The home screen on the sample bundle, 768 x 1024, its files in the byte
// cache, a battle team of eight slots (a strip of nine cells), the bundle's
// country scene of five buildings and its scripts; goals on the development machine: the home
// screen's init under 8 ms, one drag frame of its scene (a moved touch, the
// drag view's offset change and the turn it makes) under 20 us, and the
// player information dialog's one-second refresh under 0.3 ms.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/home/CDefaultSLGMenu.h"
#include "Classes/home/PlayerInfoDlg.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSlots = 8;

// A hub on the window's view, a player of level 30 with an eight-slot team
// and three ninjas, and the home screen's files read once before timing: the
// byte cache answers after.
class HomeBench : public HubBench {
public:
    explicit HomeBench(benchmark::State& state) : HubBench(state, HomeSetUp())
    {
        if (ready())
            release(build());
    }
    CDefaultMainMenu* build()
    {
        auto* home = new CDefaultMainMenu();
        home->SetMainMenu(hub());
        home->SetParentSize(kContent);
        home->init();
        return home;
    }
    static void release(CDefaultMainMenu* home)
    {
        home->cleanup();
        home->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
    }

private:
    static HubBenchSetUp HomeSetUp()
    {
        HubBenchSetUp setUp;
        // Touches land in design points of the 768 x 1024 window.
        setUp.designView = true;
        setUp.beforeHub = [](HubBench&) {
            CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
            player->GetPlayerInfoData()->m_maxmembersize = kSlots;
            player->GetPlayerInfoData()->m_level = 30;
            player->GetActiveTeam()->InitSize(kSlots);
            for (int i = 0; i < 3; ++i) {
                CardNetData data;
                data.m_type = 1;
                data.m_dataid = i + 1;
                data.m_guid = 1001 + i;
                data.m_reincarnationLevel = i;
                player->AddObjFromNetCardData(data);
            }
        };
        return setUp;
    }
};

CDefaultSLGMenu* SceneOf(CDefaultMainMenu* home)
{
    gx::GXNode* holder = home->getNode("node_slgcontent");
    return holder && holder->getChildrenCount() ? dynamic_cast<CDefaultSLGMenu*>(holder->getChildren()->objectAtIndex(0))
                                                : nullptr;
}

void BM_HomeInit(benchmark::State& state)
{
    HomeBench bench(state);
    if (!bench.ready())
        return;
    for (auto _ : state) {
        CDefaultMainMenu* home = bench.build();
        state.PauseTiming();
        HomeBench::release(home);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HomeInit)->Unit(benchmark::kMillisecond);

void BM_SceneDragFrame(benchmark::State& state)
{
    HomeBench bench(state);
    if (!bench.ready())
        return;
    CDefaultMainMenu* home = bench.build();
    CDefaultSLGMenu* scene = SceneOf(home);
    if (!scene || !scene->GetScrollView()) {
        state.SkipWithError("no country scene");
        HomeBench::release(home);
        return;
    }
    // On stage, as the scroll view only follows touches while running.
    home->onEnter();
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    auto* touch = new gx::GXTouch();
    // In design points, across the middle of the scene.
    const gx::GXPoint start(384, 200);
    const gx::GXPoint began = director->convertToUI(start);
    touch->setTouchInfo(1, began.x, began.y);
    scene->gxTouchBegan(touch, nullptr);
    float x = start.x;
    float step = 20;
    gx::GXNode* layer = scene->getNode("layer_building");
    float rotation = layer->getRotation();
    int64_t turns = 0;
    for (auto _ : state) {
        // Back and forth inside the drag area, so the layers keep turning.
        if (x > start.x + 300 || x < start.x - 300)
            step = -step;
        x += step;
        const gx::GXPoint at = director->convertToUI(gx::GXPoint(x, start.y));
        touch->setTouchInfo(1, at.x, at.y);
        scene->gxTouchMoved(touch, nullptr);
        // The offset change the drag view makes of it (the benchmark's window
        // is too small for the view's own drag threshold), and the turn.
        gx::extension::GXScrollView* view = scene->GetScrollView();
        view->setContentOffset(gx::GXPoint(view->getContentOffset().x - step, 0));
        turns += layer->getRotation() != rotation ? 1 : 0;
        rotation = layer->getRotation();
    }
    // The share of frames that turned the scene.
    state.counters["turning"] = state.iterations() ? static_cast<double>(turns) / state.iterations() : 0;
    scene->gxTouchEnded(touch, nullptr);
    touch->release();
    home->onExit();
    HomeBench::release(home);
}
BENCHMARK(BM_SceneDragFrame)->Unit(benchmark::kMicrosecond);

void BM_InformationRefresh(benchmark::State& state)
{
    HomeBench bench(state);
    if (!bench.ready())
        return;
    auto* dialog = new PlayerInfoDlg();
    dialog->init();
    for (auto _ : state)
        dialog->refreshRestTime(1.0f);
    dialog->cleanup();
    dialog->release();
    gx::GXPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_InformationRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
