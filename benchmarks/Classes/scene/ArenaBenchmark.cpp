// The arena on the sample bundle, 768 x 1024: a list reply of 1,000
// opponents parsed, sorted and shown (goal on the development machine:
// under 10 ms), that list scrolled from end to end and back 15 points a
// frame (engine time, nothing drawn, with the frame's autorelease drain;
// goals: a mean under 0.3 ms and a worst frame under 3 ms), and an
// automatic attack's reply holding fightgen's 60-round fight recorded
// (under 5 ms).
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kOpponents = 1000;
const gx::GXSize kContent(768, 924);

// A list reply of 1,000 opponents in no order of rank.
std::string ListReply()
{
    std::ostringstream xml;
    xml << "<VELMORA code=\"0\"><sport><my><rank>48</rank><todayresttime>8</todayresttime><todayall>10</todayall>"
           "<resttime>0</resttime><restbatter>0</restbatter><restpack>0</restpack></my></sport><oppe>";
    for (int i = 0; i < kOpponents; ++i) {
        const int rank = (i * 7919) % kOpponents + 1;
        xml << "<user><ninja>" << 1 + i % 12 << "</ninja><country>" << i % 5 << "</country><nick>Rival " << rank
            << "</nick><level>" << 1 + i % 60 << "</level><rank>" << rank << "</rank><winexp>" << 30 + i % 50
            << "</winexp><wincoin>" << 300 + i << "</wincoin><failexp>5</failexp><failcoin>50</failcoin>"
            << "<firstninjastar>" << i % 13 << "</firstninjastar><newlife>" << i % 4 << "</newlife></user>";
    }
    xml << "</oppe></VELMORA>";
    return xml.str();
}

// The bundle's tables and a hub holding the arena.
class ArenaBench {
public:
    explicit ArenaBench(benchmark::State& state)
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
        DatabaseMgr::s_instance = new DatabaseMgr();
        DatabaseMgr::s_instance->LoadClientTables(0);
        CPlayerDataMgr::s_instance = new CPlayerDataMgr();
        CFightResultData::s_instance = new CFightResultData();
        UserPlistCache::s_instance = new UserPlistCache();
        CMainMenu::RegistCreator();
        m_hub = new CMainMenu();
        m_hub->init();
        m_arena = new CArenaListView();
        m_arena->SetParentSize(kContent);
        m_arena->init();
        m_hub->addChild(m_arena);
    }
    ~ArenaBench()
    {
        if (m_arena) {
            m_arena->removeFromParentAndCleanup(true);
            m_arena->release();
        }
        if (m_hub) {
            m_hub->cleanup();
            m_hub->release();
        }
        CAnimationView::Purge();
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete UserPlistCache::s_instance;
        UserPlistCache::s_instance = nullptr;
        delete CFightResultData::s_instance;
        CFightResultData::s_instance = nullptr;
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = nullptr;
        delete DatabaseMgr::s_instance;
        DatabaseMgr::s_instance = nullptr;
    }
    CArenaListView* arena() const { return m_arena; }

private:
    CMainMenu* m_hub = nullptr;
    CArenaListView* m_arena = nullptr;
};

void BM_ArenaListParsedSortedShown(benchmark::State& state)
{
    ArenaBench bench(state);
    CArenaListView* arena = bench.arena();
    if (!arena)
        return;
    const std::string body = ListReply();
    for (auto _ : state) {
        arena->ShowListReply(CArenaListView::ParseListReply(body));
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    if (arena->GetOpponents().size() != kOpponents)
        state.SkipWithError("the arena did not list the opponents");
}
BENCHMARK(BM_ArenaListParsedSortedShown)->Unit(benchmark::kMillisecond);

void BM_ArenaScroll15PointsAFrame(benchmark::State& state)
{
    ArenaBench bench(state);
    CArenaListView* arena = bench.arena();
    if (!arena)
        return;
    arena->ShowListReply(CArenaListView::ParseListReply(ListReply()));
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    pools->pop();
    gx::extension::GXTableView* table = arena->GetTable();
    if (!table || arena->GetOpponents().size() != kOpponents) {
        state.SkipWithError("the arena did not list the opponents");
        return;
    }
    const float top = table->minContainerOffset().y;
    const float bottom = table->maxContainerOffset().y;
    float y = top;
    float direction = 1;
    double worst = 0;
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        y += direction * 15;
        if (y >= bottom || y <= top) {
            y = y >= bottom ? bottom : top;
            direction = -direction;
        }
        table->setContentOffset(gx::GXPoint(0, y));
        pools->pop();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, ms);
        total += ms;
        ++frames;
    }
    state.counters["mean ms"] = frames ? total / frames : 0;
    state.counters["worst ms"] = worst;
}
// End to end and back: 1,000 rows of 144 points at 15 a frame.
BENCHMARK(BM_ArenaScroll15PointsAFrame)->Unit(benchmark::kMicrosecond)->Iterations(19200);

void BM_AutoAttackRecords60RoundFight(benchmark::State& state)
{
    std::ifstream in(std::string(VELMORA_FIGHT_GENERATED) + "long.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    const size_t end = body.rfind("</VELMORA>");
    if (end == std::string::npos) {
        state.SkipWithError("no generated fight");
        return;
    }
    body.insert(end, "<CountryWar batter=\"2\" resttime=\"3600\"/>");
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    CCountryWarFightDataMgr war;
    war.Activate();
    for (auto _ : state) {
        war.RecordReply(body);
        benchmark::DoNotOptimize(war.GetReadData());
    }
    if (war.GetAutoWinCount() + war.GetAutoLoseCount() == 0)
        state.SkipWithError("nothing was recorded");
    delete CPlayerDataMgr::s_instance;
    CPlayerDataMgr::s_instance = nullptr;
}
BENCHMARK(BM_AutoAttackRecords60RoundFight)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
