/*
 * Turns the rows of a table file into typed records and encodes records back, driven by the column
 * letters of the record type. A load opens the file, checks its letters against the record's and
 * then either decodes the rows into the inherited map or leaves the file open. Lookups by id go to
 * the map or to the file accordingly, and both routes decode through BufferToEntry. A dump runs
 * the records through EntryToBuffer, which puts texts into the pool of the file just created. The
 * one m_file serves both directions, so a dump first closes a file held for reading.
 */
#ifndef LIBS_GAMEDATA_SRC_CFILETABLECACHE_H
#define LIBS_GAMEDATA_SRC_CFILETABLECACHE_H

#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/CZipFTable.h"
#include "libs/gamedata/src/Cast.h"
#include "libs/io/src/ByteBuffer.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

// A table filled from one ".dbf" file. In cache mode a load decodes every
// row into the records and closes the file; in file mode it only checks the
// file and keeps it open, and lookups by id read single rows from it.
template <typename T>
class CFileTableCache : public CTableCache<T> {
public:
    // The largest length that fits the 16-bit length field of a text cell.
    static constexpr unsigned kMaxTextLength = 0xFFFF;

    CFileTableCache()
        : m_cacheMode(s_IsCacheFileTable)
    {
    }
    ~CFileTableCache() override
    {
        if (m_file.IsFileOpen()) {
            m_file.Close();
        }
    }

    using CTableCache<T>::GetEntry;
    using CTableCache<T>::WriteEntry;

    // The row count of the last file accepted since the table was last emptied.
    int GetNumRows() const override { return static_cast<int>(m_acceptedRows); }

    int GetEntry(int id, T* out) const override
    {
        // In file mode the map stays empty after a load, so the base lookup would find nothing
        // there.
        return m_cacheMode ? CTableCache<T>::GetEntry(id, out) : ReadEntry(static_cast<unsigned>(id), out);
    }

    int LoadData(const char* path, LOAD_FLAG flags, MULTILANG lang) override
    {
        // The lock only keeps loads apart; lookups do not take it. Wrapping load() gives its many
        // return paths a single unlock.
        this->m_loadLock.Lock();
        const int result = load(path, flags, lang);
        this->m_loadLock.Unlock();
        return result;
    }

    int DumpToFile(const char* path) override
    {
        // The default name carries no language code; for a name containing "String_", _dumpIndexed
        // adds the codes itself.
        return _dumpIndexed(path && *path ? std::string(path) : "tables/" + std::string(T::kTableName) + ".dbf");
    }

    int ReadEntry(unsigned id, T* out) const override
    {
        // Needs the file that file mode keeps open. In cache mode a load ends by closing it, so
        // this then gives 0.
        ByteBuffer buffer;
        buffer.resize(rowBufferSize());
        if (!out || !m_file.LoadEntryById(id, rowBytes(buffer), static_cast<unsigned>(buffer.size()))) {
            return 0;
        }
        // Decoding goes into a local record, so a text that cannot be read leaves the default
        // value instead of mixing in the caller's old one.
        T record;
        BufferToEntry(buffer, &record);
        *out = std::move(record);
        return 1;
    }

    virtual int ReadEntryBySN(unsigned n, T* out) const
    {
        // Here n is the row's position in the file, not its id, so the id index is not searched.
        ByteBuffer buffer;
        buffer.resize(rowBufferSize());
        if (!out || !m_file.LoadEntryBySN(n, rowBytes(buffer), static_cast<unsigned>(buffer.size()))) {
            return 0;
        }
        T record;
        BufferToEntry(buffer, &record);
        *out = std::move(record);
        return 1;
    }

    virtual int WriteEntry(unsigned id, const T* record)
    {
        (void)id;
        (void)record;
        return 0;
    }

    // Decodes one row, column by column from the buffer's read position.
    int BufferToEntry(ByteBuffer& buffer, T* out) const
    {
        decodeColumns(buffer, *out, std::make_integer_sequence<unsigned, T::kColumnCount>{});
        return 1;
    }

    // Encodes one row at the buffer's write position; texts go to the pool
    // of the file being written. For a per-language string table only the
    // text column `lang` (1 the first) is written.
    int EntryToBuffer(const T* record, ByteBuffer& buffer, bool isString, int lang)
    {
        // The state is fresh for each row, so neither the fallback text nor the done flag carries
        // over from the record before.
        Encoding encoding{buffer, isString, lang, nullptr, false};
        encodeColumns(*record, encoding, std::make_integer_sequence<unsigned, T::kColumnCount>{});
        return 1;
    }

private:
    // What the columns of one row pass along while they are encoded from left to right. The
    // fallback points into the record being encoded and is valid only as long as that record.
    struct Encoding {
        ByteBuffer& buffer;
        bool isString;
        int lang;
        const std::string* fallback;
        bool done;
    };

    static char* rowBytes(ByteBuffer& buffer) { return reinterpret_cast<char*>(buffer.contents()); }

