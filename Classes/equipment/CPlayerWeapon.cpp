/*
 * Passes the weapon kind on, so stat answers the attack getters.
 */
#include "Classes/equipment/CPlayerWeapon.h"

CPlayerWeapon::CPlayerWeapon()
    : CEquipmentCard(e_obj_weapon)
{
}
