// The country war's war tab on the sample bundle, 768 x 1024, its files in
// the byte cache: a running war's state reply handled (parsed, its state
// and values taken, the tab's labels, buttons and clock shown; goal on the
// development machine: under 0.5 ms), and the tab built (its file, the
// ticker and the five merit package cells; under 5 ms). The requests the
// tab sends are refused before they leave (a plain-http server of another
// machine) and delivered empty to the gone tab, as to a closed screen.
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/cocoa/GXAutoreleasePool.h"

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

CWarInfoView* BuildTab()
{
    auto* tab = new CWarInfoView();
    tab->SetParentSize(kTabSize);
    tab->init();
    return tab;
}

// The bundle's tables and a hub, with one tab built so that the byte cache
// holds its files.
HubBenchSetUp WarSetUp()
{
    HubBenchSetUp setUp;
    setUp.fightResults = true;
    setUp.domain = "http://war.invalid";
    setUp.beforeHub = [](HubBench& bench) {
        bench.own(CCountryWarFightDataMgr::s_instance, new CCountryWarFightDataMgr());
    };
    return setUp;
}

void BM_WarStateReplyHandled(benchmark::State& state)
{
    HubBench bench(state, WarSetUp());
    if (!bench.ready())
        return;
    CWarInfoView* tab = bench.show(new CWarInfoView(), kTabSize);
    const std::string body = kRunningWar;
    for (auto _ : state)
        tab->ReadReply(CWarInfoView::kLoadWar, body);
    if (tab->GetWarState() != CWarInfoView::kRunning || tab->GetMyKills() != 31)
        state.SkipWithError("the tab did not read the running war");
}
BENCHMARK(BM_WarStateReplyHandled)->Unit(benchmark::kMicrosecond);

void BM_WarTabBuiltFromTheByteCache(benchmark::State& state)
{
    HubBench bench(state, WarSetUp());
    if (!bench.ready())
        return;
    bench.show(new CWarInfoView(), kTabSize);
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    bool built = true;
    for (auto _ : state) {
        CWarInfoView* tab = BuildTab();
        built = built && tab->GetTicker() && tab->getNode("btn_attack") && tab->GetPackageTable() &&
                tab->GetPackageTable()->cellAtIndex(4);
        // Gone as the frame lets a tab go: its timers end with it.
        tab->cleanup();
        tab->release();
        HubBench::deliver();
        pools->pop();
    }
    if (!built)
        state.SkipWithError("the tab was not built whole");
}
BENCHMARK(BM_WarTabBuiltFromTheByteCache)->Unit(benchmark::kMillisecond);

}  // namespace
