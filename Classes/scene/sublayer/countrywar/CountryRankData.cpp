/*
 * Turns the "country" elements of a ranking reply into rows that carry their final places. Each
 * element is read on its own first, and ranks are given only after sorting, since a place depends
 * on the other rows.
 */
#include "Classes/scene/sublayer/countrywar/CountryRankData.h"

#include "Classes/utils/ReplyValues.h"

#include <algorithm>

CountryRankData CountryRankData::FromXML(pugi::xml_node country, const std::string& noKing)
{
    CountryRankData data;
    data.country = ChildInt(country, "id");
    data.wins = ChildInt(country, "winnum");
    data.losses = ChildInt(country, "falinum");
    const char* king = ChildText(country, "king");
    data.king = king ? king : noKing;
    return data;
}

std::vector<CountryRankData> CountryRankData::RankedFromXML(pugi::xml_node list, const std::string& noKing)
{
    std::vector<CountryRankData> rows;
    for (pugi::xml_node country = list.child("country"); country; country = country.next_sibling("country"))
        rows.push_back(FromXML(country, noKing));
    // Full ties keep their reply order yet get different ranks: of 3-2, 3-1 and 3-1 (wins-losses),
    // the first comes last with rank 3.
    std::stable_sort(rows.begin(), rows.end(), [](const CountryRankData& a, const CountryRankData& b) {
        return a.wins != b.wins ? a.wins > b.wins : a.losses < b.losses;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].rank = static_cast<int>(i) + 1;
    return rows;
}
