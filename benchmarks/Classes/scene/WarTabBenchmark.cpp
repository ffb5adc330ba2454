// The country war's war tab on the sample bundle, 768 x 1024, its files in
// the byte cache: a running war's state reply handled (parsed, its state
// and values taken, the tab's labels, buttons and clock shown; goal on the
// development machine: under 0.5 ms), and the tab built (its file, the
// ticker and the five merit package cells; under 5 ms). The requests the
// tab sends are refused before they leave (a plain-http server of another
// machine) and delivered empty to the gone tab, as to a closed screen.
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const gx::GXSize kTabSize(768, 824);

// A running war with every value, the automatic attack bought.
const char kRunningWar[] =
    "<VELMORA code=\"0\"><preview resttime=\"0\" open=\"1\" myCountryID=\"3\" oppeCountryID=\"2\"/>"
    "<user><maxalive>5</maxalive><restalive>3</restalive><totlepower>900</totlepower><curpower>420</curpower>"
    "<thistimepowe>120</thistimepowe><score>35</score><scorerank>7</scorerank><killnum>12</killnum><rank>4</rank>"
    "<beattack>6</beattack><beattackrank>9</beattackrank><beattackmerit>80</beattackmerit><autowar>1</autowar>"
    "</user><country><my killnum=\"31\"/><he killnum=\"27\"/></country></VELMORA>";

// The bundle's tables and a hub, with one tab built so that the byte cache
// holds its files.
class WarTabBench {
public:
    explicit WarTabBench(benchmark::State& state)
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
        CCountryWarFightDataMgr::s_instance = new CCountryWarFightDataMgr();
        CNetWork::s_instance = new CNetWork();
        QXRequestFiller::s_instance = new QXRequestFiller();
        CNetUser::s_instance = new CNetUser();
        CNetUser::s_instance->SetDomain("http://war.invalid");
        CNetUser::s_instance->SetSessionID("s-1");
        CMainMenu::RegistCreator();
        m_hub = new CMainMenu();
        m_hub->init();
        m_tab = Build();
        m_hub->addChild(m_tab);
    }
    ~WarTabBench()
    {
        if (m_tab) {
            m_tab->removeFromParentAndCleanup(true);
            m_tab->release();
        }
        if (m_hub) {
            m_hub->cleanup();
            m_hub->release();
        }
        Deliver();
        CAnimationView::Purge();
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete CNetUser::s_instance;
        CNetUser::s_instance = nullptr;
        delete QXRequestFiller::s_instance;
        QXRequestFiller::s_instance = nullptr;
        delete CNetWork::s_instance;
        CNetWork::s_instance = nullptr;
        delete CCountryWarFightDataMgr::s_instance;
        CCountryWarFightDataMgr::s_instance = nullptr;
        delete UserPlistCache::s_instance;
        UserPlistCache::s_instance = nullptr;
        delete CFightResultData::s_instance;
        CFightResultData::s_instance = nullptr;
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = nullptr;
        delete DatabaseMgr::s_instance;
        DatabaseMgr::s_instance = nullptr;
    }
    // The refused requests' empty replies.
    static void Deliver()
    {
        while (gx::GXRunLoop::mainRunLoop()->runDueTasks() > 0) {
        }
    }
    static CWarInfoView* Build()
    {
        auto* tab = new CWarInfoView();
        tab->SetParentSize(kTabSize);
        tab->init();
        return tab;
    }
    CWarInfoView* tab() const { return m_tab; }

private:
    CMainMenu* m_hub = nullptr;
    CWarInfoView* m_tab = nullptr;
};

void BM_WarStateReplyHandled(benchmark::State& state)
{
    WarTabBench bench(state);
    CWarInfoView* tab = bench.tab();
    if (!tab)
        return;
    const std::string body = kRunningWar;
    for (auto _ : state)
        tab->ReadReply(CWarInfoView::kLoadWar, body);
    if (tab->GetWarState() != CWarInfoView::kRunning || tab->GetMyKills() != 31)
        state.SkipWithError("the tab did not read the running war");
}
BENCHMARK(BM_WarStateReplyHandled)->Unit(benchmark::kMicrosecond);

void BM_WarTabBuiltFromTheByteCache(benchmark::State& state)
{
    WarTabBench bench(state);
    if (!bench.tab())
        return;
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    bool built = true;
    for (auto _ : state) {
        CWarInfoView* tab = WarTabBench::Build();
        built = built && tab->GetTicker() && tab->getNode("btn_attack") && tab->GetPackageTable() &&
                tab->GetPackageTable()->cellAtIndex(4);
        // Gone as the frame lets a tab go: its timers end with it.
        tab->cleanup();
        tab->release();
        WarTabBench::Deliver();
        pools->pop();
    }
    if (!built)
        state.SkipWithError("the tab was not built whole");
}
BENCHMARK(BM_WarTabBuiltFromTheByteCache)->Unit(benchmark::kMillisecond);

}  // namespace
