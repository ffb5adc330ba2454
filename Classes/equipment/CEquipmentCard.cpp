/*
 * Computes the stat pairs of an equipment card from its table row and level. Each getter names the
 * kind it belongs to, and stat compares that with the kind fixed at construction.
 */
#include "Classes/equipment/CEquipmentCard.h"

#include "libs/gamedata/src/TruncateToInt.h"

CEquipmentCard::CEquipmentCard(int objType)
    : CItemCard("equip/"),
      m_objType(objType)
{
}

int CEquipmentCard::GetObjType()
{
    return m_objType;
}

// With base 100, gain 5 and level 3 the result is 100 + 5 × 2 = 110. The sum is done in double, so
// it cannot wrap as 32-bit unsigned arithmetic would.
int CEquipmentCard::stat(int statType, uint32_t base, uint32_t gain)
{
    if (m_objType != statType)
        return 0;
    return TruncateToInt(static_cast<double>(base) + static_cast<double>(gain) * (GetLevel() - 1.0));
}

int CEquipmentCard::GetAttackMin()
{
    return stat(e_obj_weapon, row().m_attackmin, row().m_attackmingrow);
}

int CEquipmentCard::GetAttackMax()
{
    return stat(e_obj_weapon, row().m_attackmax, row().m_attackmaxgrow);
}

int CEquipmentCard::GetDefenseMin()
{
    return stat(e_obj_armors, row().m_defencemin, row().m_defencemingrow);
}

int CEquipmentCard::GetDefenseMax()
{
    return stat(e_obj_armors, row().m_defencemax, row().m_defencemaxgrow);
}

int CEquipmentCard::GetChakraMin()
{
    return stat(e_obj_accessori, row().m_chakramin, row().m_chakramingrow);
}

int CEquipmentCard::GetChakraMax()
{
    return stat(e_obj_accessori, row().m_chakramax, row().m_chakramaxgrow);
}

Struct_Equipmentinfo CEquipmentCard::GetData() const
{
    return row();
}
