// The arena on the sample bundle, 768 x 1024: a list reply of 1,000
// opponents parsed, sorted and shown (goal on the development machine:
// under 10 ms), that list scrolled from end to end and back 15 points a
// frame (engine time, nothing drawn, with the frame's autorelease drain;
// goals: a mean under 0.3 ms and a worst frame under 3 ms), and an
// automatic attack's reply holding fightgen's 60-round fight recorded
// (under 5 ms).
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kOpponents = 1000;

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
HubBenchSetUp ArenaSetUp()
{
    HubBenchSetUp setUp;
    setUp.fightResults = true;
    return setUp;
}

void BM_ArenaListParsedSortedShown(benchmark::State& state)
{
    HubBench bench(state, ArenaSetUp());
    if (!bench.ready())
        return;
    CArenaListView* arena = bench.show(new CArenaListView());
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
    HubBench bench(state, ArenaSetUp());
    if (!bench.ready())
        return;
    CArenaListView* arena = bench.show(new CArenaListView());
    arena->ShowListReply(CArenaListView::ParseListReply(ListReply()));
    gx::GXPoolManager::sharedPoolManager()->pop();
    gx::extension::GXTableView* table = arena->GetTable();
    if (!table || arena->GetOpponents().size() != kOpponents) {
        state.SkipWithError("the arena did not list the opponents");
        return;
    }
    ScrollEndToEnd(state, table);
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
