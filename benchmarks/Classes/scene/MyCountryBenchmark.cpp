// The country war's first tab on the sample bundle, in the frame's 768 x 824
// content node: an office-list reply of the seven offices and twenty
// declarations read and shown, with its war-state request sent (goal on the
// development machine: under 1 ms). The requests go to a port of this
// machine that nobody answers; nothing delivers their failures here.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

const gx::GXSize kTab(768, 824);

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

void BM_MyCountryOfficeListHandled(benchmark::State& state)
{
    // The bundle's tables, a hub and the tab, signed in to a server that does not answer.
    HubBenchSetUp setUp;
    setUp.fightResults = true;
    setUp.domain = "http://127.0.0.1:9";
    setUp.beforeHub = [](HubBench&) {
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_uid = "30030";
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_countrytype = 1;
    };
    HubBench bench(state, setUp);
    if (!bench.ready())
        return;
    CMyCountryInfo* tab = bench.show(new CMyCountryInfo(), kTab);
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
