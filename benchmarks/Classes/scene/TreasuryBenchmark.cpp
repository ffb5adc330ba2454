// The country treasury on the sample bundle, 768 x 1024: the screen filled
// from a bank reply with its guard button rebuilt (goal on the development
// machine: under 1 ms a fill).
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/countrywar/CCountryTreasure.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

namespace {

const gx::GXSize kContent(768, 924);

const char* const kBank =
    "<VELMORA code=\"0\"><trea><attack><canattack>1</canattack><resttime>0</resttime>"
    "<restattacknum>3</restattacknum></attack><victory><country id=\"0\" attack=\"4\" defnese=\"1\"/>"
    "<country id=\"3\" attack=\"2\" defnese=\"5\"/><country id=\"4\" attack=\"9\" defnese=\"0\"/></victory>"
    "<award num=\"40\"/><awardhis coin=\"900\" merit=\"30\"/><country><count>48000</count><isguard>0</isguard>"
    "</country></trea></VELMORA>";

// The bundle's tables and a hub holding the treasury.
class TreasuryBench {
public:
    explicit TreasuryBench(benchmark::State& state)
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
        m_treasury = new CCountryTreasure();
        m_treasury->SetParentSize(kContent);
        m_treasury->init();
        m_hub->addChild(m_treasury);
    }
    ~TreasuryBench()
    {
        if (m_treasury) {
            m_treasury->removeFromParentAndCleanup(true);
            m_treasury->release();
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
    CCountryTreasure* treasury() const { return m_treasury; }

private:
    CMainMenu* m_hub = nullptr;
    CCountryTreasure* m_treasury = nullptr;
};

void BM_TreasuryInitContentRebuildsTheGuardButton(benchmark::State& state)
{
    TreasuryBench bench(state);
    CCountryTreasure* treasury = bench.treasury();
    if (!treasury)
        return;
    pugi::xml_document document;
    document.load_string(kBank);
    treasury->ReadBankInfo(document.first_child().child("trea"));
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    for (auto _ : state) {
        treasury->InitContent();
        pools->pop();
    }
    if (!treasury->GetGuardButton() || treasury->GetVictoryRows().size() != 3)
        state.SkipWithError("the treasury did not build its guard button");
}
BENCHMARK(BM_TreasuryInitContentRebuildsTheGuardButton)->Unit(benchmark::kMicrosecond);

}  // namespace
