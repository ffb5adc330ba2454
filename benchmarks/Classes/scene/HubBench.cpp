/*
 * Sets up and takes down the surroundings a screen benchmark needs: a GL context, the sample
 * bundle's files and tables, the player model and, on request, network objects, a running scene
 * and a hub. The constructor builds them from the lowest layer up and sets m_ready last, so a
 * caller has to check ready() before using anything. The destructor goes the other way, screens
 * first and singletons last. ScrollEndToEnd stands apart and times a table's scrolling frame by
 * frame.
 */
#include "benchmarks/Classes/scene/HubBench.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/GLTestContext.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

const gx::GXSize HubBench::kContent(768, 924);

// Gives false after marking the state as skipped. It can be called without a HubBench when a
// benchmark needs just the context and the shaders.
bool HubBench::makeContext(benchmark::State& state, const HubBenchSetUp& setUp)
{
    std::string error;
    if (setUp.runningScene) {
        // One headless view of the design's size for the process.
        static std::unique_ptr<gx::GXNativeView> view;
        // Created on first use and kept in a static, so later calls only make it current again.
        if (!view)
            view = gx::GXNativeView::createHeadless(768, 1024, &error);
        if (!view || !view->makeCurrent()) {
            state.SkipWithError(("no headless view: " + error).c_str());
            return false;
        }
        view->bindFramebuffer();
        gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Virtual);
    } else if (!gxtest::makeGLCurrent(&error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    // The cache may remember bindings from an earlier context; trusting them would skip GL calls
    // this one needs.
    gx::gxGLInvalidateStateCache();
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    if (setUp.runningScene || setUp.designView) {
        gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
    }
    if (setUp.runningScene)
        director->setProjection(gx::kGXDirectorProjection2D);
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXShaderCache::sharedShaderCache();
    return true;
}

HubBench::HubBench(benchmark::State& state, HubBenchSetUp setUp)
{
    if (!makeContext(state, setUp))
        return;
    // The shared file utilities are thrown away first, so the instance made next starts with the
    // new bundle root.
    if (setUp.bundleRoot) {
        gx::GXFileUtils::purgeFileUtils();
        gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BUNDLE_DIR);
    }
    std::vector<std::string> paths = setUp.searchPaths;
    // The bundle comes last, so a file in one of the caller's own directories is found before the
    // bundle's.
    paths.push_back(VELMORA_BUNDLE_DIR);
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths(paths);
    // The pack opens when the tables are made: after the search path.
    if (setUp.tables) {
        own(DatabaseMgr::s_instance, new DatabaseMgr());
        // An incomplete load ends the setup only if allTables is set; otherwise the benchmark goes
        // on with the tables that did load.
        if (DatabaseMgr::s_instance->LoadClientTables(0) != 1 && setUp.allTables) {
            state.SkipWithError("the sample bundle's tables did not load");
            return;
        }
        if (setUp.strings)
            DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_EN, 0);
    }
    own(CPlayerDataMgr::s_instance, new CPlayerDataMgr());
    if (setUp.roundEvents)
        own(CRoundEventMgr::s_instance, new CRoundEventMgr());
    if (setUp.fightResults)
        own(CFightResultData::s_instance, new CFightResultData());
    own(UserPlistCache::s_instance, new UserPlistCache());
    if (!setUp.domain.empty()) {
        m_network = true;
        own(CNetWork::s_instance, new CNetWork());
        own(QXRequestFiller::s_instance, new QXRequestFiller());
        own(CNetUser::s_instance, new CNetUser());
        CNetUser::s_instance->SetDomain(setUp.domain.c_str());
        CNetUser::s_instance->SetSessionID("s-1");
    }
    // Runs after the model exists and before the hub does, so the hub's init() already sees the
    // cards and tables put in here.
    if (setUp.beforeHub)
        setUp.beforeHub(*this);
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    if (setUp.runningScene) {
        m_scene = gx::GXScene::create();
        director->runWithScene(m_scene);
        director->mainLoop();
    }
    if (setUp.hub) {
        CMainMenu::RegistCreator();
        m_hub = new CMainMenu();
        m_hub->init();
        if (m_scene)
            m_scene->addChild(m_hub);
    }
    // Any early return above leaves this unset, and the destructor copes with what was built so
    // far.
    m_ready = true;
}

HubBench::~HubBench()
{
    // No reply reaches a screen after this: pending requests end with the client.
    if (m_network)
        gx::extension::GXHttpClient::destroyInstance();
    // Each screen shown holds a reference of its own, given up here after it has left its parent.
    for (gx::GXNode* screen : m_shown) {
        screen->removeFromParentAndCleanup(true);
        screen->release();
    }
    if (m_hub) {
        // Removal from the scene cleans the hub up as well. Without a scene there is no parent to
        // do it, so cleanup() is called directly.
        if (m_scene)
            m_scene->removeChild(m_hub, true);
        else
            m_hub->cleanup();
        m_hub->release();
    }
    if (m_scene)
        m_scene->removeAllChildrenWithCleanup(true);
    // Tasks still queued are run now, after the screens are gone but before the singletons they
    // may use are deleted.
    if (m_network)
        deliver();
    CAnimationView::Purge();
    gx::GXPoolManager::sharedPoolManager()->pop();
    if (m_scene) {
        gx::GXDirector::sharedDirector()->end();
        gx::GXDirector::sharedDirector()->mainLoop();
    }
    // Runs in reverse order of creation, so an object goes before those made ahead of it.
    for (auto made = m_owned.rbegin(); made != m_owned.rend(); ++made)
        (*made)();
}

void HubBench::deliver()
{
    // Repeats until a pass runs nothing, which also takes in tasks that earlier ones made due.
    while (gx::GXRunLoop::mainRunLoop()->runDueTasks() > 0) {
    }
}

void ScrollEndToEnd(benchmark::State& state, gx::extension::GXTableView* table, float step)
{
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    const float top = table->minContainerOffset().y;
    const float bottom = table->maxContainerOffset().y;
    float y = top;
    float direction = 1;
    double worst = 0;
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        y += direction * step;
        // A step past either end is cut to that end and the direction turns. From -100 to 0 at 15
        // a frame, the seventh step would reach 5, so it stops at 0 and the eighth goes to -15.
        if (y >= bottom || y <= top) {
            y = y >= bottom ? bottom : top;
            direction = -direction;
        }
        table->setContentOffset(gx::GXPoint(0, y));
        // The drain belongs to the frame and is timed with it. Each frame has its own clock
        // reading, because the library's average would hide the worst one.
        pools->pop();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, ms);
        total += ms;
        ++frames;
    }
    state.counters["mean ms"] = frames ? total / frames : 0;
    state.counters["worst ms"] = worst;
}
