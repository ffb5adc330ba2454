#ifndef CLASSES_EQUIPMENT_CPLAYERARMOR_H
#define CLASSES_EQUIPMENT_CPLAYERARMOR_H

#include "Classes/equipment/CEquipmentCard.h"

// An armour card (kind 2): it gives defence.
class CPlayerArmor : public CEquipmentCard {
public:
    CPlayerArmor();
};

#endif
