#ifndef LIBS_GAMEDATA_SRC_CDBSTRINGMGR_H
#define LIBS_GAMEDATA_SRC_CDBSTRINGMGR_H

#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/records/Struct_String_Menu.h"

#include <cstddef>

template <typename T>
class CDbStringMgr;

// The UI texts by string id, from the string table of the table manager.
template <>
class CDbStringMgr<Struct_String_Menu> {
public:
    // The language every caller passes; the texts come from whichever
    // language file was loaded.
    static MULTILANG m_curLang;

    // Copies the text of `id` into the `size` bytes of `buffer` with a
    // terminating NUL, cut on a UTF-8 character boundary when it does not
    // fit: 1. An id the table does not hold gives the empty text and 0.
    static int GetUtf8String(int id, char* buffer, size_t size, MULTILANG lang);

    template <size_t N>
    static int GetUtf8String(int id, char (&buffer)[N], MULTILANG lang)
    {
        return GetUtf8String(id, buffer, N, lang);
    }
};

#endif
