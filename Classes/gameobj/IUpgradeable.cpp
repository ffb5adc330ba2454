/*
 * Supplies the defaults of growing objects: feeding one to another, level caps taken from the
 * growth tables, and ids from a counter shared by the whole process.
 */
#include "Classes/gameobj/IUpgradeable.h"

#include "Classes/gameobj/CardTables.h"
#include "libs/gamedata/src/records/Struct_Equipupgrade.h"
#include "libs/gamedata/src/records/Struct_Markupgrade.h"
#include "libs/gamedata/src/records/Struct_Ninjaupgrade.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuupgrade.h"

namespace {
int32_t s_lastGUID = 0;
}  // namespace

void IUpgradeable::EatObj(IUpgradeable* other)
{
    if (!other)
        return;
    // The exp is read while the other card is still in the lists; only then does it leave them.
    AddExp(other->ExpCost());
    other->EatByOther();
}

int IUpgradeable::GetStrengthLevel()
{
    return 0;
}

void IUpgradeable::SetStrengthLevel(int)
{
}

int IUpgradeable::GetReincarnationLevel()
{
    return 0;
}

void IUpgradeable::SetReincarnationLevel(int)
{
}

int IUpgradeable::GetMaxLevel()
{
    switch (GetObjType()) {
    case e_obj_ninja:
        return cardtables::RowCount<Struct_Ninjaupgrade>();
    case e_obj_weapon:
    case e_obj_armors:
    case e_obj_accessori:
        return cardtables::RowCount<Struct_Equipupgrade>();
    case e_obj_ninjutsu:
        return cardtables::RowCount<Struct_Ninjutsuupgrade>();
    case e_obj_marks:
        return cardtables::RowCount<Struct_Markupgrade>();
    default:
        return 50;
    }
}

void IUpgradeable::GenNewGUID()
{
    // Counting up first makes 1 the first id, so 0 stays the mark of a card without one.
    m_guid = ++s_lastGUID;
}
