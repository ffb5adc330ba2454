/*
 * Looks up a menu text by id in the loaded string table and copies as much as fits into the
 * caller's buffer.
 */
#include "libs/gamedata/src/CDbStringMgr.h"

#include "libs/gamedata/src/DatabaseMgr.h"

#include <cstring>

MULTILANG CDbStringMgr<Struct_String_Menu>::m_curLang = MULTILANG_ZH;

int CDbStringMgr<Struct_String_Menu>::GetUtf8String(int id, char* buffer, size_t size, MULTILANG lang)
{
    (void)lang;
    if (!buffer || size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    DatabaseMgr* manager = DatabaseMgr::s_instance;
    CTableCache<Struct_String_Menu>* table = manager ? manager->GetTable<Struct_String_Menu>() : nullptr;
    Struct_String_Menu record;
    if (!table || !table->GetEntry(id, &record)) {
        return 0;
    }
    size_t length = record.m_text.size();
    if (length >= size) {
        // One byte stays free for the NUL. With size 5 and the text "aéé" (1 + 2 + 2 bytes),
        // length starts at 4, where a continuation byte sits, and drops to 3.
        length = size - 1;
        // Step back over the continuation bytes of a character that does not fit whole.
        while (length > 0 && (static_cast<unsigned char>(record.m_text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memcpy(buffer, record.m_text.data(), length);
    buffer[length] = '\0';
    return 1;
}
