// The war ticker on the sample bundle, 768 x 1024: a poll's reply of 50
// new messages merged into 50 held ones (trimmed to five first), sorted and
// the table reloaded (goal on the development machine: under 1 ms), and one
// frame of its scroll-in, the content moved by a frame's share of a row's
// 0.7 s with the cells it brings in (engine time, nothing drawn, with the
// frame's autorelease drain; goal: under 50 µs, the worst frame reported).
#include "Classes/network/QXReply.h"
#include "Classes/scene/sublayer/countrywar/CScollWarMsg.h"
#include "benchmarks/Classes/scene/HubBench.h"
#include "gx/cocoa/GXAutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>

namespace {

constexpr int kMessages = 50;
constexpr float kRow = 44;

// A reply of 50 messages from `first` on.
std::string MessageReply(int first)
{
    std::ostringstream xml;
    xml << "<VELMORA code=\"0\"><warmsglist>";
    for (int id = first; id < first + kMessages; ++id) {
        xml << "<warmsg><id>" << id << "</id><fromnick>Isotaka " << id << "</fromnick><tonick>Yurameki " << id
            << "</tonick><fromcountry>" << id % 5 << "</fromcountry><tocountry>" << (id + 2) % 5
            << "</tocountry><killnum>" << id % 9 + 1 << "</killnum></warmsg>";
    }
    xml << "</warmsglist></VELMORA>";
    return xml.str();
}

// The bundle's tables and a ticker of three rows, as the war tab holds it.
class TickerBench {
public:
    explicit TickerBench(benchmark::State& state) : m_bench(state, TickerSetUp())
    {
        if (!m_bench.ready())
            return;
        m_holder = new gx::GXNode();
        m_holder->setContentSize(gx::GXSize(720, 3 * kRow));
        m_cell = new gx::GXNode();
        m_cell->setContentSize(gx::GXSize(720, kRow));
        m_ticker = new CScollWarMsg();
        m_ticker->InitWithNode(m_holder, m_cell);
    }
    ~TickerBench()
    {
        if (m_ticker)
            m_ticker->release();
        if (m_holder) {
            m_holder->cleanup();
            m_holder->release();
        }
        if (m_cell)
            m_cell->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    CScollWarMsg* ticker() const { return m_ticker; }
    // Merges a reply body as a poll's reply does.
    void merge(const std::string& body)
    {
        pugi::xml_document document;
        m_ticker->AddMessageFromXML(QXReply::ParseRoot(document, body));
    }

private:
    static HubBenchSetUp TickerSetUp()
    {
        HubBenchSetUp setUp;
        setUp.hub = false;
        return setUp;
    }

    HubBench m_bench;
    gx::GXNode* m_holder = nullptr;
    gx::GXNode* m_cell = nullptr;
    CScollWarMsg* m_ticker = nullptr;
};

void BM_WarTicker50MessagesMergedSortedReloaded(benchmark::State& state)
{
    TickerBench bench(state);
    if (!bench.ticker())
        return;
    // Every reply brings 50 ids above those held, written outside the timing.
    int first = 1;
    bench.merge(MessageReply(first));
    for (auto _ : state) {
        state.PauseTiming();
        first += kMessages;
        const std::string reply = MessageReply(first);
        state.ResumeTiming();
        bench.merge(reply);
        gx::GXPoolManager::sharedPoolManager()->pop();
    }
    const size_t held = bench.ticker()->GetMessages().size();
    if (held != kMessages + CScollWarMsg::kKeptMessages && held != 2 * kMessages)
        state.SkipWithError("the ticker did not hold the reply");
}
BENCHMARK(BM_WarTicker50MessagesMergedSortedReloaded)->Unit(benchmark::kMicrosecond);

void BM_WarTickerScrollFrame(benchmark::State& state)
{
    TickerBench bench(state);
    if (!bench.ticker())
        return;
    bench.merge(MessageReply(1));
    gx::extension::GXTableView* table = bench.ticker()->GetTable();
    table->getContainer()->stopAllActions();
    gx::GXPoolManager* pools = gx::GXPoolManager::sharedPoolManager();
    pools->pop();
    // A row scrolls in over 0.7 s: 60 frames a second.
    const float step = kRow / (CScollWarMsg::kRowScrollTime * 60);
    const float start = -kMessages * kRow;
    float y = start;
    double worst = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        y += step;
        if (y >= 0)
            y = start;
        table->setContentOffset(gx::GXPoint(0, y));
        pools->pop();
        const auto spent = std::chrono::steady_clock::now() - begin;
        worst = std::max(worst, std::chrono::duration<double, std::micro>(spent).count());
    }
    // A new row's text is drawn in the frame that brings it in.
    state.counters["worst us"] = worst;
    if (table->getContainer()->getChildrenCount() == 0)
        state.SkipWithError("no rows were shown");
}
BENCHMARK(BM_WarTickerScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
