#ifndef LIBS_GAMEDATA_SRC_CTABLECACHE_H
#define LIBS_GAMEDATA_SRC_CTABLECACHE_H

#include "libs/gamedata/src/Mutex.h"
#include "libs/gamedata/src/TableRecord.h"

#include <iterator>
#include <map>

// Load bits: load even when the table already reports rows, and empty the
// table before loading. The loading scenes pass 0.
using LOAD_FLAG = unsigned;
constexpr LOAD_FLAG LOAD_FLAG_RELOAD = 1;
constexpr LOAD_FLAG LOAD_FLAG_CLEAR = 2;

// Index into s_LangISO6391Str; only the string table's file name uses it.
enum MULTILANG {
    MULTILANG_EN,
    MULTILANG_FR,
    MULTILANG_DE,
    MULTILANG_IT,
    MULTILANG_ES,
    MULTILANG_BR,
    MULTILANG_JA,
    MULTILANG_KO,
    MULTILANG_ZH,
    MULTILANG_RU,
    MULTILANG_COUNT
};

// The two-letter code of every language, in MULTILANG order.
extern const char s_LangISO6391Str[MULTILANG_COUNT][8];

// Copied by every file-backed table when it is constructed: true keeps all
// rows in memory after a load, false reads rows from the open file.
extern bool s_IsCacheFileTable;

// The records of one table, keyed by their id (column 0) in ascending order.
// Lookups copy a whole record; a missing one leaves the caller's untouched.
template <typename T>
class CTableCache {
public:
    CTableCache() = default;
    virtual ~CTableCache() { Clear(); }
    CTableCache(const CTableCache&) = delete;
    CTableCache& operator=(const CTableCache&) = delete;

    // The number of rows the loads decoded.
    virtual int GetNumRows() const { return m_loadedRows; }

    virtual int GetEntry(int id, T* out) const
    {
        auto it = m_records.find(id);
        if (it == m_records.end() || !out) {
            return 0;
        }
        *out = it->second;
        return 1;
    }

    // The n-th record in ascending id order, counted from 0.
    virtual int GetEntryBySN(int n, T* out) const
    {
        if (n < 0 || !out || static_cast<size_t>(n) >= m_records.size()) {
            return 0;
        }
        *out = std::next(m_records.begin(), n)->second;
        return 1;
    }

    // Inserts the record under its id, replacing one with the same id.
    virtual int AddEntry(const T* record)
    {
        if (!record) {
            return 0;
        }
        m_records.insert_or_assign(idOf(*record), *record);
        return 1;
    }

    virtual int RemoveEntry(int id) { return m_records.erase(id) > 0 ? 1 : 0; }

    // The stored record, valid until the table is cleared, reloaded or destroyed; null when absent.
    virtual const T* GetEntry(int id) const
    {
        auto it = m_records.find(id);
        return it != m_records.end() ? &it->second : nullptr;
    }

    virtual int LoadData(const char* path, LOAD_FLAG flags, MULTILANG lang)
    {
        (void)path;
        (void)flags;
        (void)lang;
        return 0;
    }
    virtual int DumpToMysql(const char* path)
    {
        (void)path;
        return 0;
    }
    virtual int DumpToFile(const char* path)
    {
        (void)path;
        return 0;
    }
    virtual int ReadEntry(unsigned id, T* out) const
    {
        (void)id;
        (void)out;
        return 0;
    }
    virtual int WriteEntry(T* record)
    {
        (void)record;
        return 0;
    }
    virtual int DeleteEntry(unsigned id)
    {
        (void)id;
        return 0;
    }
    virtual int AddEntrySync(T* record)
    {
        (void)record;
        return 0;
    }
    virtual int RemoveEntrySync(int id)
    {
        (void)id;
        return 0;
    }
    virtual int BeginWrite() { return 1; }
    virtual int EndWrite() { return 1; }

protected:
    static int idOf(const T& record) { return static_cast<int>(record.*T::tableColumn(tablerecord::ColumnIndex<0>{})); }

    // Back to the state of construction.
    void Clear()
    {
        m_loadedRows = 0;
        m_columnCount = T::kColumnCount;
        m_records.clear();
    }

    int m_loadedRows = 0;
    int m_columnCount = T::kColumnCount;
    std::map<int, T> m_records;
    Mutex m_loadLock;
};

#endif
