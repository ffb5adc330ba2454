/*
 * Keeps the player's cards in one list per object type, placed by CLess, and finds them by unique
 * id, data id or position. Beside each list an index maps a unique id to the cards that carry it;
 * AddObj and unlist change list and index together, and lookups by unique id rest on that
 * agreement. Listed cards are owned and deleted with the manager, while removal merely unlists
 * them. Positions count from 0 in list order, so they can shift whenever a card is added or
 * removed.
 */
#include "Classes/gameobj/CPlayerDataMgr.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CLess.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/gameobj/CardTables.h"
#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/records/Struct_Ninjabookrank.h"
#include "libs/gamedata/src/rules/BookRows.h"

#include <algorithm>

namespace {

// Guards the arrays against type numbers from callers. The typed accessors do without it because
// their index is an ObjTypeOf constant.
bool validType(int type)
{
    return type >= 0 && type < e_obj_count;
}

// The list that holds the cards of class T.
template <typename T>
struct ObjTypeOf;
// The general template has no body, so using a class without a line here fails to compile. The
// constant must equal what that class returns from GetObjType, because the typed accessors cast
// cards of this list without checking.
template <> struct ObjTypeOf<CPlayerNinja> { static constexpr int value = e_obj_ninja; };
template <> struct ObjTypeOf<CPlayerWeapon> { static constexpr int value = e_obj_weapon; };
template <> struct ObjTypeOf<CPlayerArmor> { static constexpr int value = e_obj_armors; };
template <> struct ObjTypeOf<CPlayerAccessories> { static constexpr int value = e_obj_accessori; };
template <> struct ObjTypeOf<CPlayerNinjutsu> { static constexpr int value = e_obj_ninjutsu; };
template <> struct ObjTypeOf<CPlayerMark> { static constexpr int value = e_obj_marks; };

bool notInUse(IGameCardBase* card)
{
    return !card->IsInUse();
}

// The n-th card (from 0) of the list among those `counts` accepts.
template <typename Counts>
IGameCardBase* nthCard(const CPlayerDataMgr::CardList& list, int n, Counts counts)
{
    if (n < 0)
        return nullptr;
    for (IGameCardBase* card : list) {
        // n goes down only on accepted cards, as && skips the decrement for the others. With n = 1
        // and a list of one used and two free cards, notInUse passes over the used card, the first
        // free one lowers n to 0 and the second is returned.
        if (counts(card) && n-- == 0)
            return card;
    }
    return nullptr;
}

}  // namespace

CPlayerDataMgr::CPlayerDataMgr()
    : m_activeTeam(new CActiveTeamMgr())
{
    // Fixed here; without a writable folder there are no save files.
    const std::string folder = gx::GXFileUtils::sharedFileUtils()->getWritablePath();
    if (!folder.empty()) {
        // The names are joined without a separator, so the folder path has to end in one.
        m_cardsFile = folder + "mydata.dat";
        m_infoFile = folder + "mydata1.dat";
        m_teamFile = folder + "mydata2.dat";
        m_setFile = folder + "mydata.set";
    }
}

// Reaches just the cards still listed; one that was removed earlier is the caller's to delete.
CPlayerDataMgr::~CPlayerDataMgr()
{
    for (CardList& list : m_objLists) {
        for (IGameCardBase* card : list)
            delete card;
    }
    delete m_activeTeam;
}

// A null card or one of an invalid type is ignored and stays with the caller. upper_bound places a
// card behind its equals, which keeps insertion order among them. The unique id must be set before
// this call and stay the same while the card is listed, since unlist looks up the index entry by
// it. A card must be added once only, or the destructor would delete it twice.
void CPlayerDataMgr::AddObj(IGameCardBase* card)
{
    CardList* const list = card ? GetObjectList(card->GetObjType()) : nullptr;
    if (!list)
        return;
    list->insert(std::upper_bound(list->begin(), list->end(), card, CLess()), card);
    m_indexes[card->GetObjType()][card->GetGUID()].push_back(card);
}

// Takes one card out of both the list and the index, without deleting it. The pointer is read
// first because erase invalidates `at`. An id whose last card goes loses its entry too, so an
// entry that is found has at least one card.
void CPlayerDataMgr::unlist(int type, CardList::iterator at)
{
    IGameCardBase* const card = *at;
    m_objLists[type].erase(at);
    CardIndex& index = m_indexes[type];
    const auto entry = index.find(card->GetGUID());
    if (entry == index.end())
        return;
    std::vector<IGameCardBase*>& cards = entry->second;
    const auto indexed = std::find(cards.begin(), cards.end(), card);
    if (indexed != cards.end())
        cards.erase(indexed);
    if (cards.empty())
        index.erase(entry);
}

