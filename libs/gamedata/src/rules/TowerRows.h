#ifndef LIBS_GAMEDATA_SRC_RULES_TOWERROWS_H
#define LIBS_GAMEDATA_SRC_RULES_TOWERROWS_H

// Seven floors to a tower, floor 7 the boss floor.
constexpr int kTowerFloors = 7;

// The Struct_Towerfloor id of floor f (1 to 7) of tower t (from 1).
constexpr int TowerFloorRowId(int tower, int floor)
{
    return kTowerFloors * (tower - 1) + floor;
}

#endif
