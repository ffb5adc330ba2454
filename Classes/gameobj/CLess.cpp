/*
 * Compares two cards key by key, the first difference deciding. Cards equal in every key give
 * false both ways, which the sorted insertion in CPlayerDataMgr::AddObj relies on. Both pointers
 * must be valid.
 */
#include "Classes/gameobj/CLess.h"

#include "Classes/gameobj/IGameCardBase.h"

bool CLess::operator()(IGameCardBase* a, IGameCardBase* b) const
{
    const bool aInUse = a->IsInUse();
    if (aInUse != b->IsInUse())
        return aInUse;
    const int aQuality = a->GetQuality();
    const int bQuality = b->GetQuality();
    if (aQuality != bQuality)
        return aQuality > bQuality;
    const int aReincarnation = a->GetReincarnationLevel();
    const int bReincarnation = b->GetReincarnationLevel();
    if (aReincarnation != bReincarnation)
        return aReincarnation > bReincarnation;
    const int aBook = a->GetBookID();
    const int bBook = b->GetBookID();
    if (aBook != bBook)
        return aBook < bBook;
    return a->GetDataID() < b->GetDataID();
}
