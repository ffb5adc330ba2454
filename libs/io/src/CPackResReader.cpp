/*
 * Reads zip-format packs and opens their entries as files in memory. Construction builds an index
 * from the central directory or, if that fails, from a walk over the local headers, then sorts it
 * by name hash. Opening by name finds an index position; opening by position fills in missing
 * entry details, then copies or inflates the data. The pack file has one shared position, so
 * opening takes m_mutex around each use of it.
 */
#include "libs/io/src/CPackResReader.h"

#include "libs/io/src/CMemoryReadResFile.h"
#include "gx/support/zip_support/ZipUtils.h"
#include "libs/io/src/LittleEndian.h"

#include <zlib.h>  // Required for: inflateInit2, inflate, inflateEnd

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>  // Required for: strcasecmp

namespace {

constexpr uint32_t kEndRecordSize = 22;
constexpr uint32_t kCentralRecordSize = 46;
constexpr uint32_t kLocalHeaderSize = 30;
// The descriptor is expected right after the local header's name and extra field, ahead of the
// data, with the compressed size at byte 4 and the uncompressed size at byte 8.
constexpr uint32_t kDescriptorSize = 12;
constexpr uint16_t kFlagDescriptor = 1u << 3;
using gx::kMaxDeflateRatio;

// Changes A to Z alone, so hashes do not depend on the locale.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string text)
{
    for (char& c : text) {
        c = lowerAscii(c);
    }
    return text;
}

// The name pool: one zero-filled block of slots of (length + 4) & ~3 bytes,
// so every name ends with at least one zero byte.
std::unique_ptr<char[]> buildNamePool(const std::vector<std::string>& names, std::vector<SPackResFileEntry>& entries)
{
    size_t poolSize = 0;
    for (const std::string& name : names) {
        // Adding 4 before rounding down leaves one to four zero bytes: a name of 3 takes 4 bytes,
        // a name of 4 takes 8.
        poolSize += (name.size() + 4) & ~static_cast<size_t>(3);
    }
    std::unique_ptr<char[]> pool(new char[poolSize > 0 ? poolSize : 1]());
    char* slot = pool.get();
    for (size_t n = 0; n < names.size(); ++n) {
        std::memcpy(slot, names[n].data(), names[n].size());
        // Entry n gets name n, so the pool must be built before the entries are sorted.
        entries[n].m_name = slot;
        slot += (names[n].size() + 4) & ~static_cast<size_t>(3);
    }
    return pool;
}

}  // namespace

CPackResReader::CPackResReader(const char* path, bool, bool)
    : m_file(createReadFile(path))
{
    // Without a file the index stays empty and lookups find nothing.
    scan();
}

CPackResReader::CPackResReader(IReadResFile* file, bool, bool)
    : m_file(file)
{
    if (m_file) {
        // The caller keeps its own reference; this one is for the destructor to drop.
        m_file->grab();
    }
    scan();
}

CPackResReader::~CPackResReader()
{
    if (m_file) {
        m_file->drop();
    }
}

// Multiplies by 13 and adds each lowercased byte, wrapping at 32 bits: "ab" and "AB" both give 97
// * 13 + 98 = 1359. Bytes are taken as signed so the result is the same whether or not the
// platform's char is signed.
uint32_t CPackResReader::hashName(const char* name)
{
    uint32_t hash = 0;
    for (const char* p = name; *p; ++p) {
        int8_t c = static_cast<int8_t>(lowerAscii(*p));
        hash = hash * 13u + static_cast<uint32_t>(static_cast<int32_t>(c));
    }
    return hash;
}

void CPackResReader::scan()
{
    if (m_file && m_file->getSize() >= static_cast<long>(kEndRecordSize) && !scanCentralDirectory()) {
        // A failed directory scan can leave entries that have no name yet, so they are discarded
        // before the second attempt.
        m_entries.clear();
        scanLocalHeaders();
    }
    sortEntries();
}

// Must run after entries are added, since findFile does a binary search on the hash. Entries with
// equal hashes land in no fixed order.
void CPackResReader::sortEntries()
{
    std::sort(m_entries.begin(), m_entries.end(),
              [](const SPackResFileEntry& a, const SPackResFileEntry& b) { return a.m_hash < b.m_hash; });
}

