// The tower map and the mark list on the sample bundle at 768 x 1024 on a
// headless view: the map built from a group of 200 markers (goal on the
// development machine: under 20 ms), then drawn frame after frame (the
// engine's share, the scheduler step and the scene's visit before the GPU
// finishes, under 1 ms; the whole frame reported); and 500 recipes of the
// mark list scrolled from end to end and back 15 points a frame (engine
// time, nothing drawn, with the frame's autorelease drain: a mean under
// 0.3 ms and a worst frame under 3 ms).
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/sublayer/CMarksListView.h"
#include "Classes/scene/sublayer/CTowerView.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Markmerge.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecipes = 500;

// The pack holds a dozen recipes; the rows added to its table stand for 500.
class FiveHundredRecipes : public CMarksListView {
public:
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView*) override { return kRecipes; }
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

HubBenchSetUp PvpSetUp()
{
    HubBenchSetUp setUp;
    setUp.runningScene = true;
    setUp.searchPaths = {VELMORA_BENCH_PVP_DATA};
    setUp.strings = true;
    setUp.beforeHub = [](HubBench& bench) {
        bench.own(CPlayerMarkFragmentsMgr::s_instance, new CPlayerMarkFragmentsMgr());
        std::string progress = "<VELMORA code=\"0\"><duplist maxchap=\"100\">";
        for (int tower = 1; tower <= 100; ++tower)
            progress += "<dup><chapid>" + std::to_string(tower) + "</chapid><process>8</process></dup>";
        progress += "</duplist></VELMORA>";
        QXReply reply(progress);
        CPlayerDataMgr::s_instance->ReadChapterProcessFromXML(reply.Root());
    };
    return setUp;
}

void BM_TowerMapFrom200Markers(benchmark::State& state)
{
    HubBench bench(state, PvpSetUp());
    if (!bench.ready())
        return;
    double built = 0;
    size_t markers = 0;
    for (auto _ : state) {
        auto* view = new CTowerView();
        view->SetParentSize(HubBench::kContent);
        view->init();
        const Clock::time_point start = Clock::now();
        view->InitUI();
        const double ms = millisecondsSince(start);
        state.SetIterationTime(ms / 1000.0);
        built += ms;
        markers = view->GetMarkers().size();
        view->cleanup();
        view->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    if (markers != 200)
        state.SkipWithError("the map did not hold 200 markers");
    state.counters["markers"] = static_cast<double>(markers);
    state.counters["build ms"] = state.iterations() ? built / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_TowerMapFrom200Markers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_TowerMapDrawnPerFrame(benchmark::State& state)
{
    HubBench bench(state, PvpSetUp());
    if (!bench.ready())
        return;
    auto* view = new CTowerView();
    view->SetParentSize(HubBench::kContent);
    view->init();
    view->InitUI();
    // The screen alone on the scene: the hub's own bars are not the map's cost.
    bench.hub()->setVisible(false);
    bench.scene()->addChild(view);
    view->release();
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    // One frame first: the textures go to the GPU.
    bench.scene()->visit();
    glFinish();
    double engineTotal = 0, engineWorst = 0, frameTotal = 0;
    long frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        director->getScheduler()->update(1.0f / 60);
        glClear(GL_COLOR_BUFFER_BIT);
        bench.scene()->visit();
        const double engine = millisecondsSince(start);
        glFinish();
        frameTotal += millisecondsSince(start);
        engineTotal += engine;
        engineWorst = std::max(engineWorst, engine);
        ++frames;
    }
    state.counters["engine mean ms"] = frames ? engineTotal / frames : 0;
    state.counters["engine worst ms"] = engineWorst;
    state.counters["frame mean ms"] = frames ? frameTotal / frames : 0;
}
BENCHMARK(BM_TowerMapDrawnPerFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_MarkListScroll15PointsAFrame(benchmark::State& state)
{
    HubBench bench(state, PvpSetUp());
    if (!bench.ready())
        return;
    CTableCache<Struct_Markmerge>* recipes = DatabaseMgr::s_instance->GetTable<Struct_Markmerge>();
    Struct_Markmerge first;
    recipes->GetEntry(1, &first);
    for (int id = 1; id <= kRecipes; ++id) {
        Struct_Markmerge row = first;
        row.m_id = static_cast<uint32_t>(id);
        recipes->AddEntry(&row);
    }
    auto* list = new FiveHundredRecipes();
    list->SetParentSize(HubBench::kContent);
    list->SetMainMenu(bench.hub());
    list->init();
    bench.scene()->addChild(list);
    gx::GXPoolManager::sharedPoolManager()->pop();
    gx::extension::GXTableView* table = list->GetTable();
    if (table)
        table->reloadData();
    if (!table || list->numberOfCellsInTableView(table) != static_cast<unsigned>(kRecipes)) {
        state.SkipWithError("the list did not show the recipes");
        list->release();
        return;
    }
    ScrollEndToEnd(state, table);
    list->release();
}
BENCHMARK(BM_MarkListScroll15PointsAFrame)->Unit(benchmark::kMicrosecond)->Iterations(4000);

}  // namespace

BENCHMARK_MAIN();
