#ifndef EXTENSIONS_GXBREADER_GXBICACHE_H
#define EXTENSIONS_GXBREADER_GXBICACHE_H

#include <map>
#include <string>
#include <vector>

namespace gx {
namespace extension {
class GXData;
}
}  // namespace gx

// The raw bytes of every top-level UI file read so far, by the name the
// reader was given. Entries are never replaced or removed: a file changed
// on storage after its first read is not seen again, and a name that could
// not be read keeps failing. One instance per process, main thread only.
class GXBICache {
public:
    virtual ~GXBICache();

    // Created on first use, never destroyed.
    static GXBICache* Instance();

    // The bytes stored under the name, or null; a miss leaves an empty entry.
    // Each call counts as one read of the name.
    gx::extension::GXData* GetData(const char* name);
    // How often the name was read, hits and misses alike; 0 for a name never read.
    int GetReadCount(const char* name) const;
    // Retains and stores data unless the name already has bytes: the first stays.
    void AddData(const char* name, gx::extension::GXData* data);
    // Whether the bytes under the name passed the reader's format check: the
    // check of such bytes cannot change, so later reads skip it. The nested
    // files they name come from storage on every read: nests, when given,
    // receives their names, in the order the check met them.
    bool IsChecked(const char* name, std::vector<std::string>* nests = nullptr) const;
    // Ignored for a name without bytes.
    void MarkChecked(const char* name, std::vector<std::string> nests);

private:
    GXBICache() = default;

    struct Entry {
        gx::extension::GXData* data = nullptr;  // retained, or null
        bool checked = false;
        std::vector<std::string> nests;
        int reads = 0;
    };
    std::map<std::string, Entry> m_entries;
};

#endif
