/*
 * Fixes the card's kind as accessory, takes the next-level ratio straight from levelRatio, and
 * names its border from its own quality.
 */
#include "Classes/equipment/CPlayerAccessories.h"

#include "Classes/gameobj/CardPictures.h"

CPlayerAccessories::CPlayerAccessories()
    : CEquipmentCard(e_obj_accessori)
{
}

float CPlayerAccessories::GetNextLevelRatio()
{
    return levelRatio();
}

std::string CPlayerAccessories::GetFrameIcon(int size)
{
    return GetFrameIcon(size, GetQuality());
}

std::string CPlayerAccessories::GetFrameIcon(int size, int quality)
{
    return cardpictures::ItemFrameName(size, quality);
}
