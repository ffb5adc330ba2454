// The 60-round fight between 31 and 30 cards (written by fightgen) on a
// headless hub at 768 x 1024, stepped in 60 Hz virtual frames from the
// arena entry to the result sheet. As in the sprite benchmark, a frame is
// split into the engine's share (the scheduler step: timelines, actions,
// per-frame updates, the replay's work) and the GL share (drawing the scene
// and waiting for Mesa's software renderer). Counters, in milliseconds:
// the engine share's mean and worst per frame, the replay's init alone,
// and the whole run's engine time as a share of its virtual length (%).
#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/shaders/GXShaderCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps fractions of a millisecond, so steps far shorter than one still add up in the totals. The
// steady clock is not moved by changes to the system time.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A file that cannot be opened gives an empty string, not an error; the benchmark tests for that
// before its first frame.
std::string longFight()
{
    std::ifstream in(std::string(VELMORA_FIGHT_GENERATED) + "long.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Recognises the result sheet by its z order of 3 among the dialog layer's children, so a change
// to that order in the hub must be made here too. A missing layer or child array counts as no
// sheet yet.
bool dialogLayerHasSheet(CMainMenu* hub)
{
    gx::GXNode* layer = hub->GetDialogLayer();
    if (!layer || !layer->getChildren())
        return false;
    for (unsigned int i = 0; i < layer->getChildren()->count(); ++i)
        if (static_cast<gx::GXNode*>(layer->getChildren()->objectAtIndex(i))->getZOrder() == 3)
            return true;
    return false;
}

void BM_FightReplayToTheResultSheet(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<gx::GXNativeView> view = gx::GXNativeView::createHeadless(768, 1024, &error);
    if (!view || !view->makeCurrent()) {
        state.SkipWithError(("no headless view: " + error).c_str());
        return;
    }
    view->bindFramebuffer();
    gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Virtual);
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    director->setOpenGLView(gx::GXEGLView::sharedOpenGLView());
    // The design size equals the view's size, so one design unit is one pixel.
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
    director->setProjection(gx::kGXDirectorProjection2D);
    gx::GXShaderCache::sharedShaderCache();
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths(
        {VELMORA_FIGHT_FIXTURES, VELMORA_FIGHT_SHEETS, VELMORA_FIGHT_SHEET_IMAGES, VELMORA_BUNDLE_DIR});
    // The singletons must stand before the hub and the replay are made, since both work on the
    // loaded tables and player data.
    DatabaseMgr::s_instance = new DatabaseMgr();
    DatabaseMgr::s_instance->LoadClientTables(0);
    DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_EN, 0);
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    UserPlistCache::s_instance = new UserPlistCache();
    CFightResultData::s_instance = new CFightResultData();
    const std::string reply = longFight();
    if (reply.empty()) {
        state.SkipWithError("the long fight was not written");
        return;
    }

    // Totals run over all iterations, while initTime is overwritten by each one and ends as the
    // last iteration's value.
    double frames = 0, engineTotal = 0, engineWorst = 0, drawTotal = 0, initTime = 0, worstFrame = 0;
    for (auto _ : state) {
        gx::GXScene* scene = gx::GXScene::create();
        director->runWithScene(scene);
        // The director's own loop turns here and once more at the end; in between, the benchmark
        // steps the scheduler and draws the scene itself, so that each share can be timed apart.
        director->mainLoop();
        auto* hub = new CMainMenu();
        hub->init();
        scene->addChild(hub);
        // The scene holds its own reference, so the hub stays valid until the scene's children are
        // removed below.
        hub->release();

        // The replay's init alone, on the loaded fight.
        {
            pugi::xml_document document;
            const pugi::xml_node root = QXReply::ParseRoot(document, reply);
            // Drops the fight left by an earlier iteration before this one is read in.
            CFightResultData::s_instance->Clear();
            CFightResultData::s_instance->InitFromXML(root);
            auto* replay = new CRoundTeamFightView();
            replay->SetFightResultData(CFightResultData::s_instance);
            // Started after the parsing and the construction, so the figure covers init and
            // nothing else.
            const Clock::time_point start = Clock::now();
            replay->init();
            initTime = millisecondsSince(start);
            // This replay was not added to any scene, so no parent will clean it up; it is done by
            // hand before the last reference goes.
            replay->cleanup();
            replay->release();
        }

        hub->ShowArenaView(reply.c_str());
        int frame = 0;
        bool sheet = false;
        // At most ten virtual minutes.
        while (!sheet && frame < 60 * 600) {
            const Clock::time_point step = Clock::now();
            // Each step is 1/60 s however long the real one took, so a slow machine raises the
            // measured times without skipping any of the fight's virtual time.
            director->getScheduler()->update(1.0f / 60);
            const double engine = millisecondsSince(step);
            engineTotal += engine;
            // The strict comparison keeps the earliest of equally slow frames. Frames count from 0
            // here, as the increment comes later.
            if (engine > engineWorst) {
                engineWorst = engine;
                worstFrame = frame;
            }
            const Clock::time_point drawing = Clock::now();
            glClear(GL_COLOR_BUFFER_BIT);
            scene->visit();
            // Waits until the drawing is done; without it the time would cover little more than
            // queueing the commands.
            glFinish();
            drawTotal += millisecondsSince(drawing);
            ++frame;
            // Looked for after the frame is counted, so the frame that brings the sheet is part of
            // the totals.
            sheet = dialogLayerHasSheet(hub);
        }
        if (!sheet)
            state.SkipWithError("the result sheet never came");
        frames += frame;
        scene->removeAllChildrenWithCleanup(true);
        CAnimationView::Purge();
        // The loop above bypasses the director's main loop, so the autoreleased objects of the run
        // are let go here.
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / runs;
    state.counters["engine_mean_ms"] = frames > 0 ? engineTotal / frames : 0;
    state.counters["engine_worst_ms"] = engineWorst;
    state.counters["worst_frame"] = worstFrame;
    state.counters["gl_mean_ms"] = frames > 0 ? drawTotal / frames : 0;
    state.counters["replay_init_ms"] = initTime;
    // Each frame stands for 1000/60 virtual milliseconds: 3,600 frames make 60,000 ms, and 6,000
    // ms of engine time over them gives 10 %.
    state.counters["engine_share_pct"] = frames > 0 ? 100.0 * engineTotal / (frames / 60.0 * 1000.0) : 0;

    // The director is wound down while the singletons still exist; they follow in the reverse
    // order of their making.
    director->end();
    director->mainLoop();
    delete CFightResultData::s_instance;
    CFightResultData::s_instance = nullptr;
    delete UserPlistCache::s_instance;
    UserPlistCache::s_instance = nullptr;
    delete CPlayerDataMgr::s_instance;
    CPlayerDataMgr::s_instance = nullptr;
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
}
// With a single iteration, the counters describe one replay from start to end.
BENCHMARK(BM_FightReplayToTheResultSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
