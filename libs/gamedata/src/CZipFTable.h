#ifndef LIBS_GAMEDATA_SRC_CZIPFTABLE_H
#define LIBS_GAMEDATA_SRC_CZIPFTABLE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class IReadResFile;

// One ".dbf" table file: a 44-byte header of eleven little-endian words, the
// ascending id index, the column-type string, fixed-size rows and a pool of
// zero-terminated texts. Reads a file from the open table pack (or from disk
// when none is open) and writes the same format.
class CZipFTable {
public:
    static constexpr uint32_t kMagic = 0x0053424Du;
    static constexpr uint32_t kVersion = 0x00100000u;
    static constexpr uint32_t kHeaderSize = 44;
    enum HeaderWord {
        kWordMagic,
        kWordReserved,
        kWordVersion,
        kWordRowCount,
        kWordTypeLength,
        kWordIndexOffset,
        kWordTypeOffset,
        kWordRowsOffset,
        kWordRowSize,
        kWordPoolOffset,
        kWordEnd,
        kHeaderWords
    };

    CZipFTable();
    ~CZipFTable();
    CZipFTable(const CZipFTable&) = delete;
    CZipFTable& operator=(const CZipFTable&) = delete;

    // Bytes a column of that type letter takes in a row; 0 for an unknown letter.
    static constexpr unsigned GetColumnWidth(char type)
    {
        switch (type) {
        case 'u':
        case 'i':
        case 'k':
        case 'f':
            return 4;
        case 'h':
            return 2;
        case 'c':
            return 1;
        case 'b':
        case 'l':
            return 8;
        case 's':
            return 6;
        default:
            return 0;
        }
    }
    // The sum of the column widths of a type string: the bytes a record decodes.
    static unsigned GetDecodeWidth(const char* types);

    // 1 when the file was opened and its header, type string and id index
    // lie inside it; 0 otherwise, with nothing held and the previous header kept.
    int OpenFile(const char* path);
    // Drops the read file and closes the write file; the header stays. Always 1.
    int Close();
    int IsFileOpen() const { return m_readFile != nullptr ? 1 : 0; }

    // Copy the row of that id (or row number n) into `row`, which holds at
    // least the row size; bytes beyond the end of the file read as 0.
    // 0 when the id is absent, n is not below the row count or no file is open.
    int LoadEntryById(unsigned id, char* row) const;
    int LoadEntryBySN(unsigned n, char* row) const;
    // The same into a buffer of `size` bytes: the row is cut or padded with zeros.
    int LoadEntryById(unsigned id, char* row, unsigned size) const;
    int LoadEntryBySN(unsigned n, char* row, unsigned size) const;

    // The text of `length` bytes at absolute `offset`: 1, or 0 (out unchanged)
    // when it does not lie inside the file. Length 0 gives 1 and leaves out.
    int ReadString(unsigned offset, unsigned short length, std::string& out) const;

    unsigned GetRowCount() const { return m_header[kWordRowCount]; }
    unsigned GetColumnCount() const { return m_header[kWordTypeLength]; }
    unsigned GetRowSize() const { return m_header[kWordRowSize]; }
    uint32_t GetHeaderWord(HeaderWord word) const { return m_header[word]; }
    // The column-type string as read (zero-terminated).
    const char* GetTypeString() const { return m_typeString.c_str(); }
    long GetFileSize() const { return m_fileSize; }

    // Creates the file and writes its header and type string: 1, or 0 when
    // the file cannot be created or the layout does not fit 32-bit offsets.
    int CreateFTable(const char* path, unsigned rows, unsigned typeLength, unsigned rowSize, const char* typeString);
    // Appends the text and a zero byte to the pool; its offset, or 0 without a write file.
    unsigned WriteString(const char* text, unsigned length);
    // Rows and the id index are not written: these do nothing and give 0.
    int BeginWriteEntry() { return 0; }
    int WriteEntry(unsigned id, const char* row);
    int EndWriteEntry() { return 0; }

private:
    int readRow(uint64_t n, char* row, unsigned size) const;

    IReadResFile* m_readFile = nullptr;
    std::FILE* m_writeFile = nullptr;
    uint32_t m_header[kHeaderWords] = {};
    long m_fileSize = 0;
    std::vector<uint32_t> m_ids;
    std::string m_typeString;
    uint32_t m_poolWritePosition = 0;
};

#endif
