// Cards made from the card reply, from card records and from the tables.
#include "Classes/gameobj/CPlayerDataMgr.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/gameobj/CTeamCard.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"

namespace {

// The card of a card reply's "type": 1 ninja, 2 weapon, 3 armour,
// 4 accessories, 5 mark, 6 ninjutsu.
IGameCardBase* cardOfReplyType(int type)
{
    switch (type) {
    case 1: return new CPlayerNinja();
    case 2: return new CPlayerWeapon();
    case 3: return new CPlayerArmor();
    case 4: return new CPlayerAccessories();
    case 5: return new CPlayerMark();
    case 6: return new CPlayerNinjutsu();
    default: return nullptr;
    }
}

// Equipment by the kind column of its row: 0 weapon, 1 armour,
// 2 accessories; a missing row reads 0.
IGameCardBase* equipmentOf(int dataId)
{
    Struct_Equipmentinfo row;
    cardtables::ReadRow(dataId, &row);
    switch (row.m_kind) {
    case 0: return new CPlayerWeapon();
    case 1: return new CPlayerArmor();
    case 2: return new CPlayerAccessories();
    default: return nullptr;
    }
}

// A card of a record's m_type: 1 ninja, 2 equipment, 3 mark, 4 ninjutsu.
IGameCardBase* cardOfRecordType(const CardNetData& data)
{
    switch (data.m_type) {
    case 1: return new CPlayerNinja();
    case 2: return equipmentOf(data.m_dataid);
    case 3: return new CPlayerMark();
    case 4: return new CPlayerNinjutsu();
    default: return nullptr;
    }
}

// A new card of that row with the next unique id.
template <typename Card, typename Row>
Card* fromRow(const Row& row)
{
    Card* card = new Card();
    card->InitWithData(row);
    card->GenNewGUID();
    return card;
}

// One card per existing row of ids first to last.
template <typename Card, typename Row>
void addRows(CPlayerDataMgr& player, int first, int last)
{
    for (int id = first; id <= last; ++id) {
        Row row;
        if (cardtables::ReadRow(id, &row)) {
            player.AddObj(fromRow<Card>(row));
        }
    }
}

}  // namespace

void CPlayerDataMgr::AddObjFromXML(pugi::xml_node card)
{
    if (!card) {
        return;
    }
    IGameCardBase* created = cardOfReplyType(ChildInt(card, "type"));
    if (created == nullptr) {
        return;
    }
    // Missing children read 0: no "level" keeps the row's level.
    CardNetData data;
    data.m_dataid = ChildInt(card, "id");
    data.m_exp = ChildInt(card, "exp");
    data.m_guid = ChildInt(card, "seq");
    data.m_level = ChildInt(card, "level");
    data.m_camp = ChildInt(card, "attri");
    data.m_strengthLevel = ChildInt(card, "starlevel");
    data.m_reincarnationLevel = ChildInt(card, "newlife");
    data.m_isused = ChildInt(card, "status") == 1;
    created->InitFromNetData(data);
    AddObj(created);
}

void CPlayerDataMgr::AddObjFromNetCardData(const CardNetData& data)
{
    // A fragment is no card; a record adds one card or fragment, whatever its count.
    if (data.m_type == 5) {
        if (CPlayerMarkFragmentsMgr* fragments = CPlayerMarkFragmentsMgr::s_instance) {
            fragments->AddFragment(data.m_dataid);
        }
        return;
    }
    if (IGameCardBase* created = cardOfRecordType(data)) {
        created->InitFromNetData(data);
        AddObj(created);
    }
}

void CPlayerDataMgr::InitDefaultData()
{
    Struct_Ninjainfo avatar;
    if (cardtables::ReadRow(m_profile.m_avatar, &avatar)) {
        CPlayerNinja* ninja = fromRow<CPlayerNinja>(avatar);
        AddObj(ninja);
        ninja->SetTeamPosition(e_team_ninja);
        m_activeTeam->AddGameCard(ninja);
    }
    addRows<CPlayerNinja, Struct_Ninjainfo>(*this, 1, 100);
    // Equipment id 31 is not used.
    addRows<CPlayerWeapon, Struct_Equipmentinfo>(*this, 1, 30);
    addRows<CPlayerArmor, Struct_Equipmentinfo>(*this, 32, 53);
    addRows<CPlayerAccessories, Struct_Equipmentinfo>(*this, 54, 70);
    addRows<CPlayerNinjutsu, Struct_Ninjutsuinfo>(*this, 1, 52);
    addRows<CPlayerMark, Struct_Markinfo>(*this, 1, 10);
}