// Succeeds only when all the bytes were read. It moves the shared file position, so once the
// reader is in use the caller must hold m_mutex.
bool CPackResReader::readAt(uint64_t offset, void* buffer, uint32_t count)
{
    uint64_t size = static_cast<uint64_t>(m_file->getSize());
    // Subtracting after the first test avoids a sum that could wrap.
    if (offset > size || count > size - offset) {
        return false;
    }
    return m_file->seek(static_cast<long>(offset)) && m_file->read(buffer, count) == static_cast<int>(count);
}

bool CPackResReader::scanCentralDirectory()
{
    const uint64_t packSize = static_cast<uint64_t>(m_file->getSize());
    unsigned char end[kEndRecordSize];
    // The end record is looked for in the last 22 bytes alone, so a pack with an archive comment
    // behind it goes to the local header walk.
    if (!readAt(packSize - kEndRecordSize, end, kEndRecordSize) || readLE32(end) != kEndRecordSignature) {
        return false;
    }
    const uint32_t count = readLE16(end + 10);
    const uint32_t directorySize = readLE32(end + 12);
    const uint64_t directoryOffset = readLE32(end + 16);
    // Checked before the vector is sized, so a bad directory size cannot ask for more than the
    // pack holds.
    if (directoryOffset > packSize || directorySize > packSize - directoryOffset) {
        return false;
    }
    std::vector<unsigned char> directory(directorySize);
    if (!readAt(directoryOffset, directory.data(), directorySize)) {
        return false;
    }
    m_entries.reserve(count);
    std::vector<std::string> names;
    uint64_t pos = 0;
    while (m_entries.size() < count) {
        if (pos + kCentralRecordSize > directorySize) {
            return false;
        }
        const unsigned char* record = directory.data() + pos;
        const uint32_t nameLength = readLE16(record + 28);
        // A record is 46 fixed bytes plus name, extra field and comment: a 10-byte name with
        // neither of the others makes 56.
        const uint64_t recordSize = kCentralRecordSize + nameLength + readLE16(record + 30) + readLE16(record + 32);
        if (readLE32(record) != kCentralRecordSignature || pos + recordSize > directorySize) {
            return false;
        }
        SPackResFileEntry entry;
        entry.m_localHeaderOffset = readLE32(record + 42);
        unsigned char local[kLocalHeaderSize];
        // The override bit must be clear, or CPackPatchReader would take the offset for a
        // reference to an override pack.
        if ((entry.m_localHeaderOffset & SPackResFileEntry::kOverrideBit) != 0 ||
            !readAt(entry.m_localHeaderOffset, local, kLocalHeaderSize) || readLE32(local) != kLocalHeaderSignature) {
            return false;
        }
        // Method, sizes and data offset come from the local header, whose name and extra lengths
        // may differ from those in the directory.
        const uint16_t flags = readLE16(local + 6);
        entry.m_method = readLE16(local + 8);
        entry.m_compressedSize = readLE32(local + 18);
        entry.m_uncompressedSize = readLE32(local + 22);
        // Counted from the start of the local header, so it is at least 30; openFile relies on 0
        // meaning not yet filled in.
        entry.m_dataOffset = kLocalHeaderSize + readLE16(local + 26) + readLE16(local + 28);
        if (flags & kFlagDescriptor) {
            unsigned char descriptor[kDescriptorSize];
            if (!readAt(static_cast<uint64_t>(entry.m_localHeaderOffset) + entry.m_dataOffset, descriptor,
                        kDescriptorSize)) {
                return false;
            }
            entry.m_compressedSize = readLE32(descriptor + 4);
            entry.m_uncompressedSize = readLE32(descriptor + 8);
            entry.m_dataOffset += kDescriptorSize;
        }
        names.push_back(lowerAscii(std::string(reinterpret_cast<const char*>(record) + kCentralRecordSize, nameLength)));
        entry.m_hash = hashName(names.back().c_str());
        m_entries.push_back(entry);
        pos += recordSize;
    }
    // Names are attached in one pass at the end, while both lists are still in directory order.
    m_namePool = buildNamePool(names, m_entries);
    return true;
}

