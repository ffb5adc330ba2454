/*
 * Looks up country-war packages by their order within a kind, and builds a list of honor titles
 * sorted by power for HonorTitleFor to search.
 */
#include "libs/gamedata/src/rules/CountryWarRows.h"

#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/records/Struct_Countrywarhonor.h"
#include "libs/gamedata/src/records/Struct_Warconfig.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// atoi without its undefined behaviour on values beyond int.
int powerValue(const std::string& text)
{
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would spoil the check
    // below.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long is as narrow as int, only ERANGE reveals the overflow.
    if (value > INT_MAX || (errno == ERANGE && value > 0)) {
        return INT_MAX;
    }
    if (value < INT_MIN || (errno == ERANGE && value < 0)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

int MeritPackageRowId(const CTableCache<Struct_Warconfig>& packages, int k)
{
    Struct_Warconfig row;
    int found = 0;
    for (int id = 1; packages.GetEntry(id, &row); ++id) {
        // found grows only on rows of the right kind, and a k below 1 never matches.
        if (row.m_kind == kMeritPackageKind && ++found == k) {
            return id;
        }
    }
    return 0;
}

std::vector<HonorData> BuildHonorList(const CTableCache<Struct_Countrywarhonor>& titles)
{
    std::vector<HonorData> list;
    const int rows = titles.GetNumRows();
    Struct_Countrywarhonor row;
    for (int id = 1; id <= rows; ++id) {
        titles.GetEntry(id, &row);
        list.push_back(HonorData{powerValue(row.m_min_power), row.m_title});
    }
    // Titles of equal power keep their id order.
    std::stable_sort(list.begin(), list.end(),
                     [](const HonorData& a, const HonorData& b) { return a.value < b.value; });
    return list;
}

const HonorData* HonorTitleFor(const std::vector<HonorData>& titles, int power)
{
    if (titles.empty()) {
        return nullptr;
    }
    // Finds the first title above the power and steps back one: with 0, 100 and 500, power 250
    // gives 100. A power below all gets the lowest title.
    auto above = std::upper_bound(titles.begin(), titles.end(), power,
                                  [](int value, const HonorData& entry) { return value < entry.value; });
    return above == titles.begin() ? &titles.front() : &*(above - 1);
}