// Searches by address, so another card with the same id is not touched. The card must still be
// alive, as its type and id are read; delete it after this call, not before.
void CPlayerDataMgr::RemoveObj(IGameCardBase* card)
{
    CardList* const list = card ? GetObjectList(card->GetObjType()) : nullptr;
    if (!list)
        return;
    const auto found = std::find(list->begin(), list->end(), card);
    if (found != list->end())
        unlist(card->GetObjType(), found);
}

// Unlists one card, the one GetObjectByID would return; others with the same id stay. The pointer
// is not handed back, so a caller that wants to delete the card must fetch it first.
void CPlayerDataMgr::RemoveObjByID(int id, int type)
{
    IGameCardBase* const card = firstWithID(type, id);
    if (!card)
        return;
    CardList& list = m_objLists[type];
    // The type was checked in firstWithID, and an indexed card is also in the list, so the search
    // finds it and its result needs no test.
    unlist(type, std::find(list.begin(), list.end(), card));
}

// Can remove up to one card per type, because the same id may occur in several lists.
void CPlayerDataMgr::RemoveObjByID(int id)
{
    for (int type = 0; type < e_obj_count; ++type)
        RemoveObjByID(id, type);
}

// The index answers at once when one card has the id. With several, its vector is in order of
// insertion, so the list is scanned instead. If two unused cards with id 7 are added, first
// quality 2 and then quality 4, the list holds the quality 4 card first and that one is returned.
IGameCardBase* CPlayerDataMgr::firstWithID(int type, int id) const
{
    if (!validType(type))
        return nullptr;
    const auto entry = m_indexes[type].find(id);
    if (entry == m_indexes[type].end())
        return nullptr;
    const std::vector<IGameCardBase*>& cards = entry->second;
    if (cards.size() == 1)
        return cards.front();
    // One id several times: the first of them in list order.
    for (IGameCardBase* card : m_objLists[type]) {
        if (card->GetGUID() == id)
            return card;
    }
    return nullptr;
}

IGameCardBase* CPlayerDataMgr::GetObjectByID(int id, int type)
{
    return firstWithID(type, id);
}

// Types are tried in ascending order, so for an id found in several lists the lowest type number
// wins.
IGameCardBase* CPlayerDataMgr::GetObjectByID(int id)
{
    for (int type = 0; type < e_obj_count; ++type) {
        if (IGameCardBase* card = firstWithID(type, id))
            return card;
    }
    return nullptr;
}

CPlayerDataMgr::CardList* CPlayerDataMgr::GetObjectList(int type)
{
    return validType(type) ? &m_objLists[type] : nullptr;
}

int CPlayerDataMgr::GetObjCount(int type)
{
    const CardList* const list = GetObjectList(type);
    return list ? static_cast<int>(list->size()) : 0;
}

IGameCardBase* CPlayerDataMgr::GetObjectNotUesedByIndex(int n, int type)
{
    const CardList* const list = GetObjectList(type);
    return list ? nthCard(*list, n, notInUse) : nullptr;
}

// Counts positions as if the target were not in the list: for A, B, C and target B, n = 1 gives C.
// The list is chosen by the target's type, so a null target gives null.
IGameCardBase* CPlayerDataMgr::GetObjWithoutTarget(int n, IGameCardBase* target)
{
    const CardList* const list = target ? GetObjectList(target->GetObjType()) : nullptr;
    return list ? nthCard(*list, n, [target](IGameCardBase* card) { return card != target; }) : nullptr;
}

IGameCardBase* CPlayerDataMgr::GetObjWithoutTargetNotInUse(int n, IGameCardBase* target)
{
    const CardList* const list = target ? GetObjectList(target->GetObjType()) : nullptr;
    return list ? nthCard(*list, n, [target](IGameCardBase* card) { return card != target && notInUse(card); })
                : nullptr;
}

// The number of cards GetObjWithoutTargetNotInUse can return for this target: its n runs from 0 to
// this count minus 1.
int CPlayerDataMgr::GetWithoutTargetNotInUseCount(IGameCardBase* target)
{
    const CardList* const list = target ? GetObjectList(target->GetObjType()) : nullptr;
    if (!list)
        return 0;
    return static_cast<int>(std::count_if(list->begin(), list->end(),
                                          [target](IGameCardBase* card) { return card != target && notInUse(card); }));
}

IGameCardBase* CPlayerDataMgr::GetEquipWithoutTargetNotInUse(int, IGameCardBase*)
{
    return nullptr;
}

int CPlayerDataMgr::GetTargetCountByDataID(int dataId, int type)
{
    return countByDataID(dataId, type, false);
}

