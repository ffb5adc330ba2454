#ifndef LIBS_GAMEDATA_SRC_RULES_BOOKROWS_H
#define LIBS_GAMEDATA_SRC_RULES_BOOKROWS_H

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T> class CTableCache;
struct Struct_Ninjabookrank;
struct Struct_Ninjamatch;

// The two ninja definitions that count as the ninja `dataId`: those of the
// first Struct_Ninjabookrank row in id order that names it in either
// column. False, with the outputs untouched, when no row does.
bool FindNinjaPair(const CTableCache<Struct_Ninjabookrank>& book, uint32_t dataId, uint32_t* first,
                   uint32_t* second);

// A ninja lists at most this many combinations.
constexpr size_t kMaxNinjaCombinations = 5;

// Appends the combinations of the ninja `dataId` to `out`: the
// Struct_Ninjamatch rows in ascending id order whose owner is that ninja,
// stopping once `out` holds five.
void CollectNinjaCombinations(const CTableCache<Struct_Ninjamatch>& combinations, uint32_t dataId,
                              std::vector<Struct_Ninjamatch>& out);

#endif
