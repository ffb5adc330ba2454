// The country treasury on the sample bundle, 768 x 1024: the screen filled
// from a bank reply with its guard button rebuilt (goal on the development
// machine: under 1 ms a fill).
#include "Classes/scene/sublayer/countrywar/CCountryTreasure.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

namespace {

const char* const kBank =
    "<VELMORA code=\"0\"><trea><attack><canattack>1</canattack><resttime>0</resttime>"
    "<restattacknum>3</restattacknum></attack><victory><country id=\"0\" attack=\"4\" defnese=\"1\"/>"
    "<country id=\"3\" attack=\"2\" defnese=\"5\"/><country id=\"4\" attack=\"9\" defnese=\"0\"/></victory>"
    "<award num=\"40\"/><awardhis coin=\"900\" merit=\"30\"/><country><count>48000</count><isguard>0</isguard>"
    "</country></trea></VELMORA>";

void BM_TreasuryInitContentRebuildsTheGuardButton(benchmark::State& state)
{
    // The bundle's tables and a hub holding the treasury.
    HubBenchSetUp setUp;
    setUp.fightResults = true;
    HubBench bench(state, setUp);
    if (!bench.ready())
        return;
    CCountryTreasure* treasury = bench.show(new CCountryTreasure());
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
