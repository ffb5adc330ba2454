// The upgrade screen and the collection book at scale, on the sample
// bundle's UI files and tables (the book's with a thousand entries a tab),
// headless at 768 x 1024 in 60 Hz virtual frames. Aims: the upgrade screen's
// init over 2,000 candidates under 10 ms; select-all, updating every live
// cell, under 1 ms; the grid scrolled end to end 15 points a frame at an
// engine time per frame under 0.3 ms on average and 3 ms at worst; the end
// of an upgrade of 30 among 2,000 cards under 1 ms; the book scrolled with
// 2,000 cards owned under 0.5 ms a frame on average.
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/scene/sublayer/CGameBookListView.h"
#include "Classes/scene/sublayer/CMaterialCardView.h"
#include "Classes/scene/sublayer/CUpgradeCompleteView.h"
#include "Classes/scene/sublayer/CUpgradeProcessView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCards = 2000;
constexpr float kScrollStep = 15;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A headless director on the bundle with the book's tables, a player
// holding 2,000 free Kunai beside the Great Shuriken to upgrade, and 2,000
// ninjas; a running scene.
class World : public HubBench {
public:
    explicit World(benchmark::State& state) : HubBench(state, WorldSetUp())
    {
        if (!ready())
            return;
        director = gx::GXDirector::sharedDirector();
        target = add(new CPlayerWeapon(), 4, 1);
        for (int n = 0; n < kCards; ++n) {
            add(new CPlayerWeapon(), 1, 100 + n);
            add(new CPlayerNinja(), 1 + n % 12, 10000 + n);
        }
    }
    static IGameCardBase* add(IGameCardBase* card, int dataId, int guid)
    {
        CardNetData data;
        data.m_dataid = dataId;
        data.m_guid = guid;
        card->InitFromNetData(data);
        CPlayerDataMgr::s_instance->AddObj(card);
        return card;
    }
    CUpgradeView* upgradeScreen()
    {
        auto* screen = new CUpgradeView();
        screen->SetUpgradeCard(target, e_obj_weapon);
        screen->SetParentSize(kContent);
        return screen;
    }
    // The upgrade screen built on the running scene.
    CUpgradeView* shownUpgradeScreen()
    {
        CUpgradeView* screen = upgradeScreen();
        screen->init();
        scene()->addChild(screen);
        screen->release();
        return screen;
    }
    // The scheduler steps of a scroll from the grid's top to its end.
    static void scroll(benchmark::State& state, GXMyTableView* table, gx::GXScheduler* scheduler)
    {
        double total = 0, worst = 0;
        int frames = 0;
        float y = table->minContainerOffset().y;
        while (y < 0) {
            y = std::min(0.0f, y + kScrollStep);
            const Clock::time_point start = Clock::now();
            table->setContentOffset(gx::GXPoint(0, y));
            scheduler->update(1.0f / 60);
            const double spent = millisecondsSince(start);
            total += spent;
            worst = std::max(worst, spent);
            ++frames;
        }
        state.counters["frames"] = frames;
        state.counters["engine_mean_ms"] = frames ? total / frames : 0;
        state.counters["engine_worst_ms"] = worst;
    }

    gx::GXDirector* director = nullptr;
    IGameCardBase* target = nullptr;

private:
    static HubBenchSetUp WorldSetUp()
    {
        HubBenchSetUp setUp;
        setUp.runningScene = true;
        setUp.searchPaths = {VELMORA_BENCH_TABLES};
        setUp.allTables = false;
        setUp.strings = true;
        setUp.hub = false;
        return setUp;
    }
};

void BM_UpgradeScreenInit(benchmark::State& state)
{
    World world(state);
    if (!world.ready())
        return;
    for (auto _ : state) {
        CUpgradeView* screen = world.upgradeScreen();
        screen->init();
        state.PauseTiming();
        if (screen->GetCandidates().size() != static_cast<size_t>(kCards))
            state.SkipWithError("the screen does not list the 2,000 Kunai");
        screen->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeScreenInit)->Unit(benchmark::kMillisecond);

void BM_UpgradeSelectAll(benchmark::State& state)
{
    World world(state);
    if (!world.ready())
        return;
    CUpgradeView* screen = world.shownUpgradeScreen();
    for (auto _ : state)
        screen->ToggleSelectAll();
    state.counters["live_cells"] = static_cast<double>(screen->GetCells().size());
}
BENCHMARK(BM_UpgradeSelectAll)->Unit(benchmark::kMicrosecond);

void BM_UpgradeGridScroll(benchmark::State& state)
{
    World world(state);
    if (!world.ready())
        return;
    for (auto _ : state) {
        CUpgradeView* screen = world.shownUpgradeScreen();
        World::scroll(state, screen->GetTable(), world.director->getScheduler());
        screen->removeFromParentAndCleanup(true);
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
}
BENCHMARK(BM_UpgradeGridScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

CUpgradeCompleteView* sheetOn(CMainMenu* hub)
{
    gx::GXArray* children = hub->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* sheet = dynamic_cast<CUpgradeCompleteView*>(children->objectAtIndex(i)))
            return sheet;
    }
    return nullptr;
}

void BM_UpgradeFinishOfThirty(benchmark::State& state)
{
    World world(state);
    if (!world.ready())
        return;
    // As in play: the sheet opens on a hub over the upgrade screen.
    CMainMenu::RegistCreator();
    auto* hub = new CMainMenu();
    hub->init();
    world.scene()->addChild(hub);
    hub->release();
    CUpgradeView* screen = world.upgradeScreen();
    screen->SetRunDoor(false);
    hub->ChangeToSub(screen, E_UPGRADEVIEW);
    world.director->getScheduler()->update(1.0f / 60);
    int guid = 50000;
    for (auto _ : state) {
        state.PauseTiming();
        auto* run = new CUpgradeProcessView();
        run->SetTarget(world.target);
        run->SetType(e_obj_weapon);
        run->SetNeedSilver(0);
        for (int n = 0; n < CUpgradeView::kMaxChosen; ++n) {
            World::add(new CPlayerWeapon(), 1, ++guid);
            run->AddMaterialCardId(guid);
        }
        state.ResumeTiming();
        run->UpgradeFinish();
        state.PauseTiming();
        for (CUpgradeCompleteView* sheet = sheetOn(hub); sheet; sheet = sheetOn(hub))
            sheet->removeFromParentAndCleanup(true);
        run->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    state.counters["cards_left"] = CPlayerDataMgr::s_instance->GetObjCount(e_obj_weapon);
}
BENCHMARK(BM_UpgradeFinishOfThirty)->Unit(benchmark::kMicrosecond);

void BM_BookScroll(benchmark::State& state)
{
    World world(state);
    if (!world.ready())
        return;
    for (auto _ : state) {
        auto* book = new CGameBookListView();
        book->SetParentSize(gx::GXSize(768, 924));
        book->init();
        world.scene()->addChild(book);
        book->release();
        if (book->numberOfCellsInTableView(book->GetTable()) != 1000)
            state.SkipWithError("the book does not hold a thousand entries");
        World::scroll(state, book->GetTable(), world.director->getScheduler());
        book->removeFromParentAndCleanup(true);
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
}
BENCHMARK(BM_BookScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
