// The country war's first tab on the sample bundle, in the frame's 768 x 824
// content node: an office-list reply of the seven offices and twenty
// declarations read and shown, with its war-state request sent (goal on the
// development machine: under 1 ms). The requests go to a port of this
// machine that nobody answers; nothing delivers their failures here.
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

const gx::GXSize kContent(768, 824);

// The seven offices, the player in the fourth, and twenty declarations.
std::string OfficeList()
{
    std::ostringstream xml;
    xml << "<VELMORA code=\"0\"><pack><canget>0</canget><resttime>3600</resttime></pack><officallist>";
    for (int id = 7; id >= 1; --id) {
        xml << "<offical><id>" << id << "</id><nick>" << (id == 4 ? "Isotaka" : "Holder of office")
            << "</nick><uid>" << (id == 4 ? 30030 : 500 + id) << "</uid></offical>";
    }
    xml << "</officallist><decllist>";
    for (int i = 0; i < 20; ++i)
        xml << "<decl><from>" << i % 5 << "</from><to>" << (i + 2) % 5 << "</to><time>" << i << "</time></decl>";
    xml << "</decllist></VELMORA>";
    return xml.str();
}

// The bundle's tables, a hub and the tab, signed in to a server that does not answer.
class MyCountryBench {
public:
    explicit MyCountryBench(benchmark::State& state)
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
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_uid = "30030";
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_countrytype = 1;
        CFightResultData::s_instance = new CFightResultData();
        UserPlistCache::s_instance = new UserPlistCache();
        CNetWork::s_instance = new CNetWork();
        QXRequestFiller::s_instance = new QXRequestFiller();
        CNetUser::s_instance = new CNetUser();
        CNetUser::s_instance->SetDomain("http://127.0.0.1:9");
        CNetUser::s_instance->SetSessionID("s-1");
        CMainMenu::RegistCreator();
        m_hub = new CMainMenu();
        m_hub->init();
        m_tab = new CMyCountryInfo();
        m_tab->SetParentSize(kContent);
        m_tab->init();
        m_hub->addChild(m_tab);
    }
    ~MyCountryBench()
    {
        gx::extension::GXHttpClient::destroyInstance();
        if (m_tab) {
            m_tab->removeFromParentAndCleanup(true);
            m_tab->release();
        }
        if (m_hub) {
            m_hub->cleanup();
            m_hub->release();
        }
        CAnimationView::Purge();
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete CNetUser::s_instance;
        CNetUser::s_instance = nullptr;
        delete QXRequestFiller::s_instance;
        QXRequestFiller::s_instance = nullptr;
        delete CNetWork::s_instance;
        CNetWork::s_instance = nullptr;
        delete UserPlistCache::s_instance;
        UserPlistCache::s_instance = nullptr;
        delete CFightResultData::s_instance;
        CFightResultData::s_instance = nullptr;
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = nullptr;
        delete DatabaseMgr::s_instance;
        DatabaseMgr::s_instance = nullptr;
    }
    CMyCountryInfo* tab() const { return m_tab; }

private:
    CMainMenu* m_hub = nullptr;
    CMyCountryInfo* m_tab = nullptr;
};

void BM_MyCountryOfficeListHandled(benchmark::State& state)
{
    MyCountryBench bench(state);
    CMyCountryInfo* tab = bench.tab();
    if (!tab)
        return;
    const std::string body = OfficeList();
    for (auto _ : state) {
        tab->ReadReply(CMyCountryInfo::E_OFFICE_LIST, CMyCountryInfo::E_OFFICE_LIST, body);
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    if (tab->GetMyOfficeIndex() != 3 || tab->GetDeclarations().size() != 20)
        state.SkipWithError("the tab did not read the offices");
}
BENCHMARK(BM_MyCountryOfficeListHandled)->Unit(benchmark::kMicrosecond);

}  // namespace
