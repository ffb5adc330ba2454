#ifndef LIBS_GAMEDATA_SRC_RULES_ANNOUNCECYCLE_H
#define LIBS_GAMEDATA_SRC_RULES_ANNOUNCECYCLE_H

// The Struct_Sysnotice id the hub's ticker shows next: (position + 1) modulo
// the row count, on unsigned values. An empty table stays at position 0,
// which has no row, so the ticker keeps its text.
constexpr unsigned NextAnnouncePosition(unsigned position, unsigned rows)
{
    return rows == 0 ? 0 : (position + 1) % rows;
}

#endif