int CPlayerDataMgr::GetTargetNotInUseCountByDataID(int dataId, int type)
{
    return countByDataID(dataId, type, true);
}

int CPlayerDataMgr::countByDataID(int dataId, int type, bool notInUseOnly)
{
    const CardList* const list = GetObjectList(type);
    if (!list)
        return 0;
    // A collection-book row may join two ninja definitions into one.
    uint32_t first = static_cast<uint32_t>(dataId);
    // Both ids start out equal, so for other types, or without the book table, the test below
    // matches just the id asked for.
    uint32_t second = first;
    if (type == e_obj_ninja) {
        if (const CTableCache<Struct_Ninjabookrank>* book = cardtables::Table<Struct_Ninjabookrank>())
            FindNinjaPair(*book, first, &first, &second);
    }
    int count = 0;
    for (IGameCardBase* card : *list) {
        const uint32_t id = static_cast<uint32_t>(card->GetDataID());
        // If the pair is 10 and 25, cards of either id add to one total. A card is counted once
        // even when both ids are the same.
        if ((id == first || id == second) && (!notInUseOnly || notInUse(card)))
            ++count;
    }
    return count;
}

template <typename T>
T* CPlayerDataMgr::GetObjByID(int id)
{
    return static_cast<T*>(firstWithID(ObjTypeOf<T>::value, id));
}

// Scans the list, as there is no index by data id, and returns the first match in list order.
// Unlike countByDataID it does not look for a second ninja id from the collection book.
template <typename T>
T* CPlayerDataMgr::GetObjByDataID(int dataId)
{
    for (IGameCardBase* card : m_objLists[ObjTypeOf<T>::value]) {
        if (card->GetDataID() == dataId)
            return static_cast<T*>(card);
    }
    return nullptr;
}

template <typename T>
T* CPlayerDataMgr::GetObjByIndex(int n)
{
    const CardList& list = m_objLists[ObjTypeOf<T>::value];
    return n >= 0 && static_cast<size_t>(n) < list.size() ? static_cast<T*>(list[static_cast<size_t>(n)]) : nullptr;
}

template <typename T>
int CPlayerDataMgr::GetObjCount()
{
    return static_cast<int>(m_objLists[ObjTypeOf<T>::value].size());
}

// Gives the limit for GetNotUsedObjByIndex, which accepts n from 0 to this count minus 1 and
// returns null beyond it.
template <typename T>
int CPlayerDataMgr::GetObjNotUesedCount()
{
    const CardList& list = m_objLists[ObjTypeOf<T>::value];
    return static_cast<int>(std::count_if(list.begin(), list.end(), notInUse));
}

template <typename T>
T* CPlayerDataMgr::GetNotUsedObjByIndex(int n)
{
    return static_cast<T*>(nthCard(m_objLists[ObjTypeOf<T>::value], n, notInUse));
}

// The classes each accessor serves.
template CPlayerNinja* CPlayerDataMgr::GetObjByID<CPlayerNinja>(int);
// The accessor bodies are in this source file, so other sources can use them only for the classes
// instantiated here. A new card class needs an ObjTypeOf line and an entry in this list.
#define GX_CARD_LIST_ACCESSORS(T)                                   \
    template T* CPlayerDataMgr::GetObjByIndex<T>(int);              \
    template int CPlayerDataMgr::GetObjCount<T>();                  \
    template int CPlayerDataMgr::GetObjNotUesedCount<T>();          \
    template T* CPlayerDataMgr::GetNotUsedObjByIndex<T>(int);
GX_CARD_LIST_ACCESSORS(CPlayerNinja)
GX_CARD_LIST_ACCESSORS(CPlayerWeapon)
GX_CARD_LIST_ACCESSORS(CPlayerArmor)
GX_CARD_LIST_ACCESSORS(CPlayerAccessories)
GX_CARD_LIST_ACCESSORS(CPlayerNinjutsu)
GX_CARD_LIST_ACCESSORS(CPlayerMark)
#undef GX_CARD_LIST_ACCESSORS
template CPlayerNinja* CPlayerDataMgr::GetObjByDataID<CPlayerNinja>(int);
// GetObjByDataID is instantiated class by class, outside the macro, because marks have no such
// instantiation.
template CPlayerWeapon* CPlayerDataMgr::GetObjByDataID<CPlayerWeapon>(int);
template CPlayerArmor* CPlayerDataMgr::GetObjByDataID<CPlayerArmor>(int);
template CPlayerAccessories* CPlayerDataMgr::GetObjByDataID<CPlayerAccessories>(int);
template CPlayerNinjutsu* CPlayerDataMgr::GetObjByDataID<CPlayerNinjutsu>(int);
