#ifndef LIBS_GAMEDATA_SRC_DATABASEMGR_H
#define LIBS_GAMEDATA_SRC_DATABASEMGR_H

#include "gx/support/Singleton.h"
#include "libs/gamedata/src/CFileTableCache.h"
#include "libs/gamedata/src/TableList.h"
#include "libs/gamedata/src/TableZipArchive.h"

#include <memory>

// Owns the design-data tables and the table pack "tables.bin" they are read
// from. Callers fetch a table at each use: replacing the manager (as the
// post-login loader does) invalidates every table handed out before.
class DatabaseMgr : public Singleton<DatabaseMgr> {
public:
    // Opens the pack and creates every table, empty, in list order.
    DatabaseMgr();
    ~DatabaseMgr() override;

    // Loads every table but the UI texts, each even when an earlier one
    // failed; 1 only when all of them loaded.
    int LoadClientTables(LOAD_FLAG flags);
    // Loads the UI texts of one language; 0 for a language outside MULTILANG.
    int LoadClientStringTables(MULTILANG lang, LOAD_FLAG flags);

    template <typename T>
    CTableCache<T>* GetTable() const
    {
        return table(TableTag<T>{});
    }

private:
    template <typename T>
    struct TableTag {};

    // Makes this manager's pack the open one while its tables load.
    template <typename Load>
    int loadFromOwnPack(Load load);

    CPackPatchReader* m_pack = nullptr;

#define GX_DATABASE_TABLE(T)                                                        \
    std::unique_ptr<CFileTableCache<T>> m_table_##T;                                \
    CFileTableCache<T>* table(TableTag<T>) const { return m_table_##T.get(); }
    GX_TABLE_LIST(GX_DATABASE_TABLE)
#undef GX_DATABASE_TABLE
};

#endif
