#ifndef CLASSES_GAMEOBJ_CARDTABLES_H
#define CLASSES_GAMEOBJ_CARDTABLES_H

#include "libs/gamedata/src/DatabaseMgr.h"

#include <climits>
#include <cstdint>
#include <utility>

// The design tables as the cards read them: through the current table
// manager, a table without a manager reading as empty.
namespace cardtables {

template <typename T>
const CTableCache<T>* Table()
{
    DatabaseMgr* const tables = DatabaseMgr::s_instance;
    return tables ? tables->GetTable<T>() : nullptr;
}

// Copies row `id` into `out`; false, with `out` untouched, when it is missing.
template <typename T>
bool ReadRow(int id, T* out)
{
    const CTableCache<T>* const table = Table<T>();
    T row;
    if (!table || table->GetEntry(id, &row) == 0)
        return false;
    *out = std::move(row);
    return true;
}

template <typename T>
int RowCount()
{
    const CTableCache<T>* const table = Table<T>();
    return table ? table->GetNumRows() : 0;
}

// Table numbers are unsigned; the cards hand them out as int, the largest
// ones held at INT_MAX.
inline int ClampToInt(uint32_t value)
{
    return value > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

inline int ClampToInt(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Exp added without wrapping past the int limits.
inline int SaturatedAdd(int a, int b)
{
    return ClampToInt(static_cast<int64_t>(a) + b);
}

}  // namespace cardtables

#endif
