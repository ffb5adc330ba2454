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
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/CMarksListView.h"
#include "Classes/scene/sublayer/CTowerView.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/shaders/GXShaderCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Markmerge.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecipes = 500;
const gx::GXSize kContent(768, 924);

// The pack holds a dozen recipes; the rows added to its table stand for 500.
class FiveHundredRecipes : public CMarksListView {
public:
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView*) override { return kRecipes; }
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A headless 768 x 1024 view, the bundle (the benchmark's map first), its
// tables, a player who reached 100 towers and a hub on a running scene.
class PvpBench {
public:
    explicit PvpBench(benchmark::State& state)
    {
        std::string error;
        m_view = gx::GXNativeView::createHeadless(768, 1024, &error);
        if (!m_view || !m_view->makeCurrent()) {
            state.SkipWithError(("no headless view: " + error).c_str());
            return;
        }
        m_view->bindFramebuffer();
        gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Virtual);
        gx::GXDirector* director = gx::GXDirector::sharedDirector();
        director->setOpenGLView(gx::GXEGLView::sharedOpenGLView());
        gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
        director->setProjection(gx::kGXDirectorProjection2D);
        gx::GXShaderCache::sharedShaderCache();
        gx::GXFileUtils::sharedFileUtils()->setSearchPaths({VELMORA_BENCH_PVP_DATA, VELMORA_BUNDLE_DIR});
        DatabaseMgr::s_instance = new DatabaseMgr();
        DatabaseMgr::s_instance->LoadClientTables(0);
        DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_EN, 0);
        CPlayerDataMgr::s_instance = new CPlayerDataMgr();
        UserPlistCache::s_instance = new UserPlistCache();
        CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
        std::string progress = "<VELMORA code=\"0\"><duplist maxchap=\"100\">";
        for (int tower = 1; tower <= 100; ++tower)
            progress += "<dup><chapid>" + std::to_string(tower) + "</chapid><process>8</process></dup>";
        progress += "</duplist></VELMORA>";
        QXReply reply(progress);
        CPlayerDataMgr::s_instance->ReadChapterProcessFromXML(reply.Root());
        m_scene = gx::GXScene::create();
        director->runWithScene(m_scene);
        director->mainLoop();
        CMainMenu::RegistCreator();
        m_hub = new CMainMenu();
        m_hub->init();
        m_scene->addChild(m_hub);
        m_hub->release();
    }
    ~PvpBench()
    {
        if (m_scene)
            m_scene->removeAllChildrenWithCleanup(true);
        CAnimationView::Purge();
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete CPlayerMarkFragmentsMgr::s_instance;
        CPlayerMarkFragmentsMgr::s_instance = nullptr;
        delete UserPlistCache::s_instance;
        UserPlistCache::s_instance = nullptr;
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = nullptr;
        delete DatabaseMgr::s_instance;
        DatabaseMgr::s_instance = nullptr;
    }
    CMainMenu* hub() const { return m_hub; }
    gx::GXScene* scene() const { return m_scene; }

private:
    std::unique_ptr<gx::GXNativeView> m_view;
    gx::GXScene* m_scene = nullptr;
    CMainMenu* m_hub = nullptr;
};

void BM_TowerMapFrom200Markers(benchmark::State& state)
{
    PvpBench bench(state);
    if (!bench.hub())
        return;
    double built = 0;
    size_t markers = 0;
    for (auto _ : state) {
        auto* view = new CTowerView();
        view->SetParentSize(kContent);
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
    PvpBench bench(state);
    if (!bench.hub())
        return;
    auto* view = new CTowerView();
    view->SetParentSize(kContent);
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
    PvpBench bench(state);
    if (!bench.hub())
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
    list->SetParentSize(kContent);
    list->SetMainMenu(bench.hub());
    list->init();
    bench.scene()->addChild(list);
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    pools->pop();
    gx::extension::GXTableView* table = list->GetTable();
    if (table)
        table->reloadData();
    if (!table || list->numberOfCellsInTableView(table) != static_cast<unsigned>(kRecipes)) {
        state.SkipWithError("the list did not show the recipes");
        list->release();
        return;
    }
    const float top = table->minContainerOffset().y;
    const float bottom = table->maxContainerOffset().y;
    float y = top;
    float direction = 1;
    double worst = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        y += direction * 15;
        if (y >= bottom || y <= top) {
            y = y >= bottom ? bottom : top;
            direction = -direction;
        }
        table->setContentOffset(gx::GXPoint(0, y));
        pools->pop();
        const double ms = millisecondsSince(start);
        worst = std::max(worst, ms);
        total += ms;
        ++frames;
    }
    state.counters["mean ms"] = frames ? total / frames : 0;
    state.counters["worst ms"] = worst;
    list->release();
}
BENCHMARK(BM_MarkListScroll15PointsAFrame)->Unit(benchmark::kMicrosecond)->Iterations(4000);

}  // namespace

BENCHMARK_MAIN();