// Rebuilds the index by stepping from one local header to the next. The walk stops at the first
// position that holds no complete entry and keeps what it found before.
void CPackResReader::scanLocalHeaders()
{
    const uint64_t packSize = static_cast<uint64_t>(m_file->getSize());
    std::vector<std::string> names;
    uint64_t pos = 0;
    unsigned char local[kLocalHeaderSize];
    // Offsets with the top bit set would read as override references.
    while (pos < SPackResFileEntry::kOverrideBit && readAt(pos, local, kLocalHeaderSize) &&
           readLE32(local) == kLocalHeaderSignature) {
        const uint32_t nameLength = readLE16(local + 26);
        std::string name(nameLength, '\0');
        if (!readAt(pos + kLocalHeaderSize, &name[0], nameLength)) {
            break;
        }
        uint64_t next = pos + kLocalHeaderSize + nameLength + readLE16(local + 28);
        uint32_t compressedSize = readLE32(local + 18);
        if (readLE16(local + 6) & kFlagDescriptor) {
            unsigned char descriptor[kDescriptorSize];
            if (!readAt(next, descriptor, kDescriptorSize)) {
                break;
            }
            compressedSize = readLE32(descriptor + 4);
            next += kDescriptorSize;
        }
        next += compressedSize;
        // An entry whose data would run past the end of the pack is left out.
        if (next > packSize) {
            break;
        }
        // Only position, hash and name are recorded here; completeEntry supplies the rest when the
        // entry is first opened.
        SPackResFileEntry entry;
        entry.m_localHeaderOffset = static_cast<uint32_t>(pos);
        entry.m_hash = hashName(name.c_str());
        m_entries.push_back(entry);
        names.push_back(std::move(name));
        pos = next;
    }
    m_namePool = buildNamePool(names, m_entries);
}

int CPackResReader::findFile(const char* name) const
{
    if (!name) {
        return -1;
    }
    // One leading "./" is dropped before hashing, so "./a.txt" finds "a.txt".
    if (name[0] == '.' && name[1] == '/') {
        name += 2;
    }
    const uint32_t hash = hashName(name);
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), hash,
                               [](const SPackResFileEntry& entry, uint32_t value) { return entry.m_hash < value; });
    // Different names can share a hash, so each candidate's name is compared too, ignoring case as
    // the hash does.
    for (; it != m_entries.end() && it->m_hash == hash; ++it) {
        if (strcasecmp(it->m_name, name) == 0) {
            return static_cast<int>(it - m_entries.begin());
        }
    }
    return -1;
}

const SPackResFileEntry* CPackResReader::getFileInfo(int index) const
{
    if (index < 0 || index >= getFileCount()) {
        return nullptr;
    }
    // The pointer leads into the entry list, so adding or sorting entries can invalidate it.
    return &m_entries[static_cast<size_t>(index)];
}

// Reads everything into locals and stores it only after all checks pass, so a failed attempt
// leaves the data offset at 0 and the next open tries again. The caller holds m_mutex.
bool CPackResReader::completeEntry(SPackResFileEntry& entry)
{
    unsigned char local[kLocalHeaderSize];
    if (!readAt(entry.m_localHeaderOffset, local, kLocalHeaderSize) || readLE32(local) != kLocalHeaderSignature) {
        return false;
    }
    uint32_t dataOffset = kLocalHeaderSize + readLE16(local + 26) + readLE16(local + 28);
    uint32_t compressedSize = readLE32(local + 18);
    uint32_t uncompressedSize = readLE32(local + 22);
    if (readLE16(local + 6) & kFlagDescriptor) {
        unsigned char descriptor[kDescriptorSize];
        if (!readAt(static_cast<uint64_t>(entry.m_localHeaderOffset) + dataOffset, descriptor, kDescriptorSize)) {
            return false;
        }
        compressedSize = readLE32(descriptor + 4);
        uncompressedSize = readLE32(descriptor + 8);
        dataOffset += kDescriptorSize;
    }
    entry.m_dataOffset = dataOffset;
    entry.m_method = readLE16(local + 8);
    entry.m_uncompressedSize = uncompressedSize;
    entry.m_compressedSize = compressedSize;
    return true;
}

