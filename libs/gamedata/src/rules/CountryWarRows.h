#ifndef LIBS_GAMEDATA_SRC_RULES_COUNTRYWARROWS_H
#define LIBS_GAMEDATA_SRC_RULES_COUNTRYWARROWS_H

#include <string>
#include <vector>

template <typename T> class CTableCache;
struct Struct_Countrywarhonor;
struct Struct_Warconfig;

// Merit packages are the Struct_Warconfig rows of this kind.
constexpr unsigned kMeritPackageKind = 2;

// The package of an office (index from 0): 1 for the first office, 2 for the
// next two, 3 for every later one.
constexpr int OfficePackageId(int officeIndex)
{
    return officeIndex <= 0 ? 1 : (officeIndex <= 2 ? 2 : 3);
}

// The id of the k-th (from 1) merit package: walks ids 1, 2, ... until the
// first missing id, counting the rows of the merit kind. 0 when the walk
// finds no k-th one.
int MeritPackageRowId(const CTableCache<Struct_Warconfig>& packages, int k);

// One honour title in the rank tab's form: the power it needs and its text.
struct HonorData {
    int value = 0;
    std::string title;
};

// The rows of ids 1 to the row count, their power texts read like atoi
// (leading digits, 0 when there are none, clamped to int), sorted by power.
std::vector<HonorData> BuildHonorList(const CTableCache<Struct_Countrywarhonor>& titles);
// The title of a player of that power: the entry before the first whose
// value is greater than the power, or the first entry when none is before
// it; null for an empty list.
const HonorData* HonorTitleFor(const std::vector<HonorData>& titles, int power);

#endif
