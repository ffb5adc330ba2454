#ifndef CLASSES_GAMEOBJ_IGAMECARDBASE_H
#define CLASSES_GAMEOBJ_IGAMECARDBASE_H

#include "Classes/gameobj/IGameObjBase.h"

#include <cstdint>

struct CardNetData;

// An owned card of any of the six kinds.
class IGameCardBase : public IGameObjBase {
public:
    bool IsInUse() override;
    // Fills the card from a reply (normally a new card).
    virtual void InitFromNetData(const CardNetData& data) = 0;
    // Stat ranges at the current level; 0 for the stats a kind does not give.
    virtual int GetAttackMin() = 0;
    virtual int GetAttackMax() = 0;
    virtual int GetDefenseMin() = 0;
    virtual int GetDefenseMax() = 0;
    virtual int GetChakraMin() = 0;
    virtual int GetChakraMax() = 0;
    // The definition row's id.
    virtual int GetDataID() = 0;
    // The collection-book id; 0 but for ninjas.
    virtual int GetBookID();
    virtual void SetInUse(bool inUse);

    // The team slot (0 to 8) that holds the card, -1 for none; the battle team keeps it.
    int32_t GetTeamPosition() const { return m_teamPosition; }
    void SetTeamPosition(int32_t position) { m_teamPosition = position; }
    // The card's attribute ("attri" of replies).
    int32_t GetCamp() const { return m_camp; }

    // Leaves the player's lists (RemoveObj); the object stays.
    void EatByOther() override;

protected:
    // Asks the battle team to reload, for a card in use whose values changed.
    void RequestTeamReload();

    int32_t m_teamPosition = -1;
    uint32_t m_inUse = 0;  // 0 or 1; a ninja's save record stores the word as read
    int32_t m_camp = 0;
};

#endif