IReadResFile* CPackResReader::openFile(int index)
{
    if (!m_file || index < 0 || index >= getFileCount()) {
        return nullptr;
    }
    // A copy is taken under the lock so the rest can run without it. The lock must be released
    // before openStored or openDeflated, which lock the same non-recursive mutex.
    SPackResFileEntry entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SPackResFileEntry& stored = m_entries[static_cast<size_t>(index)];
        if (stored.m_dataOffset == 0 && !completeEntry(stored)) {
            return nullptr;
        }
        entry = stored;
    }
    // Added in 64 bits, since an offset near the 32-bit limit could wrap.
    const uint64_t dataStart = static_cast<uint64_t>(entry.m_localHeaderOffset) + entry.m_dataOffset;
    if (entry.m_method == kMethodStored) {
        return openStored(entry, dataStart);
    }
    if (entry.m_method == kMethodDeflate) {
        return openDeflated(entry, dataStart);
    }
    // Compression methods other than stored and deflate cannot be opened.
    return nullptr;
}

IReadResFile* CPackResReader::openStored(const SPackResFileEntry& entry, uint64_t dataStart)
{
    const uint32_t size = entry.m_uncompressedSize;
    const uint64_t packSize = static_cast<uint64_t>(m_file->getSize());
    // An empty stored entry yields null, while openDeflated can return an empty file.
    if (size == 0 || size > kMaxEntrySize || dataStart > packSize || size > packSize - dataStart) {
        return nullptr;
    }
    char* buffer = new (std::nothrow) char[size];
    if (!buffer) {
        std::printf("Not enough memory for read file %s\n", entry.m_name);
        return nullptr;
    }
    bool complete;
    {
        // The lock covers seek and read together; another thread's seek between them would give
        // the wrong bytes.
        std::lock_guard<std::mutex> lock(m_mutex);
        complete = readAt(dataStart, buffer, size);
    }
    if (!complete) {
        delete[] buffer;
        return nullptr;
    }
    // The memory file takes over the buffer and frees it with delete[].
    return createMemoryReadFile(buffer, size, entry.m_name, true);
}

IReadResFile* CPackResReader::openDeflated(const SPackResFileEntry& entry, uint64_t dataStart)
{
    const uint32_t size = entry.m_uncompressedSize;
    const uint32_t compressedSize = entry.m_compressedSize;
    const uint64_t packSize = static_cast<uint64_t>(m_file->getSize());
    // The sizes come from the pack itself, so they are checked before memory is allocated for
    // them.
    if (size > kMaxEntrySize || size > compressedSize * kMaxDeflateRatio || dataStart > packSize ||
        compressedSize > packSize - dataStart) {
        return nullptr;
    }
    // One spare byte keeps the buffers valid for an empty entry.
    std::unique_ptr<char[]> output(new (std::nothrow) char[size + 1u]());
    std::unique_ptr<char[]> input(new (std::nothrow) char[compressedSize + 1u]());
    if (!output || !input) {
        std::printf("Not enough memory for decompressing %s\n", entry.m_name);
        return nullptr;
    }
    bool complete;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        complete = readAt(dataStart, input.get(), compressedSize);
    }
    if (!complete) {
        return nullptr;
    }
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef*>(input.get());
    stream.avail_in = compressedSize;
    stream.next_out = reinterpret_cast<Bytef*>(output.get());
    stream.avail_out = size;
    // Negative window bits tell zlib to expect raw deflate data, which is how zip stores it,
    // without a zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return nullptr;
    }
    // The stream must end exactly at the entry's size: anything else is corrupt.
    const int result = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    // Called before the result is judged, so zlib's state is freed on failure as well.
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced != size) {
        return nullptr;
    }
    // Ownership of the output passes to the memory file; the compressed input is freed on return.
    return createMemoryReadFile(output.release(), size, entry.m_name, true);
}

IReadResFile* CPackResReader::openFile(const char* name)
{
    // A missing name gives -1, which the index overload turns into null.
    return openFile(findFile(name));
}
