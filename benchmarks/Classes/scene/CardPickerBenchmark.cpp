// The card picker over 2,000 ninjas of mixed quality, strength and
// reincarnation on the sample bundle, 768 x 1024: its list scrolled from end
// to end and back 15 points a frame (engine time, nothing drawn, with the
// frame's autorelease drain; goals on the development machine: a mean under
// 0.3 ms and a worst frame under 3 ms), the material picker's list built
// over them (under 5 ms) and a ninja dialog loaded and filled from the byte
// cache (under 3 ms). "cells made" counts the card cells ever created: the
// rows in view and two more at most; "row file disk reads" the reads of the
// ninja row's file that the byte cache did not answer.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/CReincarnationMeterialListView.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "extensions/GXBReader/GXBICache.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>

namespace {

constexpr int kNinjas = 2000;

// The picker that notes every card cell it hands out.
class CountingPicker : public CGameObjListView {
public:
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override
    {
        gx::extension::GXTableViewCell* cell = CGameObjListView::tableCellAtIndex(table, idx);
        cells.insert(CardViewOf(cell));
        return cell;
    }
    std::set<CGameObjCardView*> cells;
};

// The bundle's tables and 2,000 ninjas; a hub for the header and the switch.
HubBenchSetUp PickerSetUp()
{
    HubBenchSetUp setUp;
    setUp.beforeHub = [](HubBench&) {
        const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        for (int i = 0; i < kNinjas; ++i) {
            CardNetData data;
            data.m_type = 1;
            data.m_dataid = ids[i % 12];
            data.m_guid = 10000 + i;
            data.m_level = 1 + i % 10;
            data.m_camp = 1 + i % 5;
            data.m_strengthLevel = i % 13;
            data.m_reincarnationLevel = i % 4;
            CPlayerDataMgr::s_instance->AddObjFromNetCardData(data);
        }
    };
    return setUp;
}

CUIMessger* Bag(int from)
{
    auto* bag = new CUIMessger();
    bag->AddData("from", from);
    bag->AddData("viewall", 1);
    bag->AddData("maxselected", 1);
    return bag;
}

void BM_PickerScroll15PointsAFrame(benchmark::State& state)
{
    HubBench bench(state, PickerSetUp());
    if (!bench.ready())
        return;
    CMainMenu* hub = bench.hub();
    const bool cachedBefore = GXBICache::Instance()->GetData(CGameObjCardView::FileOf(0)) != nullptr;
    auto* picker = new CountingPicker();
    CUIMessger* bag = Bag(E_GAMEGROUPVIEW);
    picker->SetInitMessager(bag);
    bag->release();
    picker->retain();
    hub->ChangeToSub(picker, E_GAMEOBJLISTVIEW);
    gx::GXPoolManager::sharedPoolManager()->pop();
    gx::extension::GXTableView* table = picker->GetTable();
    if (!table || picker->GetRowCount() != kNinjas) {
        state.SkipWithError("the picker did not list the ninjas");
        picker->release();
        return;
    }
    ScrollEndToEnd(state, table);
    const int rowsInView = static_cast<int>(table->getViewSize().height / picker->GetCellSize().height + 0.999f);
    state.counters["cells made"] = static_cast<double>(picker->cells.size());
    state.counters["rows in view"] = rowsInView;
    state.counters["row file disk reads"] =
        !cachedBefore && GXBICache::Instance()->GetData(CGameObjCardView::FileOf(0)) ? 1 : 0;
    picker->release();
}
BENCHMARK(BM_PickerScroll15PointsAFrame)->Unit(benchmark::kMicrosecond)->Iterations(4000);

void BM_MaterialPickerInitUI(benchmark::State& state)
{
    HubBench bench(state, PickerSetUp());
    if (!bench.ready())
        return;
    IGameCardBase* target = CPlayerDataMgr::s_instance->GetObjectByID(10000);
    for (auto _ : state) {
        state.PauseTiming();
        auto* picker = new CReincarnationMeterialListView();
        picker->SetNinjaId1(1);
        picker->SetNinjaId2(2);
        picker->SetParentSize(HubBench::kContent);
        CUIMessger* bag = Bag(E_REINCARNATIONVIEW);
        picker->SetInitMessager(bag);
        bag->release();
        // The layout alone: without a target the list is not built.
        picker->init();
        picker->SetSelectedCard(target);
        state.ResumeTiming();
        picker->InitUI();
        benchmark::DoNotOptimize(picker->GetCandidates().size());
        state.PauseTiming();
        picker->cleanup();
        picker->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MaterialPickerInitUI)->Unit(benchmark::kMillisecond);

void BM_NinjaDialogInitAndFill(benchmark::State& state)
{
    HubBench bench(state, PickerSetUp());
    if (!bench.ready())
        return;
    auto* ninja = dynamic_cast<CPlayerNinja*>(CPlayerDataMgr::s_instance->GetObjectByID(10000 + 7));
    for (auto _ : state) {
        auto* dialog = new CNinjaDetailView();
        dialog->init();
        dialog->SetNinja(ninja);
        state.PauseTiming();
        dialog->cleanup();
        dialog->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NinjaDialogInitAndFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
