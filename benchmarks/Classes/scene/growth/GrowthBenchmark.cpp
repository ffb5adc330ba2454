// The growth screens' costs on the sample bundle in a running hub: one
// refresh of the strengthening screen, the frames of a 200-attempt
// automatic chain against a fake server that answers at once, the
// reincarnation screen's display over 2,000 ninjas, and the build of its
// result dialog.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/dlg/CDialogReincarnationView.h"
#include "Classes/scene/sublayer/CReincarnationView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "tests/support/FakeGameServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Each benchmark builds its own GrowthBench, which starts a hub, then puts cards into the shared
// CPlayerDataMgr and drives a screen or dialog by calling its handlers directly. Time moves in
// fixed virtual steps of this length, so timers and actions advance by frames run and not by the
// wall clock. The automatic chain is the exception in its waiting: its replies come over a real
// socket, so it loops until they arrive and adds up the engine's share itself. Pool drains are
// kept out of the timings.
constexpr float kFrame = 1.0f / 60;

// A running hub on the bundle with its tables, a store catalogue with the
// stones and balls, and a player with the ninjas given.
class GrowthBench : public HubBench {
public:
    // The hub is entered by hand, and only when the base class came up ready. Each benchmark must
    // therefore test ready() before it touches the hub.
    explicit GrowthBench(benchmark::State& state) : HubBench(state, GrowthSetUp())
    {
        if (!ready())
            return;
        hub()->onEnter();
        hub()->onEnterTransitionDidFinish();
    }
    // Pairs with the onEnter of the constructor. A derived destructor runs before its base's, so
    // the hub is left while HubBench is still whole.
    ~GrowthBench()
    {
        if (ready())
            hub()->onExit();
    }

    // Builds the card through the XML path, then looks it up again by its seq, so seq must be
    // unique within a benchmark. The result is null if the lookup finds no card or one that is not
    // a ninja.
    static CPlayerNinja* addNinja(int seq, int dataId, int level, int strength, int rebirth)
    {
        std::ostringstream xml;
        xml << "<card><seq>" << seq << "</seq><type>1</type><id>" << dataId << "</id><level>" << level
            << "</level><exp>0</exp><attri>1</attri><starlevel>" << strength << "</starlevel><newlife>" << rebirth
            << "</newlife><status>0</status></card>";
        // Must outlive the AddObjFromXML call: pugixml nodes are only handles into their document.
        pugi::xml_document document;
        CPlayerDataMgr::s_instance->AddObjFromXML(QXReply::ParseRoot(document, xml.str()));
        return dynamic_cast<CPlayerNinja*>(CPlayerDataMgr::s_instance->GetObjectByID(seq, 0));
    }
    // The screen installed at once, without the door.
    template <typename T>
    T* install(T* screen, SUBMENUTYPE type)
    {
        screen->SetRunDoor(false);
        hub()->ChangeToSub(screen, type);
        // Gives the change two steps before the current sub menu is read back. The caller gets the
        // hub's own screen, or null if the one in place is not a T.
        frames(2);
        return dynamic_cast<T*>(hub()->GetCurrentSubMenu());
    }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Run loop tasks go before the scheduler step, the same order as in the timed loop of
            // the automatic chain.
            gx::GXRunLoop::mainRunLoop()->runDueTasks();
            gx::GXDirector::sharedDirector()->getScheduler()->update(kFrame);
        }
    }

private:
    static HubBenchSetUp GrowthSetUp()
    {
        HubBenchSetUp setUp;
        setUp.bundleRoot = true;
        setUp.strings = true;
        setUp.roundEvents = true;
        setUp.fightResults = true;
        setUp.beforeHub = [](HubBench& bench) {
            // Enough for 200 attempts at up to 10,000,000 silver each, and still below the signed
            // 32-bit limit of 2,147,483,647.
            CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_silver = 2000000000;
            // Has to come before LoadShopInfo, which is called through s_instance.
            bench.own(CTradeMgr::s_instance, new CTradeMgr());
            CTradeMgr::s_instance->LoadShopInfo(
                1601, "<VELMORA code=\"0\"><shoplist><goods><propid>7</propid><bagnum>1000000</bagnum></goods>"
                      "<goods><propid>8</propid><bagnum>1000000</bagnum></goods>"
                      "<goods><propid>11</propid><bagnum>1000000</bagnum></goods></shoplist></VELMORA>");
        };
        return setUp;
    }
};

