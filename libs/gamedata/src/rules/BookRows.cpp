/*
 * Searches the collection book and the combination table for one ninja by walking their rows in
 * order.
 */
#include "libs/gamedata/src/rules/BookRows.h"

#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/records/Struct_Ninjabookrank.h"
#include "libs/gamedata/src/records/Struct_Ninjamatch.h"

bool FindNinjaPair(const CTableCache<Struct_Ninjabookrank>& book, uint32_t dataId, uint32_t* first,
                   uint32_t* second)
{
    const int rows = book.GetNumRows();
    Struct_Ninjabookrank row;
    for (int id = 1; id <= rows; ++id) {
        // Ids above the row count are not tried, and a missing id is skipped without ending the
        // search.
        if (book.GetEntry(id, &row) && (row.m_ninjaid == dataId || row.m_pairid == dataId)) {
            *first = row.m_ninjaid;
            *second = row.m_pairid;
            return true;
        }
    }
    return false;
}

void CollectNinjaCombinations(const CTableCache<Struct_Ninjamatch>& combinations, uint32_t dataId,
                              std::vector<Struct_Ninjamatch>& out)
{
    const int rows = combinations.GetNumRows();
    Struct_Ninjamatch row;
    // Entries already in out count towards the limit: with three present, at most two are added.
    // Serial numbers start at 0, unlike ids.
    for (int n = 0; n < rows && out.size() < kMaxNinjaCombinations; ++n) {
        if (combinations.GetEntryBySN(n, &row) && row.m_ninjaid == dataId) {
            out.push_back(row);
        }
    }
}
