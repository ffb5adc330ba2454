#ifndef CLASSES_GAMEOBJ_CPLAYERDATAMGR_H
#define CLASSES_GAMEOBJ_CPLAYERDATAMGR_H

#include "Classes/gameobj/IUpgradeable.h"
#include "gx/support/Singleton.h"

#include <vector>

class CActiveTeamMgr;
class IGameCardBase;

// The player's profile; so far only the two currencies.
class CProfileData {
public:
    int m_gold = 100;     // "cash"
    int m_silver = 1000;  // "coin"
};

// The client-side model of the player: the profile, the owned cards in six
// lists (one per object kind, each in display order) and the battle team.
// The model owns the listed cards; RemoveObj and RemoveObjByID only unlist.
class CPlayerDataMgr : public Singleton<CPlayerDataMgr> {
public:
    using CardList = std::vector<IGameCardBase*>;

    CPlayerDataMgr();
    ~CPlayerDataMgr() override;

    CProfileData& GetPlayerInfoData() { return m_profile; }
    CActiveTeamMgr* GetActiveTeam() { return m_activeTeam; }

    // Inserts the card into the list of its kind after every card that does
    // not go after it (CLess): among equals the newest is last.
    void AddObj(IGameCardBase* card);
    void RemoveObj(IGameCardBase* card);
    // The first card of that kind with that unique id; in every list, at most
    // one per list, without a kind.
    void RemoveObjByID(int id, int type);
    void RemoveObjByID(int id);
    IGameCardBase* GetObjectByID(int id, int type);
    IGameCardBase* GetObjectByID(int id);
    // The list itself; null for a kind outside 0 to 5.
    CardList* GetObjectList(int type);
    int GetObjCount(int type);
    // The n-th card (from 0) of that kind among those not in use.
    IGameCardBase* GetObjectNotUesedByIndex(int n, int type);
    // The n-th card of the target's kind, the target skipped.
    IGameCardBase* GetObjWithoutTarget(int n, IGameCardBase* target);
    // The same among the cards not in use.
    IGameCardBase* GetObjWithoutTargetNotInUse(int n, IGameCardBase* target);
    int GetWithoutTargetNotInUseCount(IGameCardBase* target);
    IGameCardBase* GetEquipWithoutTargetNotInUse(int n, IGameCardBase* target);
    // Cards of that kind with that data id; for ninjas both ninjas of a
    // collection-book pair count.
    int GetTargetCountByDataID(int dataId, int type);
    int GetTargetNotInUseCountByDataID(int dataId, int type);

    // The lists of one card class (defined for the classes that use them).
    template <typename T>
    T* GetObjByID(int id);
    template <typename T>
    T* GetObjByDataID(int dataId);
    // Null when n is negative or not below the count.
    template <typename T>
    T* GetObjByIndex(int n);
    template <typename T>
    int GetObjCount();
    template <typename T>
    int GetObjNotUesedCount();
    template <typename T>
    T* GetNotUsedObjByIndex(int n);

private:
    int countByDataID(int dataId, int type, bool notInUseOnly);

    CardList m_objLists[e_obj_count];
    CActiveTeamMgr* m_activeTeam;
    CProfileData m_profile;
};

#endif
