// The country war's rank tab on the sample bundle, 768 x 1024: a player
// page of 1,000 players shown over a hundred honour titles, then scrolled
// from end to end and back 15 points a frame (engine time, nothing drawn,
// with the frame's autorelease drain; goals on the development machine: a
// mean under 0.3 ms and a worst frame under 3 ms).
#include "Classes/scene/sublayer/countrywar/CWarRankInfoView.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/TableZipArchive.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

constexpr int kPlayers = 1000;
constexpr size_t kTitles = 100;
const gx::GXSize kTab(768, 824);

// A player page of 1,000 players by rank, their merit spread over the titles.
std::string PlayerPage()
{
    std::ostringstream xml;
    xml << "<VELMORA code=\"0\"><userrank myrank=\"12\" curpage=\"1\"><userlist>";
    for (int i = 0; i < kPlayers; ++i) {
        xml << "<user><rank>" << i + 1 << "</rank><uid>" << 30000 + i << "</uid><nick>Ninja " << i + 1
            << "</nick><power>" << (kPlayers - i) * 10 << "</power></user>";
    }
    xml << "</userlist></userrank></VELMORA>";
    return xml.str();
}

void BM_RankTabScrolls1000PlayersWith100Titles(benchmark::State& state)
{
    // The bundle's tables with the hundred titles, and a hub holding the tab.
    HubBenchSetUp setUp;
    setUp.beforeHub = [](HubBench&) {
        // The titles are a loose file, read past the bundle's pack.
        CPackPatchReader* const pack = s_tableZipReader;
        s_tableZipReader = nullptr;
        const std::string titles = std::string(VELMORA_BENCH_COUNTRY_TABLES) + "honour_hundred.dbf";
        DatabaseMgr::s_instance->GetTable<Struct_Countrywarhonor>()->LoadData(
            titles.c_str(), LOAD_FLAG_RELOAD | LOAD_FLAG_CLEAR, MULTILANG_EN);
        s_tableZipReader = pack;
    };
    HubBench bench(state, setUp);
    if (!bench.ready())
        return;
    CWarRankInfoView* rank = bench.show(new CWarRankInfoView(), kTab);
    rank->ShowRankReply(CWarRankInfoView::ReadRankReply(PlayerPage(), CWarRankInfoView::kPlayerRank),
                        CWarRankInfoView::kPlayerRank);
    gx::GXPoolManager::sharedPoolManager()->pop();
    gx::extension::GXTableView* table = rank->GetTable();
    if (!table || rank->GetUsers().size() != kPlayers || rank->GetHonors().size() != kTitles) {
        state.SkipWithError("the tab did not list the players over the titles");
        return;
    }
    ScrollEndToEnd(state, table);
}
// End to end and back: 1,000 rows of 104 points at 15 a frame.
BENCHMARK(BM_RankTabScrolls1000PlayersWith100Titles)->Unit(benchmark::kMicrosecond)->Iterations(13900);

}  // namespace
