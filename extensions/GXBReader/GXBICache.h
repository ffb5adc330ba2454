#ifndef EXTENSIONS_GXBREADER_GXBICACHE_H
#define EXTENSIONS_GXBREADER_GXBICACHE_H

#include <map>
#include <string>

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
    gx::extension::GXData* GetData(const char* name);
    // Retains and stores data unless the name already has bytes: the first stays.
    void AddData(const char* name, gx::extension::GXData* data);

private:
    GXBICache() = default;

    std::map<std::string, gx::extension::GXData*> m_entries;  // values retained, or null
};

#endif
