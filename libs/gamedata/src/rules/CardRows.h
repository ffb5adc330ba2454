#ifndef LIBS_GAMEDATA_SRC_RULES_CARDROWS_H
#define LIBS_GAMEDATA_SRC_RULES_CARDROWS_H

#include <cstdint>
#include <string>

struct Struct_Consumeinfo;
struct Struct_Markmerge;
struct Struct_Newcardinfo;

// A mark recipe has eight fragment slots.
constexpr int kMarkFragmentSlots = 8;

// The number of non-zero fragment ids of a recipe, wherever they stand.
int MarkFragmentCount(const Struct_Markmerge& recipe);
// The fragment of slot k (from 0): column 2 + k; 0 outside the eight slots.
uint32_t MarkFragmentAt(const Struct_Markmerge& recipe, int slot);

// The whole numbers that a consumable keeps in float columns, truncated:
// the items a soul needs (column 7) and the ninja it stands for (column 9).
int ConsumeNeedCount(const Struct_Consumeinfo& item);
int ConsumeNinjaId(const Struct_Consumeinfo& item);

// The locked-slot panel of a battle-team slot (row slot index + 1): the five
// texts joined by line feeds.
std::string LockedSlotText(const Struct_Newcardinfo& slot);

#endif
