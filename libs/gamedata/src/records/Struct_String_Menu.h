#ifndef LIBS_GAMEDATA_SRC_RECORDS_STRUCT_STRING_MENU_H
#define LIBS_GAMEDATA_SRC_RECORDS_STRUCT_STRING_MENU_H

#include "libs/gamedata/src/TableRecord.h"

// One UI text by string id, in the language whose file was loaded.
struct Struct_String_Menu {
    GX_LANGUAGE_TABLE_RECORD(Struct_String_Menu, "Struct_String_Menu", "us")
    GX_TABLE_COLUMN(0, uint32_t, m_id)
    GX_TABLE_COLUMN(1, std::string, m_text)
};

#endif
