/*
 * Keeps a battle-team slot as card ids and looks the cards up in the player model at each use, so
 * the slot holds no card pointers. Reading XML stores the ids and also moves the in-use marks from
 * the old cards to the new ones. The buffer pair carries the ids alone, so after InitFromBuffer
 * the marks are set by ClaimCards, which needs the player model to have its cards by then.
 */
#include "Classes/gameobj/CTeamCard.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"
#include "libs/io/src/ByteBuffer.h"

namespace {

// The id children of a "ninja" element in reading order, with their index.
const struct {
    // The index is the position in m_cardIds, which differs from the reading order: the ninja is
    // read first but stored at 8.
    const char* name;
    int index;
} kIdChildren[] = {
    {"ninjaid", e_team_ninja},         {"weaponid", e_team_weapon},
    {"armorid", e_team_armor},         {"decoratorid", e_team_accessory},
    {"markid", e_team_mark},           {"ninjintsu1seq", e_team_ninjutsu1},
    {"ninjintsu2seq", e_team_ninjutsu1 + 1}, {"ninjintsu3seq", e_team_ninjutsu1 + 2},
    {"ninjintsu4seq", e_team_ninjutsu1 + 3},
};

IGameCardBase* cardWithID(int32_t id)
{
    // Id 0 marks an empty position; without a player model every position reads as empty.
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    return player != nullptr && id != 0 ? player->GetObjectByID(id) : nullptr;
}

void readIdList(pugi::xml_node list, const char* entryName, std::vector<int32_t>& ids)
{
    // Clearing comes before the null test, so an element without the list empties the ids left
    // from the previous read.
    ids.clear();
    if (!list) {
        return;
    }
    for (pugi::xml_node entry = list.child(entryName); entry;
         entry = entry.next_sibling(entryName)) {
        ids.push_back(ChildInt(entry, "combinid"));
    }
}

}  // namespace

void CTeamCard::InitFromXml(pugi::xml_node ninja)
{
    if (!ninja) {
        return;
    }
    for (const auto& child : kIdChildren) {
        const int32_t id = ChildInt(ninja, child.name);
        // The old card can be reached only through the old id, so it is released before that id is
        // overwritten.
        if (IGameCardBase* old = cardWithID(m_cardIds[child.index])) {
            old->SetTeamPosition(-1);
            old->SetInUse(false);
        }
        // The id is kept even when no card matches it yet, so a later GetCard or ClaimCards can
        // still find the card.
        m_cardIds[child.index] = id;
        if (IGameCardBase* card = cardWithID(id)) {
            card->SetInUse(true);
            card->SetTeamPosition(child.index);
        }
    }
    m_attackLow = ChildInt(ninja, "attacklow");
    m_attackHigh = ChildInt(ninja, "attackhigh");
    m_defenseLow = ChildInt(ninja, "defenselow");
    m_defenseHigh = ChildInt(ninja, "defensehigh");
    m_chakraLow = ChildInt(ninja, "chakralow");
    m_chakraHigh = ChildInt(ninja, "chakrahigh");
    readIdList(ninja.child("combinlist"), "combin", m_combins);
    readIdList(ninja.child("readycombinlist"), "combin", m_readyCombins);
}

IGameCardBase* CTeamCard::GetCard(int index) const
{
    return index >= 0 && index < e_team_card_count ? cardWithID(m_cardIds[index]) : nullptr;
}

void CTeamCard::ClaimCards() const
{
    // Only sets marks: a card that is no longer in the slot is not released here.
    for (int index = 0; index < e_team_card_count; ++index) {
        if (IGameCardBase* card = cardWithID(m_cardIds[index])) {
            card->SetInUse(true);
            card->SetTeamPosition(index);
        }
    }
}

void CTeamCard::OutPutBuffer(ByteBuffer& buffer)
{
    // The array order is the stored format, so renumbering the card positions would make saved ids
    // load into the wrong places.
    for (int32_t id : m_cardIds) {
        buffer.write<int32_t>(id);
    }
}

void CTeamCard::InitFromBuffer(ByteBuffer& buffer)
{
    // The stat ranges and combination lists keep their earlier values, since the buffer does not
    // carry them.
    for (int32_t& id : m_cardIds) {
        id = buffer.read<int32_t>();
    }
}
