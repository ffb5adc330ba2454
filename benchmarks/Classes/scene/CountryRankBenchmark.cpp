// The country war's rank tab on the sample bundle, 768 x 1024: a player
// page of 1,000 players shown over a hundred honour titles, then scrolled
// from end to end and back 15 points a frame (engine time, nothing drawn,
// with the frame's autorelease drain; goals on the development machine: a
// mean under 0.3 ms and a worst frame under 3 ms).
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/countrywar/CWarRankInfoView.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/TableZipArchive.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The bundle's tables with the hundred titles, and a hub holding the tab.
class RankBench {
public:
    explicit RankBench(benchmark::State& state)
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
        // The titles are a loose file, read past the bundle's pack.
        CPackPatchReader* const pack = s_tableZipReader;
        s_tableZipReader = nullptr;
        const std::string titles = std::string(VELMORA_BENCH_COUNTRY_TABLES) + "honour_hundred.dbf";
        DatabaseMgr::s_instance->GetTable<Struct_Countrywarhonor>()->LoadData(
            titles.c_str(), LOAD_FLAG_RELOAD | LOAD_FLAG_CLEAR, MULTILANG_EN);
        s_tableZipReader = pack;
        CPlayerDataMgr::s_instance = new CPlayerDataMgr();
        UserPlistCache::s_instance = new UserPlistCache();
        CMainMenu::RegistCreator();
        m_hub = new CMainMenu();
        m_hub->init();
        m_rank = new CWarRankInfoView();
        m_rank->SetParentSize(kTab);
        m_rank->init();
        m_hub->addChild(m_rank);
    }
    ~RankBench()
    {
        if (m_rank) {
            m_rank->removeFromParentAndCleanup(true);
            m_rank->release();
        }
        if (m_hub) {
            m_hub->cleanup();
            m_hub->release();
        }
        CAnimationView::Purge();
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete UserPlistCache::s_instance;
        UserPlistCache::s_instance = nullptr;
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = nullptr;
        delete DatabaseMgr::s_instance;
        DatabaseMgr::s_instance = nullptr;
    }
    CWarRankInfoView* rank() const { return m_rank; }

private:
    CMainMenu* m_hub = nullptr;
    CWarRankInfoView* m_rank = nullptr;
};

void BM_RankTabScrolls1000PlayersWith100Titles(benchmark::State& state)
{
    RankBench bench(state);
    CWarRankInfoView* rank = bench.rank();
    if (!rank)
        return;
    rank->ShowRankReply(CWarRankInfoView::ReadRankReply(PlayerPage(), CWarRankInfoView::kPlayerRank),
                        CWarRankInfoView::kPlayerRank);
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    pools->pop();
    gx::extension::GXTableView* table = rank->GetTable();
    if (!table || rank->GetUsers().size() != kPlayers || rank->GetHonors().size() != kTitles) {
        state.SkipWithError("the tab did not list the players over the titles");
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
// End to end and back: 1,000 rows of 104 points at 15 a frame.
BENCHMARK(BM_RankTabScrolls1000PlayersWith100Titles)->Unit(benchmark::kMicrosecond)->Iterations(13900);

}  // namespace
