/*
 * Maps a VIP level to its badge frame by table: level 0 has vip_015, levels 1 to 12 run from
 * vip_003 to vip_014.
 */
#include "Classes/gameobj/VipBadge.h"

namespace {

const char* const kFrames[VipBadge::kMaxLevel + 1] = {"vip_015", "vip_003", "vip_004", "vip_005", "vip_006",
                                                      "vip_007", "vip_008", "vip_009", "vip_010", "vip_011",
                                                      "vip_012", "vip_013", "vip_014"};

}  // namespace

const char* VipBadge::FrameName(int level)
{
    return level >= 0 && level <= kMaxLevel ? kFrames[level] : nullptr;
}
