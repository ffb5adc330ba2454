// The hub's costs: one frame of its own work (the idle watch, the busy
// overlay's watchdog and one event taken from the queue) and the install of
// a placeholder screen read from the byte cache, without the door.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A hub on the bundle, with a player of level 5 away from home and its busy overlay up.
class HubBench {
public:
    explicit HubBench(benchmark::State& state)
    {
        std::string error;
        if (!gxtest::makeGLCurrent(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        gx::gxGLInvalidateStateCache();
        gx::GXDirector::sharedDirector();
        gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
        gx::GXShaderCache::sharedShaderCache();
        gx::GXFileUtils::sharedFileUtils()->setSearchPaths({VELMORA_BUNDLE_DIR});
        CPlayerDataMgr::s_instance = new CPlayerDataMgr();
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_level = 5;
        CRoundEventMgr::s_instance = new CRoundEventMgr();
        UserPlistCache::s_instance = new UserPlistCache();
        CMainMenu::RegistCreator();
        m_hub = new CMainMenu();
        m_hub->init();
        m_hub->SetCurrentSubMenuType(E_GAMEGROUPVIEW);
        m_hub->ShowLoadingDlg();
    }
    ~HubBench()
    {
        if (m_hub) {
            m_hub->cleanup();
            m_hub->release();
        }
        CAnimationView::Purge();
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete UserPlistCache::s_instance;
        UserPlistCache::s_instance = nullptr;
        delete CRoundEventMgr::s_instance;
        CRoundEventMgr::s_instance = nullptr;
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = nullptr;
    }
    CMainMenu* hub() const { return m_hub; }

private:
    CMainMenu* m_hub = nullptr;
};

void BM_HubFrame(benchmark::State& state)
{
    HubBench bench(state);
    CMainMenu* hub = bench.hub();
    if (!hub)
        return;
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
    HubBench bench(state);
    CMainMenu* hub = bench.hub();
    if (!hub)
        return;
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
