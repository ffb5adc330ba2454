#ifndef LIBS_GAMEDATA_SRC_TABLELIST_H
#define LIBS_GAMEDATA_SRC_TABLELIST_H

// The record types of the table manager, one X(...) line each, in the order
// the manager creates and loads its tables (Struct_Chestbox first,
// Struct_Ninjiasoulconfig last). Each record has its own header under
// records/, declared as TableRecord.h shows.
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "libs/gamedata/src/records/Struct_String_Menu.h"

#define GX_TABLE_LIST(X)    \
    X(Struct_String_Menu)   \
    X(Struct_Ninjiasoulconfig)

#endif
