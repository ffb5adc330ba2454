#ifndef CLASSES_GAMEOBJ_CARDGROWTH_H
#define CLASSES_GAMEOBJ_CARDGROWTH_H

#include "Classes/gameobj/CardTables.h"

#include <algorithm>
#include <cstdint>

// The growth of equipment, ninjutsu and marks along their growth table G
// (row id = level; column 1 the exp to the next level, column 2 the exp the
// card gives when eaten, column 3 the silver its feeding costs). A missing
// row reads as all 0, so its level is passed at once.
namespace cardgrowth {

// Rows below level 0 never exist, and cost nothing: a walk that would pass
// them one by one (from a negative level out of a file or a reply) starts
// at level 0 instead.
inline int FirstWalkedLevel(int level, bool missingRowsPay)
{
    return level < 0 && missingRowsPay ? 0 : level;
}

// exp ÷ need, at most 1, never below 0; 1 when nothing is needed.
inline float Ratio(double exp, double need)
{
    if (!(need > 0.0))
        return 1.0f;
    return static_cast<float>(std::clamp(exp / need, 0.0, 1.0));
}

template <typename G>
G Row(int level)
{
    G row;
    cardtables::ReadRow(level, &row);
    return row;
}

template <typename G>
int ExpCost(int level)
{
    return cardtables::ClampToInt(Row<G>(level).m_eatexp);
}

template <typename G>
int NeedSilver(int level)
{
    return cardtables::ClampToInt(Row<G>(level).m_needsilver);
}

template <typename G>
int NextLevelExp(int level)
{
    G row;
    return cardtables::ReadRow(level, &row) ? cardtables::ClampToInt(row.m_needexp) : -1;
}

// Adds the exp and pays levels in order until a level cannot be paid or the
// last row's level is reached. True when a level was gained.
template <typename G>
bool AddExp(int& level, int& exp, int gained)
{
    exp = cardtables::SaturatedAdd(exp, gained);
    const int rows = cardtables::RowCount<G>();
    const int start = level;
    level = FirstWalkedLevel(level, exp >= 0);
    while (level < rows) {
        const G row = Row<G>(level);
        if (exp < static_cast<int64_t>(row.m_needexp))
            break;
        exp = static_cast<int>(exp - static_cast<int64_t>(row.m_needexp));
        ++level;
    }
    return level != start;
}

// The level adding `gained` would give: each row from the level on that the
// remaining exp pays raises it, an unpaid row is passed over.
template <typename G>
int PredictLevel(int level, int exp, int gained)
{
    const int rows = cardtables::RowCount<G>();
    int64_t remaining = static_cast<int64_t>(exp) + gained;
    int result = FirstWalkedLevel(level, remaining >= 0);
    for (int n = result; n < rows; ++n) {
        const G row = Row<G>(n);
        if (remaining >= static_cast<int64_t>(row.m_needexp)) {
            result = n + 1;
            remaining -= row.m_needexp;
        }
    }
    return result;
}

// Progress within the current level.
template <typename G>
float LevelRatio(int level, int exp)
{
    G row;
    if (!cardtables::ReadRow(level, &row))
        return 1.0f;
    return Ratio(exp, row.m_needexp);
}

// The progress adding `gained` would give, measured against the level
// reached (at most the one before the last); `empty` when nothing is left.
template <typename G>
float PredictRatio(int level, int exp, int gained, float empty)
{
    const int rows = cardtables::RowCount<G>();
    int64_t remaining = static_cast<int64_t>(exp) + gained;
    level = FirstWalkedLevel(level, remaining >= 0);
    G row = Row<G>(level);
    for (int64_t n = static_cast<int64_t>(level) + 1; n < rows && remaining >= static_cast<int64_t>(row.m_needexp);
         ++n) {
        remaining -= row.m_needexp;
        row = Row<G>(static_cast<int>(n));
    }
    if (remaining == 0)
        return empty;
    return Ratio(static_cast<double>(remaining), row.m_needexp);
}

}  // namespace cardgrowth

#endif
