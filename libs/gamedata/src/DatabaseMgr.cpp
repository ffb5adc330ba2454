/*
 * Creates, loads and frees the tables by expanding GX_TABLE_LIST once for each step, so the list
 * alone decides which tables exist. Tables start empty and are filled by the two load calls. The
 * open pack is a process-wide pointer, which each load points at this manager's own pack and then
 * puts back.
 */
#include "libs/gamedata/src/DatabaseMgr.h"

#include "libs/io/src/ZipPacket.h"

#include <type_traits>

DatabaseMgr::DatabaseMgr()
    : m_pack(ConstructZipPacket("tables.bin"))
{
    s_tableZipReader = m_pack;
#define GX_CREATE_TABLE(T) m_table_##T.reset(new CFileTableCache<T>());
    GX_TABLE_LIST(GX_CREATE_TABLE)
#undef GX_CREATE_TABLE
}

DatabaseMgr::~DatabaseMgr()
{
// The tables are freed before the pack they were read from is destroyed.
#define GX_DELETE_TABLE(T) m_table_##T.reset();
    GX_TABLE_LIST(GX_DELETE_TABLE)
#undef GX_DELETE_TABLE
    // A newer manager may already have opened its own pack: leave that one open.
    if (s_tableZipReader == m_pack) {
        s_tableZipReader = nullptr;
    }
    DestroyZipPacket(m_pack);
}

// Two managers can exist at once during a replacement, so the pack that was open before is
// restored whether or not the load succeeded.
template <typename Load>
int DatabaseMgr::loadFromOwnPack(Load load)
{
    CPackPatchReader* const open = s_tableZipReader;
    s_tableZipReader = m_pack;
    const int result = load();
    s_tableZipReader = open;
    return result;
}

int DatabaseMgr::LoadClientTables(LOAD_FLAG flags)
{
    return loadFromOwnPack([this, flags] {
        int all = 1;
#define GX_LOAD_TABLE(T)                                                                  \
    if (!T::kPerLanguage && m_table_##T->LoadData(nullptr, flags, MULTILANG_EN) != 1) { \
        all = 0;                                                                          \
    }
        GX_TABLE_LIST(GX_LOAD_TABLE)
#undef GX_LOAD_TABLE
        return all;
    });
}

// Struct_String_Menu is named directly here, while LoadClientTables skips each kPerLanguage
// record; a second per-language table would need its own call.
int DatabaseMgr::LoadClientStringTables(MULTILANG lang, LOAD_FLAG flags)
{
    return loadFromOwnPack([this, lang, flags] { return m_table_Struct_String_Menu->LoadData(nullptr, flags, lang); });
}
