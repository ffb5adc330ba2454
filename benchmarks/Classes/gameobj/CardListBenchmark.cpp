// The player's card lists at a large collection: 5,000 cards of all kinds
// (mixed quality, reincarnation, book ids, in-use flags and data ids)
// inserted, looked up by unique id, walked by index while skipping cards in
// use, counted by data id with the ninjas' book pairs, and an icon asked for
// on a loaded sheet. Goals: building under 3 ms, a lookup by id under 20 us
// at worst, an indexed pass over the largest list under 50 ms, an icon call
// under 2 us.
#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTextureCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCards = 5000;

// The i-th card: 40 % ninjas, 20 % weapons, 10 % of each other kind.
IGameCardBase* makeCard(int i)
{
    const uint32_t quality = 1 + static_cast<uint32_t>(i * 7) % 5;
    const bool used = i % 9 == 0;
    IGameCardBase* card = nullptr;
    const int kind = i % 10;
    if (kind < 4) {
        Struct_Ninjainfo row;
        const int place = 1 + i % 50;
        // Either ninja of book place `place`, or one outside the book.
        row.m_id = static_cast<uint32_t>(i % 3 == 0 ? place : i % 3 == 1 ? std::stoi("10" + std::to_string(place))
                                                                          : 2000 + i % 40);
        row.m_quality = quality;
        row.m_bookid = static_cast<uint32_t>(i * 13) % 60;
        CPlayerNinja* ninja = new CPlayerNinja();
        ninja->InitWithData(row);
        ninja->SetReincarnationLevel(i % 4);
        card = ninja;
    } else if (kind < 8) {
        Struct_Equipmentinfo row;
        row.m_id = static_cast<uint32_t>(1000 + i % 70);
        row.m_quality = quality;
        CEquipmentCard* equipment = nullptr;
        if (kind < 6)
            equipment = new CPlayerWeapon();
        else if (kind == 6)
            equipment = new CPlayerArmor();
        else
            equipment = new CPlayerAccessories();
        equipment->InitWithData(row);
        card = equipment;
    } else if (kind == 8) {
        Struct_Ninjutsuinfo row;
        row.m_id = static_cast<uint32_t>(3000 + i % 30);
        row.m_quality = quality;
        CPlayerNinjutsu* ninjutsu = new CPlayerNinjutsu();
        ninjutsu->InitWithData(row);
        card = ninjutsu;
    } else {
        Struct_Markinfo row;
        row.m_id = static_cast<uint32_t>(5000 + i % 20);
        row.m_quality = quality;
        CPlayerMark* mark = new CPlayerMark();
        mark->InitWithData(row);
        card = mark;
    }
    card->SetGUID(i + 1);
    card->SetInUse(used);
    return card;
}

std::vector<IGameCardBase*> makeCards()
{
    std::vector<IGameCardBase*> cards;
    for (int i = 0; i < kCards; ++i)
        cards.push_back(makeCard(i));
    return cards;
}

std::unique_ptr<CPlayerDataMgr> makeModel()
{
    auto model = std::make_unique<CPlayerDataMgr>();
    for (IGameCardBase* card : makeCards())
        model->AddObj(card);
    return model;
}

// The table manager on the bundle's pack of book pairs.
std::unique_ptr<DatabaseMgr> openTables()
{
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BENCH_DATA);
    auto tables = std::make_unique<DatabaseMgr>();
    tables->LoadClientTables(0);
    return tables;
}

void BM_AddObjFiveThousandCards(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<CPlayerDataMgr>();
        const std::vector<IGameCardBase*> cards = makeCards();
        state.ResumeTiming();
        for (IGameCardBase* card : cards)
            model->AddObj(card);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddObjFiveThousandCards)->Unit(benchmark::kMillisecond);

// Every unique id once per iteration; the time per lookup is the rate.
void BM_GetObjectByIDEveryId(benchmark::State& state)
{
    auto model = makeModel();
    for (auto _ : state) {
        for (int id = 1; id <= kCards; ++id)
            benchmark::DoNotOptimize(model->GetObjectByID(id));
    }
    state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_GetObjectByIDEveryId)->Unit(benchmark::kMillisecond);

// The worst lookup: an id no card has walks all six lists.
void BM_GetObjectByIDMissing(benchmark::State& state)
{
    auto model = makeModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(model->GetObjectByID(kCards + 1));
}
BENCHMARK(BM_GetObjectByIDMissing)->Unit(benchmark::kMicrosecond);

// One full indexed pass over the ninjas, the largest list.
void BM_GetNotUsedObjByIndexPass(benchmark::State& state)
{
    auto model = makeModel();
    const int count = model->GetObjCount<CPlayerNinja>();
    for (auto _ : state) {
        for (int n = 0; n <= count; ++n)
            benchmark::DoNotOptimize(model->GetNotUsedObjByIndex<CPlayerNinja>(n));
    }
    state.counters["cards"] = count;
}
BENCHMARK(BM_GetNotUsedObjByIndexPass)->Unit(benchmark::kMillisecond);

void BM_GetObjWithoutTargetNotInUsePass(benchmark::State& state)
{
    auto model = makeModel();
    IGameCardBase* const target = model->GetObjByIndex<CPlayerNinja>(0);
    const int count = model->GetObjCount<CPlayerNinja>();
    for (auto _ : state) {
        for (int n = 0; n <= count; ++n)
            benchmark::DoNotOptimize(model->GetObjWithoutTargetNotInUse(n, target));
    }
    state.counters["cards"] = count;
}
BENCHMARK(BM_GetObjWithoutTargetNotInUsePass)->Unit(benchmark::kMillisecond);

// A ninja counted with its book pair, the book read from the table.
void BM_NinjaTargetCountByDataID(benchmark::State& state)
{
    auto tables = openTables();
    DatabaseMgr::s_instance = tables.get();
    auto model = makeModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(model->GetTargetCountByDataID(25, e_obj_ninja));
    DatabaseMgr::s_instance = nullptr;
}
BENCHMARK(BM_NinjaTargetCountByDataID)->Unit(benchmark::kMicrosecond);

void BM_GetEquipIconOnALoadedSheet(benchmark::State& state)
{
    std::string error;
    if (!gxtest::makeGLCurrent(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    gx::gxGLInvalidateStateCache();
    gx::GXDirector::sharedDirector();
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BENCH_DATA);
    UserPlistCache sheets;
    UserPlistCache::s_instance = &sheets;
    if (!CGameObjElement::GetEquipIcon(0, "sword")) {
        state.SkipWithError("the icon sheet did not load");
    } else {
        const std::string icon = "sword";
        for (auto _ : state)
            benchmark::DoNotOptimize(CGameObjElement::GetEquipIcon(0, icon));
    }
    UserPlistCache::s_instance = nullptr;
    gx::GXSpriteFrameCache::purgeSharedSpriteFrameCache();
    gx::GXTextureCache::purgeSharedTextureCache();
}
BENCHMARK(BM_GetEquipIconOnALoadedSheet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
