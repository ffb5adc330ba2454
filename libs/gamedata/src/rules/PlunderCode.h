#ifndef LIBS_GAMEDATA_SRC_RULES_PLUNDERCODE_H
#define LIBS_GAMEDATA_SRC_RULES_PLUNDERCODE_H

// The Struct_Plunderinfo id for a target of level target seen by a player of
// level player: the difference when the target is higher, 1 for an equal
// level, 300 + the difference for a lower target.
unsigned PlunderChanceCode(int targetLevel, int playerLevel);

#endif