void BM_StrengthInitContent(benchmark::State& state)
{
    GrowthBench bench(state);
    if (!bench.ready())
        return;
    auto* created = new CStrengthView();
    created->SetSelectedCard(GrowthBench::addNinja(1, 101, 10, 3, 0));
    CStrengthView* screen = bench.install(created, E_STRENGTHVIEW);
    if (!screen) {
        state.SkipWithError("the screen did not install");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        // The stone changes on every pass: round 1 is odd and takes the big one, round 2 the small
        // one.
        screen->SetSelectedStone(++round % 2 ? CStrengthView::kBigStone : CStrengthView::kSmallStone);
        screen->InitContent();
        // Autoreleased objects pile up for 256 rounds at most, and their release is not timed.
        if (round % 256 == 0) {
            state.PauseTiming();
            gx::GXPoolManager::sharedPoolManager()->pop();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StrengthInitContent)->Unit(benchmark::kMicrosecond);

// The frames of an automatic chain of 200 attempts, the server answering
// each at once with a failure that keeps the card below its target. Only
// the engine's frames are timed (the reply comes from another thread); the
// counter "frame_us" is their mean.
void BM_StrengthAutomaticChainFrame(benchmark::State& state)
{
    GrowthBench bench(state);
    if (!bench.ready())
        return;
    gxtest::FakeGameServer server(VELMORA_CARD_REPLIES);
    if (!server.start()) {
        state.SkipWithError("the fake server did not start");
        return;
    }
    server.addRoute(gxtest::FakeRoute("/qx_w_star", 1, "star_failed.xml"));
    CNetWork::s_instance = new CNetWork();
    QXRequestFiller::s_instance = new QXRequestFiller();
    CNetUser::s_instance = new CNetUser();
    // Sends the requests to the fake server, whose address is read only after start() has
    // succeeded.
    CNetUser::s_instance->SetDomain(server.baseURL().c_str());
    CNetUser::s_instance->SetSessionID("s-1");
    CNetUser::s_instance->SetUserID("10042");
    auto* created = new CStrengthView();
    created->SetSelectedCard(GrowthBench::addNinja(1, 101, 10, 2, 0));
    CStrengthView* screen = bench.install(created, E_STRENGTHVIEW);
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    double engine = 0;
    size_t frames = 0;
    for (auto _ : state) {
        screen->onClickAuto(nullptr, 0);
        for (int i = 0; i < 8; ++i)
            screen->onAddLevel(nullptr, 0);
        screen->onClickStrength(nullptr, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        // Reaching 200 requests is not enough: the loop goes on until the result and the loading
        // display are gone too, so the last reply is also handled.
        while (server.requestCount() < 200 || screen->IsResultShown() || bench.hub()->IsLoadingShown()) {
            if (std::chrono::steady_clock::now() > deadline) {
                // The break leaves only the inner loop, so the iteration time is still set and the
                // teardown below still runs.
                state.SkipWithError("the chain did not reach 200 attempts");
                break;
            }
            // Only the run loop and the scheduler step are measured; the pool drain and the sleep
            // below fall outside.
            const auto begin = std::chrono::steady_clock::now();
            gx::GXRunLoop::mainRunLoop()->runDueTasks();
            scheduler->update(kFrame);
            engine += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            ++frames;
            if (frames % 64 == 0)
                gx::GXPoolManager::sharedPoolManager()->pop();
            // The reply is still on its way from another thread, so the loop yields briefly. These
            // waiting frames count in the mean as well.
            if (bench.hub()->IsLoadingShown())
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (server.requestCount() >= 200 && screen->GetState() == CStrengthView::kStateAutoResult)
                screen->onClickAuto(nullptr, 0);
        }
        // Manual time is given in seconds, which is the unit engine is summed in.
        state.SetIterationTime(engine);
    }
    state.counters["attempts"] = static_cast<double>(server.requestCount());
    state.counters["frames"] = static_cast<double>(frames);
    // Seconds to microseconds per frame: 0.06 s over 1,200 frames gives 50.
    state.counters["frame_us"] = frames ? engine * 1e6 / static_cast<double>(frames) : 0;
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    // Keeps stepping until the scheduler has the HTTP client paused, and gives up after 10,000
    // rounds, at least 10 seconds. The client is destroyed only after this, then the server stops,
    // then the singletons go in reverse order of creation.
    for (int i = 0; i < 10000 && !scheduler->isTargetPaused(client); ++i) {
        gx::GXRunLoop::mainRunLoop()->runDueTasks();
        scheduler->update(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    gx::extension::GXHttpClient::destroyInstance();
    server.stop();
    delete CNetUser::s_instance;
    CNetUser::s_instance = nullptr;
    delete QXRequestFiller::s_instance;
    QXRequestFiller::s_instance = nullptr;
    delete CNetWork::s_instance;
    CNetWork::s_instance = nullptr;
}
// One iteration only: the server's request count is not reset, so a second pass would start with
// the 200 already reached.
BENCHMARK(BM_StrengthAutomaticChainFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReincarnationInitUI(benchmark::State& state)
{
    GrowthBench bench(state);
    if (!bench.ready())
        return;
    // Shiro (101) and his elder self (102) pair in the book; every fourth
    // ninja is of the pair at the target's level, the rest mixed.
    for (int i = 0; i < 2000; ++i) {
        // For example, i = 4 gives data 102 at level 5 with rebirth 0, and i = 5 gives data 6 at
        // level 6 with rebirth 1. That makes 500 of the 2,000 cards 102s. The seqs run from 1000
        // to 2999, clear of the target's 5000.
        const int data = i % 4 == 0 ? 102 : 1 + i % 12;
        GrowthBench::addNinja(1000 + i, data, 1 + i % 10, i % 11, i % 4 == 0 ? 0 : i % 4);
    }
    CPlayerNinja* target = GrowthBench::addNinja(5000, 101, 10, 3, 0);
    auto* created = new CReincarnationView();
    auto* bag = new CUIMessger();
    bag->AddData("from", E_GAMEOBJLISTVIEW);
    bag->AddData("meterial", 1);
    // 1000 is the seq of the loop's first ninja, a 102 with rebirth 0 like the target.
    bag->AddData("select", 1000);
    bag->AddData("selectedCard", target->GetGUID());
    created->SetInitMessager(bag);
    bag->release();
    CReincarnationView* screen = bench.install(created, E_REINCARNATIONVIEW);
    if (!screen) {
        state.SkipWithError("the screen did not install");
        return;
    }
    for (auto _ : state) {
        screen->InitUI();
        state.PauseTiming();
        // Each build with a material starts one more effect; they go between builds.
        if (gx::GXNode* effects = screen->getNode("node_anim"))
            effects->removeAllChildrenWithCleanup(true);
        // Drained after the effects are removed and before timing resumes, so one build's
        // leftovers do not weigh on the next.
        gx::GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
    state.counters["eligible"] = screen->GetEligibleCount();
}
BENCHMARK(BM_ReincarnationInitUI)->Unit(benchmark::kMillisecond);

void BM_ReincarnationDialogBuild(benchmark::State& state)
{
    GrowthBench bench(state);
    if (!bench.ready())
        return;
    CPlayerNinja* ninja = GrowthBench::addNinja(1, 101, 1, 4, 2);
    for (auto _ : state) {
        auto* dialog = new CDialogReincarnationView();
        dialog->SetNinja(ninja);
        dialog->init();
        // Inside the timing, so whatever teardown this release sets off is counted with the build;
        // the pool drain is not.
        dialog->release();
        state.PauseTiming();
        gx::GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReincarnationDialogBuild)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so this file cannot be linked into one program with another that does the same.
BENCHMARK_MAIN();
