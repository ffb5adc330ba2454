#ifndef CLASSES_EQUIPMENT_CPLAYERACCESSORIES_H
#define CLASSES_EQUIPMENT_CPLAYERACCESSORIES_H

#include "Classes/equipment/CEquipmentCard.h"

// An accessory card (kind 3): it gives chakra.
class CPlayerAccessories : public CEquipmentCard {
public:
    CPlayerAccessories();

    // No shortcut at the maximum level: exp against the level's need.
    float GetNextLevelRatio() override;
    using CEquipmentCard::GetNextLevelRatio;
    std::string GetFrameIcon(int size) override;

    // The border name of a size class and a quality; the item frames use it.
    static std::string GetFrameIcon(int size, int quality);
};

#endif
