/*
 * Gives the table manager its single list of record types, as includes for the full definitions
 * and as a macro that applies another macro to each type name. DatabaseMgr expands it to declare a
 * member and a lookup overload per record, and again to create, free and load the tables, so these
 * steps cannot drift apart. The includes are needed because the expansions use the complete types,
 * for instance T::kPerLanguage. A new table takes its record header, an include here and an entry
 * in the macro, with no edit to DatabaseMgr unless it is a per-language table.
 */
#ifndef LIBS_GAMEDATA_SRC_TABLELIST_H
#define LIBS_GAMEDATA_SRC_TABLELIST_H

// The record types of the table manager, one X(...) line each, in the order
// the manager creates and loads its tables (Struct_Chestbox first,
// Struct_Ninjiasoulconfig last). Each record has its own header under
// records/, declared as TableRecord.h shows.
#include "libs/gamedata/src/records/Struct_Chestbox.h"
#include "libs/gamedata/src/records/Struct_Equipmentinfo.h"
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"
#include "libs/gamedata/src/records/Struct_Markmerge.h"
#include "libs/gamedata/src/records/Struct_Plunderinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Duelinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjamatch.h"
#include "libs/gamedata/src/records/Struct_Roundinfo.h"
#include "libs/gamedata/src/records/Struct_Playerlevel.h"
#include "libs/gamedata/src/records/Struct_Playemedal.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"
#include "libs/gamedata/src/records/Struct_String_Menu.h"
#include "libs/gamedata/src/records/Struct_Giftinfo.h"
#include "libs/gamedata/src/records/Struct_Rushtower.h"
#include "libs/gamedata/src/records/Struct_Towerfloor.h"
#include "libs/gamedata/src/records/Struct_Ninjaupgrade.h"
#include "libs/gamedata/src/records/Struct_Equipupgrade.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuupgrade.h"
#include "libs/gamedata/src/records/Struct_Firstpurchase.h"
#include "libs/gamedata/src/records/Struct_Iapiteminfo.h"
#include "libs/gamedata/src/records/Struct_Markinfo.h"
#include "libs/gamedata/src/records/Struct_Markupgrade.h"
#include "libs/gamedata/src/records/Struct_Ninjabookrank.h"
#include "libs/gamedata/src/records/Struct_Ninjutsubookrank.h"
#include "libs/gamedata/src/records/Struct_Equipbookrank.h"
#include "libs/gamedata/src/records/Struct_Newcardinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjafiveprop.h"
#include "libs/gamedata/src/records/Struct_Normalconfig.h"
#include "libs/gamedata/src/records/Struct_Warconfig.h"
#include "libs/gamedata/src/records/Struct_Ladderconfig.h"
#include "libs/gamedata/src/records/Struct_Wealthactivity.h"
#include "libs/gamedata/src/records/Struct_Dropinfo.h"
#include "libs/gamedata/src/records/Struct_Recruitinfo.h"
#include "libs/gamedata/src/records/Struct_Countrywarhonor.h"
#include "libs/gamedata/src/records/Struct_Packtips.h"
#include "libs/gamedata/src/records/Struct_Ladderdesc.h"
#include "libs/gamedata/src/records/Struct_Sysnotice.h"
#include "libs/gamedata/src/records/Struct_Ninjastrength.h"
#include "libs/gamedata/src/records/Struct_Ninjastrengthconfig.h"
#include "libs/gamedata/src/records/Struct_Functionconfig.h"
#include "libs/gamedata/src/records/Struct_Wheelconfig.h"
#include "libs/gamedata/src/records/Struct_Wheelpackconfig.h"
#include "libs/gamedata/src/records/Struct_Newlifeconfig.h"
#include "libs/gamedata/src/records/Struct_Newlifeprop.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"

// X is the name of a macro taking one record type. With GX_CREATE_TABLE, the first entry becomes
// m_table_Struct_Chestbox.reset(new CFileTableCache<Struct_Chestbox>()), and the other entries
// follow as further statements. The entries have no separators, so the macro passed in must supply
// its own semicolons or braces. Each line but the last needs its backslash, or the list ends there
// and the remaining entries become stray code. A type listed twice would declare the same member
// twice and fail to compile. Moving an entry changes the order in which tables are created, loaded
// and freed.
#define GX_TABLE_LIST(X) \
    X(Struct_Chestbox) \
    X(Struct_Equipmentinfo) \
    X(Struct_Consumeinfo) \
    X(Struct_Markmerge) \
    X(Struct_Plunderinfo) \
    X(Struct_Ninjainfo) \
    X(Struct_Duelinfo) \
    X(Struct_Ninjutsuinfo) \
    X(Struct_Ninjamatch) \
    X(Struct_Roundinfo) \
    X(Struct_Playerlevel) \
    X(Struct_Playemedal) \
    X(Struct_Storyinfo) \
    X(Struct_String_Menu) \
    X(Struct_Giftinfo) \
    X(Struct_Rushtower) \
    X(Struct_Towerfloor) \
    X(Struct_Ninjaupgrade) \
    X(Struct_Equipupgrade) \
    X(Struct_Ninjutsuupgrade) \
    X(Struct_Firstpurchase) \
    X(Struct_Iapiteminfo) \
    X(Struct_Markinfo) \
    X(Struct_Markupgrade) \
    X(Struct_Ninjabookrank) \
    X(Struct_Ninjutsubookrank) \
    X(Struct_Equipbookrank) \
    X(Struct_Newcardinfo) \
    X(Struct_Ninjafiveprop) \
    X(Struct_Normalconfig) \
    X(Struct_Warconfig) \
    X(Struct_Ladderconfig) \
    X(Struct_Wealthactivity) \
    X(Struct_Dropinfo) \
    X(Struct_Recruitinfo) \
    X(Struct_Countrywarhonor) \
    X(Struct_Packtips) \
    X(Struct_Ladderdesc) \
    X(Struct_Sysnotice) \
    X(Struct_Ninjastrength) \
    X(Struct_Ninjastrengthconfig) \
    X(Struct_Functionconfig) \
    X(Struct_Wheelconfig) \
    X(Struct_Wheelpackconfig) \
    X(Struct_Newlifeconfig) \
    X(Struct_Newlifeprop) \
    X(Struct_Ninjiasoulconfig)

#endif
