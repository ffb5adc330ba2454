/*
 * Opens a table file, checks its layout and keeps the id index and type string in memory, while
 * rows and texts are fetched on demand. OpenFile must succeed before a row can be loaded: an id is
 * turned into a row number through the index, both lookups end in readRow, and ReadString follows
 * the offsets found in a row. For output, CreateFTable computes the layout and sets the pool
 * position that WriteString advances. Both directions share m_header, and opening or creating a
 * file first closes whatever was open.
 */
#include "libs/gamedata/src/CZipFTable.h"

#include "libs/gamedata/src/TableZipArchive.h"
#include "libs/io/src/CPackPatchReader.h"
#include "libs/io/src/LittleEndian.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Reads exactly `count` bytes at `offset`.
bool readExactly(IReadResFile* file, uint64_t offset, void* buffer, uint64_t count)
{
    // Keeps the count within range of the cast to unsigned below. A short read fails the
    // comparison there.
    if (count > static_cast<uint64_t>(INT_MAX)) {
        return false;
    }
    return file->seek(static_cast<long>(offset)) &&
           static_cast<uint64_t>(file->read(buffer, static_cast<unsigned>(count))) == count;
}

}  // namespace

CZipFTable::CZipFTable() = default;

CZipFTable::~CZipFTable()
{
    Close();
}

unsigned CZipFTable::GetDecodeWidth(const char* types)
{
    unsigned width = 0;
    // "uhs" gives 4 + 2 + 6 = 12; a null string gives 0.
    for (const char* p = types; p && *p; ++p) {
        width += GetColumnWidth(*p);
    }
    return width;
}

int CZipFTable::OpenFile(const char* path)
{
    Close();
    if (!path) {
        return 0;
    }
    // While a pack is open only the pack is asked; a failure there does not lead to a try on disk
    // here.
    CPackPatchReader* pack = GetTableZipArchieve();
    IReadResFile* file = pack ? pack->openFile(path) : createReadFile(path);
    if (!file) {
        return 0;
    }
    const long fileSize = file->getSize();
    const uint64_t size = fileSize > 0 ? static_cast<uint64_t>(fileSize) : 0;

    unsigned char raw[kHeaderSize];
    uint32_t header[kHeaderWords];
    bool valid = size >= kHeaderSize && readExactly(file, 0, raw, kHeaderSize);
    if (valid) {
        for (int n = 0; n < kHeaderWords; ++n) {
            header[n] = readLE32(raw + 4 * n);
        }
    }
    // 64-bit sizes keep the checks honest: 0x40000000 rows need 0x100000000 index bytes, which
    // would wrap to 0 in 32 bits.
    const uint64_t rows = valid ? header[kWordRowCount] : 0;
    const uint64_t indexBytes = 4 * rows;
    const uint64_t typeBytes = valid ? static_cast<uint64_t>(header[kWordTypeLength]) + 1 : 0;
    // Both ranges must fit in the file before anything is allocated, so the file size bounds the
    // buffers below.
    valid = valid && header[kWordIndexOffset] + indexBytes <= size && header[kWordTypeOffset] + typeBytes <= size;

    std::string typeString;
    std::vector<uint32_t> ids;
    if (valid) {
        typeString.assign(typeBytes, '\0');
        valid = readExactly(file, header[kWordTypeOffset], &typeString[0], typeBytes);
    }
    if (valid && rows > 0) {
        std::vector<unsigned char> index(indexBytes);
        valid = readExactly(file, header[kWordIndexOffset], index.data(), indexBytes);
        ids.resize(rows);
        for (uint64_t n = 0; valid && n < rows; ++n) {
            ids[n] = readLE32(index.data() + 4 * n);
        }
    }
    if (!valid) {
        file->drop();
        return 0;
    }
    // Members change only after all checks have passed, so header, ids and type string describe
    // the same file.
    m_readFile = file;
    m_fileSize = fileSize;
    std::copy(header, header + kHeaderWords, m_header);
    m_typeString.swap(typeString);
    m_ids.swap(ids);
    return 1;
}

int CZipFTable::Close()
{
    if (m_readFile) {
        m_readFile->drop();
        m_readFile = nullptr;
    }
    if (m_writeFile) {
        std::fclose(m_writeFile);
        m_writeFile = nullptr;
    }
    return 1;
}

int CZipFTable::readRow(uint64_t n, char* row, unsigned size) const
{
    // Clearing first covers rows that run past the end of the file. With rows at 100, row size 10
    // and a file of 126 bytes, row 2 starts at 120: 6 bytes are read and the last 4 stay 0.
    std::memset(row, 0, size);
    // 64-bit arithmetic: a row number and a row size of 32 bits each cannot wrap.
    const uint64_t offset = m_header[kWordRowsOffset] + n * m_header[kWordRowSize];
    const uint64_t fileSize = static_cast<uint64_t>(m_fileSize);
    if (offset < fileSize) {
        const uint64_t available = std::min<uint64_t>(size, fileSize - offset);
        if (m_readFile->seek(static_cast<long>(offset))) {
            m_readFile->read(row, static_cast<unsigned>(available));
        }
    }
    return 1;
}