    // The file's row size, capped at the bytes the record decodes: the file's
    // own claim never sizes an allocation beyond what is read from it.
    unsigned rowBufferSize() const
    {
        // For the letters "us" the width is 4 + 6 = 10: a file row size of 12 gives a buffer of
        // 10, and one of 8 gives 8. The distance between rows still follows the file's own size.
        const unsigned width = CZipFTable::GetDecodeWidth(T::kTypeString);
        return m_file.GetRowSize() < width ? m_file.GetRowSize() : width;
    }

    static bool validLanguage(MULTILANG lang) { return lang >= 0 && lang < MULTILANG_COUNT; }

    int load(const char* path, LOAD_FLAG flags, MULTILANG lang)
    {
        const bool defaultPath = !path || !*path;
        // The language matters only when it indexes the code array for the default name; with an
        // explicit path it is ignored.
        if (T::kPerLanguage && defaultPath && !validLanguage(lang)) {
            return 0;
        }
        // Without the reload bit a filled table counts as success, and neither the path nor the
        // file is looked at.
        if (GetNumRows() != 0 && !(flags & LOAD_FLAG_RELOAD)) {
            return 1;
        }
        // Emptying comes before the file is opened, so a load that then fails leaves the table
        // empty. Clear() does not know m_acceptedRows, which therefore needs its own reset.
        if (flags & LOAD_FLAG_CLEAR) {
            this->Clear();
            m_acceptedRows = 0;
        }
        // A table named Item gives "tables/Item.dbf", or "tables/Item_fr.dbf" for MULTILANG_FR
        // when it is per language.
        std::string name = defaultPath ? "tables/" + std::string(T::kTableName) : std::string(path);
        if (defaultPath) {
            name += T::kPerLanguage ? "_" + std::string(s_LangISO6391Str[lang]) + ".dbf" : ".dbf";
        }
        if (m_file.OpenFile(name.c_str()) != 1) {
            return 0;
        }
        const char* types = m_file.GetTypeString();
        // Decoding follows the letters compiled into T, so the file must have exactly the same
        // ones. The length test also refuses a type string with an embedded zero: "us" followed by
        // zeros compares equal, but its length 2 differs from a header count of 5.
        if (std::strcmp(types, T::kTypeString) != 0 || std::strlen(types) != m_file.GetColumnCount()) {
            m_file.Close();
            return 0;
        }
        this->m_columnCount = static_cast<int>(m_file.GetColumnCount());
        m_acceptedRows = m_file.GetRowCount();
        // The file stays open on purpose: ReadEntry and the text reads need it from now on.
        if (!m_cacheMode) {
            return 1;
        }
        const unsigned rows = m_file.GetRowCount();
        const unsigned rowSize = rowBufferSize();
        ByteBuffer buffer;
        for (unsigned n = 0; n < rows; ++n) {
            buffer.resize(rowSize);
            if (rowSize > 0) {
                m_file.LoadEntryBySN(n, rowBytes(buffer), rowSize);
            }
            T record;
            BufferToEntry(buffer, &record);
            const int id = CTableCache<T>::idOf(record);
            // With a repeated id the later row wins, while the counter still advances: two rows
            // with id 7 leave one record and add 2 to m_loadedRows.
            this->m_records.insert_or_assign(id, std::move(record));
            ++this->m_loadedRows;
        }
        // Closing has to wait until all rows are decoded, because the text columns are read from
        // the file during decoding.
        m_file.Close();
        return static_cast<unsigned>(this->m_loadedRows) == rows ? 1 : 0;
    }

    // The comma fold runs strictly in column order. The reads depend on it, since each one
    // continues where the previous column ended.
    template <unsigned... N>
    void decodeColumns(ByteBuffer& buffer, T& record, std::integer_sequence<unsigned, N...>) const
    {
        (decodeColumn<N>(buffer, record), ...);
    }

    template <unsigned N>
    void decodeColumn(ByteBuffer& buffer, T& record) const
    {
        // The letter is a compile-time constant, so only the matching branch is instantiated and a
        // text member is never read as a raw number.
        constexpr char letter = T::kTypeString[N];
        if constexpr (!tablerecord::isKnownLetter(letter)) {
            (void)buffer;
            (void)record;
            std::printf("Unknown field type in string: `%c`\n", letter);
        } else if constexpr (letter == 's') {
            // A text cell takes 6 bytes: a 4-byte absolute file offset and a 2-byte length. When
            // the text lies outside the file the member keeps its value, which is empty in a new
            // record.
            const uint32_t offset = buffer.read<uint32_t>();
            const uint16_t length = buffer.read<uint16_t>();
            m_file.ReadString(offset, length, record.*T::tableColumn(tablerecord::ColumnIndex<N>{}));
        } else {
            auto& member = record.*T::tableColumn(tablerecord::ColumnIndex<N>{});
            // The type read is the member's own, so its size must equal the width GetColumnWidth
            // gives the letter, such as 2 for 'h'; otherwise the columns after it would shift.
            member = buffer.read<std::remove_reference_t<decltype(member)>>();
        }
    }

    template <unsigned... N>
    void encodeColumns(const T& record, Encoding& encoding, std::integer_sequence<unsigned, N...>)
    {
        (encodeColumn<N>(record, encoding), ...);
    }

