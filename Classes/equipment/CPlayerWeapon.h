#ifndef CLASSES_EQUIPMENT_CPLAYERWEAPON_H
#define CLASSES_EQUIPMENT_CPLAYERWEAPON_H

#include "Classes/equipment/CEquipmentCard.h"

// A weapon card (kind 1): it gives attack.
class CPlayerWeapon : public CEquipmentCard {
public:
    CPlayerWeapon();
};

#endif
