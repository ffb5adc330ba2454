// The hub's bulletin store: reading a reply of 1,000 bulletins (out of id
// order, so the store sorts them). The aim is under 5 ms.
#include "Classes/notice/CSystemADMgr.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the reply once, before timing starts, so the string building stays out of the measured
// time.
std::string thousandBulletins()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELMORA code=\"0\" servertime=\"1700000000\"><noticelist>";
    for (int i = 0; i < 1000; ++i) {
        // 7919 shares no factor with 1000, so i from 0 to 999 gives every id from 1 to 1000
        // exactly once, out of order: 1, 920, 839 and so on.
        const int id = (i * 7919) % 1000 + 1;
        text += "<notice><id>" + std::to_string(id) + "</id><type>" + std::to_string(i % 2 + 1) +
                "</type><begintime>1699990000</begintime><endtime>1700090000</endtime><content>Bulletin number " +
                std::to_string(id) + ": double silver in the tower this weekend</content></notice>";
    }
    return text + "</noticelist></VELMORA>";
}

void BM_ReadThousandBulletinReply(benchmark::State& state)
{
    const std::string reply = thousandBulletins();
    // One store serves all passes, so later passes read ids it has already been given; the check
    // after the loop expects 1,000, not a multiple.
    CSystemADMgr store;
    for (auto _ : state) {
        const bool read = store.ReadNoticeReply(reply.data(), reply.size());
        benchmark::DoNotOptimize(read);
    }
    if (store.GetNoticeCount() != 1000)
        state.SkipWithError("the reply did not read as 1,000 bulletins");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_ReadThousandBulletinReply)->Unit(benchmark::kMillisecond);

}  // namespace

