#include "Classes/equipment/CPlayerWeapon.h"

CPlayerWeapon::CPlayerWeapon()
    : CEquipmentCard(e_obj_weapon)
{
}

Struct_Equipmentinfo CPlayerWeapon::GetData() const
{
    return row();
}
