#ifndef LIBS_GAMEDATA_SRC_RULES_STRENGTHROWS_H
#define LIBS_GAMEDATA_SRC_RULES_STRENGTHROWS_H

struct Struct_Ninjastrength;

// Struct_Ninjastrength holds two rows per step: ids 1 to the maximum for the
// small star stone, the next ones for the large star stone.
enum class StarStone { kSmall, kLarge };

// The highest strength level: half the row count, rounded down.
int StrengthMaxLevel(int rows);
// The row of the step from strength level `level` with that stone.
int StrengthRowId(int level, int maxLevel, StarStone stone);
// The success chance in percent with 1 to 4 stones; 0 for any other count.
int StrengthRate(const Struct_Ninjastrength& row, int stones);
// What one of attack, defence and chakra gains at a strength level with
// bonus fraction `addRate` (Struct_Ninjastrengthconfig), added to both the
// minimum and the maximum.
int StrengthGain(float addRate, int minimum, int maximum);

#endif
