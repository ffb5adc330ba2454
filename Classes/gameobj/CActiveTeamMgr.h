#ifndef CLASSES_GAMEOBJ_CACTIVETEAMMGR_H
#define CLASSES_GAMEOBJ_CACTIVETEAMMGR_H

#include "Classes/gameobj/ISerializable.h"

#include <vector>

class CTeamCard;
class IGameCardBase;
#include <pugixml.hpp>

// The battle team: a row of slots the team reply fills by "seq". The team
// owns its slots; cards know the slot index that holds them and whether
// they are in use.
class CActiveTeamMgr : public ISerializable {
public:
    // Far above any real team: a wild slot count cannot exhaust memory.
    static constexpr int kMaxSlots = 64;

    CActiveTeamMgr() = default;
    ~CActiveTeamMgr() override;
    CActiveTeamMgr(const CActiveTeamMgr&) = delete;
    CActiveTeamMgr& operator=(const CActiveTeamMgr&) = delete;

    // Each "ninja" child and every element after it goes to slot "seq" - 1.
    // Afterwards every card a slot holds is in use at its index, whatever
    // the order in which the reply moved it.
    void InitFromXML(pugi::xml_node ninjalist);
    // The slot at `index` reads the element; an index past the slots adds
    // empty slots up to it. One below 0 or from kMaxSlots on names no slot:
    // the element is left out, said in one line.
    void AddGameCardFromXML(pugi::xml_node ninja, int index);

    // Null for an index outside the slots.
    CTeamCard* GetTeamCardByIndex(int index) const;
    int GetMemberCount() const { return static_cast<int>(m_cards.size()); }
    const std::vector<CTeamCard*>& GetCards() const { return m_cards; }

    void IncTeamCard();
    // Exactly n new empty slots (none for n below 1, at most kMaxSlots); the
    // earlier slots are destroyed.
    void InitSize(int n);
    void AddGameCard(IGameCardBase*) {}

    // Set when a card in use changed its values; nothing sets it back.
    void SetNeedReload(bool needReload) { m_needReload = needReload; }
    bool GetNeedReload() const { return m_needReload; }

    // The slot count, then each slot's nine ids. Loading fills the existing
    // slots only and touches no card.
    void OutPutBuffer(ByteBuffer& buffer) override;
    void InitFromBuffer(ByteBuffer& buffer) override;

private:
    void clear();

    std::vector<CTeamCard*> m_cards;
    bool m_needReload = false;
};

#endif
