// The store's costs on the sample bundle at 768 x 1024, over a catalogue of
// 1,000 gift packs and 1,000 consumables: the consumable list scrolled 15
// points a frame from end to end and back, in engine time (the offset, the
// scheduler's step and the frame's autorelease drain; nothing drawn: the
// software rasteriser's fill is no engine cost; aims: a mean under 0.3 ms,
// "mean_ms", and no frame above 3 ms, "worst_ms"), a switch between the two
// long tabs (under 5 ms) and the buy-or-use dialog opened from the byte
// cache (under 3 ms).
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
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
class StoreBench {
public:
    StoreBench(benchmark::State& state, int tab)
    {
        // One headless view of the design's size for the process, the director on it.
        static std::unique_ptr<gx::GXNativeView> view;
        std::string error;
        if (!view)
            view = gx::GXNativeView::createHeadless(768, 1024, &error);
        if (!view || !view->makeCurrent()) {
            state.SkipWithError(error.c_str());
            return;
        }
        view->bindFramebuffer();
        gx::gxGLInvalidateStateCache();
        m_director = gx::GXDirector::sharedDirector();
        m_director->setOpenGLView(gx::GXEGLView::sharedOpenGLView());
        gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
        m_director->setProjection(gx::kGXDirectorProjection2D);
        gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
        gx::GXShaderCache::sharedShaderCache();
        gx::GXFileUtils::sharedFileUtils()->setSearchPaths({VELMORA_BUNDLE_DIR});
        DatabaseMgr::s_instance = new DatabaseMgr();
        DatabaseMgr::s_instance->LoadClientTables(0);
        DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_EN, 0);
        CPlayerDataMgr::s_instance = new CPlayerDataMgr();
        CPlayerNinjaRecruitMgr::s_instance = new CPlayerNinjaRecruitMgr();
        UserPlistCache::s_instance = new UserPlistCache();
        CTradeMgr::s_instance = new CTradeMgr();
        CTradeMgr::s_instance->LoadShopInfo(1600, bigCatalogue());
        CMainMenu::RegistCreator();
        m_scene = gx::GXScene::create();
        m_scene->retain();
        m_hub = new CMainMenu();
        m_hub->init();
        m_scene->addChild(m_hub);
        m_scene->onEnter();
        m_store = new CStoreItemsView();
        m_store->SetTabView(tab);
        m_store->SetParentSize(gx::GXSize(768, 924));
        m_store->SetMainMenu(m_hub);
        m_store->init();
        m_hub->addChild(m_store);
        gx::GXNode* row = m_store->getNode("node_cardcontent");
        m_store->InitWithNode(m_store->getNode("node_tablecontent"), row ? row->getContentSize() : gx::GXSize());
        m_store->InitUI();
        if (!m_store->GetTable() || m_store->GetRowCount() != (tab == 0 ? 3 : 1000))
            state.SkipWithError("the store did not build its list");
    }
    ~StoreBench()
    {
        if (m_scene) {
            m_scene->onExit();
            m_scene->cleanup();
            m_scene->release();
        }
        if (m_store)
            m_store->release();
        if (m_hub)
            m_hub->release();
        CAnimationView::Purge();
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete CTradeMgr::s_instance;
        CTradeMgr::s_instance = nullptr;
        delete UserPlistCache::s_instance;
        UserPlistCache::s_instance = nullptr;
        delete CPlayerNinjaRecruitMgr::s_instance;
        CPlayerNinjaRecruitMgr::s_instance = nullptr;
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = nullptr;
        delete DatabaseMgr::s_instance;
        DatabaseMgr::s_instance = nullptr;
    }
    CStoreItemsView* store() const { return m_store; }
    CMainMenu* hub() const { return m_hub; }
    // One frame of engine time: the scheduler's step and the frame's drain.
    void frame()
    {
        m_director->getScheduler()->update(1.0f / 60);
        gx::GXPoolManager::sharedPoolManager()->pop();
    }

private:
    gx::GXDirector* m_director = nullptr;
    gx::GXScene* m_scene = nullptr;
    CMainMenu* m_hub = nullptr;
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
