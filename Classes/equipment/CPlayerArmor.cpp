/*
 * Passes the armour kind on, so stat answers the defence getters.
 */
#include "Classes/equipment/CPlayerArmor.h"

CPlayerArmor::CPlayerArmor()
    : CEquipmentCard(e_obj_armors)
{
}