int CZipFTable::LoadEntryById(unsigned id, char* row) const
{
    return LoadEntryById(id, row, m_header[kWordRowSize]);
}

int CZipFTable::LoadEntryBySN(unsigned n, char* row) const
{
    return LoadEntryBySN(n, row, m_header[kWordRowSize]);
}

int CZipFTable::LoadEntryById(unsigned id, char* row, unsigned size) const
{
    if (!m_readFile) {
        return 0;
    }
    // The binary search relies on ascending ids. With ids 3, 7 and 9, id 7 gives row 1, while id 8
    // lands on 9 and is refused. Of equal ids the first row is taken.
    auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end() || *it != id) {
        return 0;
    }
    return readRow(static_cast<uint64_t>(it - m_ids.begin()), row, size);
}

int CZipFTable::LoadEntryBySN(unsigned n, char* row, unsigned size) const
{
    if (!m_readFile || n >= m_header[kWordRowCount]) {
        return 0;
    }
    return readRow(n, row, size);
}

int CZipFTable::ReadString(unsigned offset, unsigned short length, std::string& out) const
{
    // The sum is taken in 64 bits, so an offset near the 32-bit limit cannot wrap to a small one
    // and pass.
    if (static_cast<uint64_t>(offset) + length > static_cast<uint64_t>(m_fileSize) || !m_readFile) {
        return 0;
    }
    if (length == 0) {
        return 1;
    }
    // Reads into a local string, so a failed read leaves the caller's text as it was.
    std::string text(length, '\0');
    if (!readExactly(m_readFile, offset, &text[0], length)) {
        return 0;
    }
    out.swap(text);
    return 1;
}

int CZipFTable::CreateFTable(const char* path, unsigned rows, unsigned typeLength, unsigned rowSize,
                             const char* typeString)
{
    Close();
    // For 2 rows of 10 bytes and 2 type letters: type string at 44 + 8 = 52, rows at 52 + 2 + 1 =
    // 55, pool at 55 + 20 = 75.
    const uint64_t typeOffset = kHeaderSize + 4ull * rows;
    const uint64_t rowsOffset = typeOffset + typeLength + 1ull;
    const uint64_t poolOffset = rowsOffset + static_cast<uint64_t>(rows) * rowSize;
    if (!path || poolOffset > 0xFFFFFFFFu) {
        return 0;
    }
    m_writeFile = std::fopen(path, "wb");
    if (!m_writeFile) {
        return 0;
    }
    uint32_t header[kHeaderWords] = {kMagic, 0, kVersion, rows, typeLength, kHeaderSize,
                                     static_cast<uint32_t>(typeOffset), static_cast<uint32_t>(rowsOffset), rowSize,
                                     static_cast<uint32_t>(poolOffset), 0};
    unsigned char raw[kHeaderSize];
    for (int n = 0; n < kHeaderWords; ++n) {
        writeLE32(raw + 4 * n, header[n]);
    }
    // The type string is written with its terminator, cut or padded to its length.
    std::string types(typeLength + 1ull, '\0');
    if (typeString) {
        std::memcpy(&types[0], typeString, std::min<size_t>(std::strlen(typeString), typeLength));
    }
    // The seek passes over the space reserved for the id index, 4 bytes per row.
    bool written = std::fwrite(raw, 1, kHeaderSize, m_writeFile) == kHeaderSize &&
                   std::fseek(m_writeFile, static_cast<long>(typeOffset), SEEK_SET) == 0 &&
                   std::fwrite(types.data(), 1, types.size(), m_writeFile) == types.size();
    if (!written) {
        Close();
        return 0;
    }
    std::copy(header, header + kHeaderWords, m_header);
    m_poolWritePosition = static_cast<uint32_t>(poolOffset);
    return 1;
}

unsigned CZipFTable::WriteString(const char* text, unsigned length)
{
    // The 0 also serves callers that encode a row just to learn its size.
    if (!m_writeFile) {
        return 0;
    }
    // With the pool at 75, "abc" returns 75 and moves the position to 79, counting the zero byte.
    const uint32_t offset = m_poolWritePosition;
    std::fseek(m_writeFile, static_cast<long>(offset), SEEK_SET);
    if (length > 0) {
        std::fwrite(text, 1, length, m_writeFile);
    }
    std::fputc(0, m_writeFile);
    m_poolWritePosition += length + 1;
    return offset;
}

int CZipFTable::WriteEntry(unsigned id, const char* row)
{
    (void)id;
    (void)row;
    return 0;
}
