#ifndef LIBS_IO_SRC_CPACKRESREADER_H
#define LIBS_IO_SRC_CPACKRESREADER_H

#include "libs/io/src/IReadResFile.h"
#include "libs/io/src/SPackResFileEntry.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Reads a table pack: a zip layout whose local headers carry the signature
// 0x523E4240. Entries are indexed by a hash of their lower-cased names and
// handed out as memory files holding their whole uncompressed contents.
class CPackResReader : public IResReferenceCounted {
public:
    static constexpr uint32_t kLocalHeaderSignature = 0x523E4240u;
    static constexpr uint32_t kCentralRecordSignature = 0x02014B50u;
    static constexpr uint32_t kEndRecordSignature = 0x06054B50u;
    static constexpr uint16_t kMethodStored = 0;
    static constexpr uint16_t kMethodDeflate = 8;
    // Largest entry that is unpacked into memory.
    static constexpr uint32_t kMaxEntrySize = 256u * 1024 * 1024;

    // The two flags are accepted for callers and have no effect.
    CPackResReader(const char* path, bool, bool);
    // Takes a reference of `file`.
    CPackResReader(IReadResFile* file, bool, bool);
    ~CPackResReader() override;

    // h = h * 13 + c over the lower-cased bytes, c as a signed byte.
    static uint32_t hashName(const char* name);

    // Index into the entry table, ignoring ASCII case and a leading "./"; -1 when absent.
    int findFile(const char* name) const;
    // A memory file of the entry (one reference), or null.
    IReadResFile* openFile(int index);
    virtual IReadResFile* openFile(const char* name);

    int getFileCount() const { return static_cast<int>(m_entries.size()); }
    const SPackResFileEntry* getFileInfo(int index) const;

protected:
    void sortEntries();

    IReadResFile* m_file = nullptr;
    std::mutex m_mutex;
    std::vector<SPackResFileEntry> m_entries;
    std::unique_ptr<char[]> m_namePool;

private:
    void scan();
    bool scanCentralDirectory();
    void scanLocalHeaders();
    bool readAt(uint64_t offset, void* buffer, uint32_t count);
    bool completeEntry(SPackResFileEntry& entry);
    IReadResFile* openStored(const SPackResFileEntry& entry, uint64_t dataStart);
    IReadResFile* openDeflated(const SPackResFileEntry& entry, uint64_t dataStart);
};

#endif
