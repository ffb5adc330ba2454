// The hub's costs: one frame of its own work (the idle watch, the busy
// overlay's watchdog and one event taken from the queue) and the install of
// a screen read from the byte cache (the fight list and the tower in turn;
// the name is older than those screens), without the door.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

namespace {

// A hub on the bundle, with a player of level 5 away from home and its busy overlay up.
class HubFrameBench : public HubBench {
public:
    explicit HubFrameBench(benchmark::State& state) : HubBench(state, FrameSetUp())
    {
        if (!ready())
            return;
        hub()->SetCurrentSubMenuType(E_GAMEGROUPVIEW);
        hub()->ShowLoadingDlg();
    }

private:
    static HubBenchSetUp FrameSetUp()
    {
        HubBenchSetUp setUp;
        setUp.tables = false;
        setUp.roundEvents = true;
        setUp.beforeHub = [](HubBench&) { CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_level = 5; };
        return setUp;
    }
};

void BM_HubFrame(benchmark::State& state)
{
    HubFrameBench bench(state);
    if (!bench.ready())
        return;
    CMainMenu* hub = bench.hub();
    const float frame = 1.0f / 60;
    for (auto _ : state) {
        CRoundEventMgr::s_instance->AddMsg(new CRoundMsg(E_ROUNDMSG_ROUNDEND));
        hub->GetNoTouchDlg()->update(frame);
        hub->GetNoTouchDlg()->ResetTime();
        hub->update(frame);
    }
}
BENCHMARK(BM_HubFrame);

void BM_PlaceholderInstall(benchmark::State& state)
{
    HubFrameBench bench(state);
    if (!bench.ready())
        return;
    CMainMenu* hub = bench.hub();
    int round = 0;
    for (auto _ : state) {
        const SUBMENUTYPE type = (++round % 2) ? E_FIGHTLISTEVIEW : E_TOWERVIEW;
        ISubMenu* screen = CMainMenu::CreateSubMenu(type);
        screen->SetRunDoor(false);
        hub->ChangeToSub(screen, type);
        if (round % 64 == 0) {
            state.PauseTiming();
            gx::GXPoolManager::sharedPoolManager()->pop();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlaceholderInstall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