    template <unsigned N>
    void encodeColumn(const T& record, Encoding& encoding)
    {
        constexpr char letter = T::kTypeString[N];
        // Set once the wanted text column has been passed; it ends the row for the columns of any
        // letter.
        if (encoding.done) {
            return;
        }
        if constexpr (!tablerecord::isKnownLetter(letter)) {
            (void)record;
            std::printf("Unknown field type in string: `%c`\n", letter);
        } else if constexpr (letter == 's') {
            const std::string& text = record.*T::tableColumn(tablerecord::ColumnIndex<N>{});
            if (!encoding.isString) {
                appendText(text.data(), text.size(), encoding.buffer);
                return;
            }
            const int column = static_cast<int>(N);
            // Text column 1 is the English one, as the dump passes n + 1 and MULTILANG_EN is 0. It
            // is remembered before the skip below, so it is at hand for later languages.
            if (column == 1) {
                encoding.fallback = &text;
            }
            // With lang 3, text columns 1 and 2 are skipped, column 3 is written and a text column
            // 4 sets done.
            if (column < encoding.lang) {
                return;
            }
            if (column > encoding.lang) {
                encoding.done = true;
                return;
            }
            // An empty translation is replaced by the English text; for language 1 there is
            // nothing else to fall back to.
            const std::string& chosen =
                (!text.empty() || encoding.lang == 1 || !encoding.fallback) ? text : *encoding.fallback;
            // An empty text still writes its cell, which keeps the row at its full width.
            if (chosen.empty()) {
                appendText("", 0, encoding.buffer);
                return;
            }
            int length = 0;
            const char* filtered = filterString(chosen.c_str(), length, column == 2);
            // The filter counts its terminating NUL, which the pool adds by itself.
            appendText(filtered, length > 0 ? static_cast<size_t>(length) - 1 : 0, encoding.buffer);
        } else {
            encoding.buffer.write(record.*T::tableColumn(tablerecord::ColumnIndex<N>{}));
        }
    }

    // Writes the text into the string pool and its cell (offset, length) into the row.
    void appendText(const char* text, size_t length, ByteBuffer& buffer)
    {
        // A text of 70000 bytes is cut to 65535, and the cell stores the cut length so that it
        // matches the pool.
        const unsigned kept = static_cast<unsigned>(length < kMaxTextLength ? length : kMaxTextLength);
        buffer.write<uint32_t>(m_file.WriteString(text, kept));
        buffer.write<uint16_t>(static_cast<uint16_t>(kept));
    }

    int _dumpIndexed(const std::string& name)
    {
        if (m_file.IsFileOpen()) {
            m_file.Close();
        }
        // The name decides the form, not the record type: a match gives one file per language with
        // an id and one text, anything else a single file with all columns.
        const bool isString = name.find("String_") != std::string::npos;
        std::string base = name;
        if (isString) {
            // Cut the extension of the file name, not a dot in a folder name.
            const size_t slash = base.rfind('/');
            const size_t dot = base.find('.', slash == std::string::npos ? 0 : slash + 1);
            if (dot != std::string::npos) {
                base.resize(dot);
            }
        }
        ByteBuffer buffer;
        unsigned rowSize = 0;
        // Encodes the first record only to measure a row. No write file is open yet, so
        // WriteString stores nothing and returns 0; an id and one text give 4 + 6 = 10 bytes. An
        // empty table gives 0.
        if (!this->m_records.empty()) {
            EntryToBuffer(&this->m_records.begin()->second, buffer, isString, 1);
            rowSize = static_cast<unsigned>(buffer.wpos());
        }
        const int outputs = isString ? MULTILANG_COUNT : 1;
        int result = 1;
        for (int n = 0; n < outputs; ++n) {
            // For n = 0, "tables/String_X.dbf" becomes "tables/String_X_en.dbf".
            const std::string file = isString ? base + "_" + s_LangISO6391Str[n] + ".dbf" : name;
            const unsigned columns = isString ? 2u : static_cast<unsigned>(this->m_columnCount);
            if (!m_file.CreateFTable(file.c_str(), static_cast<unsigned>(this->m_loadedRows), columns, rowSize,
                                     isString ? "us" : T::kTypeString)) {
                // One file that cannot be created does not stop the other languages, but the whole
                // dump then reports 0.
                result = 0;
                continue;
            }
            // Drops the row left over from measuring, so that the first record starts at the front
            // of the buffer.
            buffer.clear();
            m_file.BeginWriteEntry();
            for (const auto& entry : this->m_records) {
                EntryToBuffer(&entry.second, buffer, isString, n + 1);
                m_file.WriteEntry(static_cast<unsigned>(entry.first), rowBytes(buffer));
                buffer.clear();
            }
            m_file.EndWriteEntry();
            m_file.Close();
        }
        return result;
    }

    CZipFTable m_file;
    // Does not change after construction, so a table never mixes the two ways of looking up.
    bool m_cacheMode;
    // Kept apart from m_loadedRows because file mode decodes no rows during a load, yet must still
    // report a filled table.
    unsigned m_acceptedRows = 0;
};

#endif
