// The battle-team screen and the backpack on the sample bundle at 768 x 1024
// headless, with 2,000 cards of each kind. Every backpack tab scrolled from
// end to end 15 points a frame, engine time only (nothing is drawn) with the
// frame's autorelease drain: goals a mean under 0.3 ms and a worst frame
// under 3 ms ("mean ms", "worst ms"); "rows made" counts the row objects
// the list ever created. A tab switch and ReFreshData at 2,000 rows: under
// 3 ms each. An eight-slot team list applied and the team list reloaded:
// under 2 ms.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/sublayer/CMyBackpackCardView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

namespace {

constexpr int kCardsPerKind = 2000;
constexpr int kTeamSlots = 8;

// 2,000 cards of each reply type, over data ids the sample tables hold.
std::string cardReply()
{
    const int dataIds[6][3] = {{1, 4, 12}, {1, 4, 1}, {2, 5, 2}, {3, 6, 3}, {1, 9, 12}, {1, 3, 5}};
    std::string xml = "<VELMORA code=\"0\">";
    for (int i = 0; i < kCardsPerKind * 6; ++i) {
        const int type = i % 6 + 1;
        xml += "<card><type>" + std::to_string(type) + "</type><id>" + std::to_string(dataIds[type - 1][i % 3]) +
               "</id><exp>0</exp><seq>" + std::to_string(i + 1) + "</seq><level>" + std::to_string(i % 30 + 1) +
               "</level><attri>" + std::to_string(i % 5 + 1) + "</attri><starlevel>" + std::to_string(i % 11) +
               "</starlevel><newlife>" + std::to_string(i % 4) + "</newlife><status>" + (i % 40 == 0 ? "1" : "0") +
               "</status></card>";
    }
    return xml + "</VELMORA>";
}

// Eight slots, each a ninja of the reply with its gear.
std::string teamReply()
{
    std::string xml = "<VELMORA code=\"0\"><ninjalist>";
    for (int s = 0; s < kTeamSlots; ++s) {
        const int base = s * 6 * 7 + 1;
        xml += "<ninja><seq>" + std::to_string(s + 1) + "</seq><ninjaid>" + std::to_string(base) + "</ninjaid><weaponid>" +
               std::to_string(base + 1) + "</weaponid><armorid>" + std::to_string(base + 2) + "</armorid><decoratorid>" +
               std::to_string(base + 3) + "</decoratorid><markid>" + std::to_string(base + 4) +
               "</markid><ninjintsu1seq>" + std::to_string(base + 5) +
               "</ninjintsu1seq><attacklow>400</attacklow><attackhigh>500</attackhigh><combinlist><combin><combinid>1"
               "</combinid></combin></combinlist><readycombinlist><combin><combinid>2</combinid></combin>"
               "</readycombinlist></ninja>";
    }
    return xml + "</ninjalist></VELMORA>";
}

// The bundle, its tables, a hub and a player holding the cards.
class CardScreensBench : public HubBench {
public:
    explicit CardScreensBench(benchmark::State& state) : HubBench(state, CardsSetUp()) {}
    // A screen built at the hub's content size, on the hub.
    template <typename T>
    T* build(T* screen)
    {
        screen->SetParentSize(kContent);
        screen->SetMainMenu(hub());
        screen->init();
        hub()->addChild(screen);
        screen->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
        return screen;
    }

private:
    static HubBenchSetUp CardsSetUp()
    {
        HubBenchSetUp setUp;
        setUp.designView = true;
        setUp.beforeHub = [](HubBench&) {
            CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
            player->GetPlayerInfoData()->m_level = 5;
            player->GetPlayerInfoData()->m_maxmembersize = kTeamSlots;
            player->GetActiveTeam()->InitSize(kTeamSlots);
            pugi::xml_document cards;
            const pugi::xml_node root = QXReply::ParseRoot(cards, cardReply());
            for (pugi::xml_node card = root.child("card"); card; card = card.next_sibling("card"))
                player->AddObjFromXML(card);
        };
        return setUp;
    }
};

// Every row object in the list's cells, shown or waiting for reuse.
void countRows(CMyBackpackView* screen, std::set<CMyBackpackCardView*>& rows)
{
    gx::extension::GXTableView* list = screen->GetTable();
    for (unsigned int i = 0; i < static_cast<unsigned int>(screen->GetRowCount()); ++i) {
        gx::extension::GXTableViewCell* cell = list->cellAtIndex(i);
        if (auto* row = cell ? dynamic_cast<CMyBackpackCardView*>(cell->getChildByTag(CMyBackpackView::kRowTag)) : nullptr)
            rows.insert(row);
    }
}

void BM_BackpackScroll15PointsAFrame(benchmark::State& state)
{
    CardScreensBench bench(state);
    if (!bench.ready())
        return;
    auto* backpack = new CMyBackpackView();
    backpack->SetViewType(static_cast<int>(state.range(0)));
    bench.build(backpack);
    gx::extension::GXTableView* list = backpack->GetTable();
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    std::set<CMyBackpackCardView*> rows;
    const float top = list->minContainerOffset().y;
    float y = top;
    float direction = 1;
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        y += direction * 15;
        if (y >= 0 || y <= top) {
            y = y >= 0 ? 0 : top;
            direction = -direction;
        }
        const auto start = std::chrono::steady_clock::now();
        list->setContentOffset(gx::GXPoint(0, y));
        pools->pop();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        worst = std::max(worst, ms);
        state.PauseTiming();
        countRows(backpack, rows);
        state.ResumeTiming();
    }
    state.counters["mean ms"] = total / static_cast<double>(state.iterations());
    state.counters["worst ms"] = worst;
    state.counters["rows made"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_BackpackScroll15PointsAFrame)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_BackpackTabSwitch(benchmark::State& state)
{
    CardScreensBench bench(state);
    if (!bench.ready())
        return;
    CMyBackpackView* backpack = bench.build(new CMyBackpackView());
    int kind = 0;
    for (auto _ : state) {
        kind = (kind + 1) % CMyBackpackView::kKinds;
        backpack->onBtnClick(backpack->GetTab(kind), 0);
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    state.counters["rows"] = backpack->GetRowCount();
}
BENCHMARK(BM_BackpackTabSwitch)->Unit(benchmark::kMicrosecond);

void BM_BackpackReFreshData(benchmark::State& state)
{
    CardScreensBench bench(state);
    if (!bench.ready())
        return;
    CMyBackpackView* backpack = bench.build(new CMyBackpackView());
    backpack->GetTable()->setContentOffset(gx::GXPoint(0, backpack->GetTable()->minContainerOffset().y / 2));
    for (auto _ : state) {
        backpack->ReFreshData();
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    state.counters["rows"] = backpack->GetRowCount();
}
BENCHMARK(BM_BackpackReFreshData)->Unit(benchmark::kMicrosecond);

void BM_TeamListAppliedAndReloaded(benchmark::State& state)
{
    CardScreensBench bench(state);
    if (!bench.ready())
        return;
    CMyGroupView* team = bench.build(new CMyGroupView());
    pugi::xml_document reply;
    const pugi::xml_node root = QXReply::ParseRoot(reply, teamReply());
    CActiveTeamMgr* slots = CPlayerDataMgr::s_instance->GetActiveTeam();
    for (auto _ : state) {
        slots->InitFromXML(root.child("ninjalist"));
        const gx::GXPoint offset = team->GetTable()->getContentOffset();
        team->GetTable()->reloadData();
        team->GetTable()->setContentOffset(offset, false);
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    state.counters["rows"] = team->GetMemberCount() + 1;
}
BENCHMARK(BM_TeamListAppliedAndReloaded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
