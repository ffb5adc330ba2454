// Reads arbitrary bytes as the rank tab's player and country replies, as the
// tab does. The countries come ranked: more wins first, among equal wins
// fewer losses, ranks from 1.
#include "Classes/scene/sublayer/countrywar/CWarRankInfoView.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    CWarRankInfoView::ReadRankReply(body, CWarRankInfoView::kPlayerRank);
    const CWarRankInfoView::RankReply reply = CWarRankInfoView::ReadRankReply(body, CWarRankInfoView::kCountryRank);
    for (size_t i = 0; i < reply.countries.size(); ++i) {
        const CountryRankData& country = reply.countries[i];
        if (country.rank != static_cast<int>(i) + 1)
            __builtin_trap();
        if (i > 0) {
            const CountryRankData& before = reply.countries[i - 1];
            if (before.wins < country.wins || (before.wins == country.wins && before.losses > country.losses))
                __builtin_trap();
        }
    }
    return 0;
}
