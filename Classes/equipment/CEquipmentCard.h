#ifndef CLASSES_EQUIPMENT_CEQUIPMENTCARD_H
#define CLASSES_EQUIPMENT_CEQUIPMENTCARD_H

#include "Classes/gameobj/CItemCard.h"
#include "libs/gamedata/src/records/Struct_Equipmentinfo.h"
#include "libs/gamedata/src/records/Struct_Equipupgrade.h"

extern template class CItemCard<Struct_Equipmentinfo, Struct_Equipupgrade>;

// What weapons, armour and accessories share: a Struct_Equipmentinfo row
// grown along Struct_Equipupgrade, pictures from "equip/". Each kind gives
// one stat pair: the level-1 columns plus the per-level gain times
// (level - 1); the other stats are 0.
class CEquipmentCard : public CItemCard<Struct_Equipmentinfo, Struct_Equipupgrade> {
public:
    int GetObjType() override;
    int GetAttackMin() override;
    int GetAttackMax() override;
    int GetDefenseMin() override;
    int GetDefenseMax() override;
    int GetChakraMin() override;
    int GetChakraMax() override;
    // A copy of the card's row, for every equipment kind.
    Struct_Equipmentinfo GetData() const;

protected:
    explicit CEquipmentCard(int objType);

private:
    int stat(int statType, uint32_t base, uint32_t gain);

    const int m_objType;
};

#endif
