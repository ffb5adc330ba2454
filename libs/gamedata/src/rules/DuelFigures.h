#ifndef LIBS_GAMEDATA_SRC_RULES_DUELFIGURES_H
#define LIBS_GAMEDATA_SRC_RULES_DUELFIGURES_H

// Silver a duel shows as won: the opponent's coins times the share of
// Struct_Duelinfo column 2, in single precision, truncated toward zero.
int DuelSilverWon(int opponentCoin, float share);
// Silver shown as lost (a negative number): minus the player's silver times
// the share of column 3, computed the same way.
int DuelSilverLost(int playerSilver, float share);

#endif
