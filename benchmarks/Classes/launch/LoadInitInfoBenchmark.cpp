// The post-login loader: building its scene on the sample bundle (every
// table and the menu strings read again, the animation read; goal: under
// 50 ms), and the chain's five replies, for 2,000 cards, parsed and applied
// to the player model (goal: under 30 ms).
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kCards = 2000;

// The GL context comes first. If makeContext fails it has already marked the state as skipped, so
// a caller must return at once without entering its loop.
bool prepare(benchmark::State& state)
{
    if (!HubBench::makeContext(state))
        return false;
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({std::string(VELMORA_BUNDLE_DIR) + "/"});
    return true;
}

void BM_LoaderScene(benchmark::State& state)
{
    if (!prepare(state))
        return;
    // Both cleanup() and the pool's drain stand inside the timed loop, so the figure covers taking
    // a scene down as well as building it.
    for (auto _ : state) {
        gx::GXScene* scene = CLoadInitInfoScene::scene();
        benchmark::DoNotOptimize(GetLoadScene());
        scene->cleanup();
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    // The tables hang on a process-wide pointer. Deleting them and clearing it keeps a later
    // benchmark from starting on this one's instance.
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
}
BENCHMARK(BM_LoaderScene)->Unit(benchmark::kMillisecond);

std::string cardsReply()
{
    const int dataIds[6][3] = {{1, 2, 3}, {1, 4, 1}, {2, 5, 2}, {3, 6, 3}, {1, 2, 3}, {1, 2, 3}};
    std::string xml = "<VELMORA code=\"0\">";
    for (int i = 0; i < kCards; ++i) {
        // Every field follows from the index: i = 7 gives type 7 % 6 + 1 = 2, id dataIds[1][1] =
        // 4, exp 7, seq 8 and level 3.
        const int type = i % 6 + 1;
        xml += "<card><type>" + std::to_string(type) + "</type><id>" + std::to_string(dataIds[type - 1][i % 3]) +
               "</id><exp>" + std::to_string(i % 50) + "</exp><seq>" + std::to_string(i + 1) + "</seq><level>" +
               std::to_string(i % 5 + 1) + "</level><attri>" + std::to_string(i % 5 + 1) +
               "</attri><starlevel>0</starlevel><newlife>0</newlife><status>0</status></card>";
    }
    return xml + "</VELMORA>";
}

void BM_ChainReplies(benchmark::State& state)
{
    if (!prepare(state))
        return;
    gx::GXScene* scene = CLoadInitInfoScene::scene();
    // One scene serves the whole run. This reference keeps it alive whatever the autorelease pool
    // does, and the release() after the loop gives it back.
    scene->retain();
    CLoadInitInfoScene* loader = GetLoadScene();
    // Both managers live on the stack and are only lent to the singleton pointers, which must be
    // cleared before the function returns.
    CPlayerMarkFragmentsMgr marks;
    CPlayerMarkFragmentsMgr::s_instance = &marks;
    CChapterMgr chapters;
    CChapterMgr::s_instance = &chapters;
    const std::string user =
        "<VELMORA code=\"0\"><user><uid>10042</uid><nick>Isotaka</nick><level>5</level><country>2</country>"
        "<cash>120</cash><coin>3400</coin><maxteammember>5</maxteammember></user></VELMORA>";
    const std::string cards = cardsReply();
    std::string team = "<VELMORA code=\"0\"><ninjalist>";
    // The formula gives 1, 7, 13, 19 and 25, which are indices 0, 6, 12, 18 and 24 in
    // cardsReply(): five cards of type 1 that the player does hold.
    for (int seq = 1; seq <= 5; ++seq)
        team += "<ninja><seq>" + std::to_string(seq * 6 - 5) + "</seq></ninja>";
    team += "</ninjalist></VELMORA>";
    const std::string markChips = "<VELMORA code=\"0\"><chiplist/><markmerge/></VELMORA>";
    const std::string rounds =
        "<VELMORA code=\"0\"><normal><chapid>1</chapid><roundid>2</roundid><subroundid>1</subroundid>"
        "<restback>0</restback><maxround>3</maxround></normal><chaplist/></VELMORA>";
    for (auto _ : state) {
        // Each pass fills an empty player model, so cards never pile up over the iterations. Its
        // construction is timed; its deletion falls in the paused part.
        CPlayerDataMgr* player = new CPlayerDataMgr();
        CPlayerDataMgr::s_instance = player;
        loader->ApplyReply(1301, user);
        // Cards go in before the team, because the team reply names its members by sequence number
        // alone.
        loader->ApplyReply(1300, cards);
        loader->ApplyReply(1200, team);
        loader->ApplyReply(1600, markChips);
        loader->ApplyReply(1400, rounds);
        chapters.InitRoundInfo();
        state.PauseTiming();
        CPlayerDataMgr::s_instance = nullptr;
        delete player;
        state.ResumeTiming();
    }
    CPlayerMarkFragmentsMgr::s_instance = nullptr;
    CChapterMgr::s_instance = nullptr;
    scene->cleanup();
    scene->release();
    gx::GXPoolManager::sharedPoolManager()->pop();
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
    // Counts cards, not replies, so the reported rate is cards per second.
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_ChainReplies)->Unit(benchmark::kMillisecond);

}  // namespace

