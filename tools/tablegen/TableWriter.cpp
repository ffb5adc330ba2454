/*
 * Turns a parsed table source into the bytes of a binary table: header, row ids, type string,
 * fixed-size rows, then a pool of texts. Reading and layout are separate steps, because cells hold
 * absolute pool offsets that are known only once the rows are counted. readTable checks the lines
 * and collects sorted rows plus the requested overrides in a Table; layOut computes the offsets,
 * writes the sections and applies the overrides last. buildTable chains the two, while
 * buildStringTables fills one Table per language itself and shares only layOut. Bad input ends the
 * program through the source's fail.
 */
#include "tools/tablegen/TableWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tablegen {

namespace {

// Eleven header words of 4 bytes each; layOut counts its section offsets from here.
constexpr uint32_t kHeaderSize = 44;
// The order matches the order of the texts in a string row, so an index into one is an index into
// the other.
const char* const kLanguages[] = {"en", "fr", "de", "it", "es", "br", "ja", "ko", "zh", "ru"};

// Bytes a column takes in a row. An 's' cell is a 4-byte offset and a 2-byte length. 0 marks an
// unknown letter, which readTable and layOut must both skip so that cells and columns stay in
// step.
unsigned columnWidth(char type)
{
    switch (type) {
    case 'u': case 'i': case 'k': case 'f': return 4;
    case 'h': return 2;
    case 'c': return 1;
    case 'b': case 'l': return 8;
    case 's': return 6;
    default: return 0;
    }
}

// Appends the low width bytes, lowest first: 0x0102 with width 2 gives 02 01. Negative values come
// in sign-extended to 64 bits, so cutting them to the width keeps their two's complement form.
void putLe(std::string& out, uint64_t value, unsigned width)
{
    for (unsigned n = 0; n < width; ++n) {
        out += static_cast<char>((value >> (8 * n)) & 0xFF);
    }
}

// Overwrites four bytes in place, so at + 4 must not pass the end of the string.
void setLe32(std::string& out, size_t at, uint32_t value)
{
    for (unsigned n = 0; n < 4; ++n) {
        out[at + n] = static_cast<char>((value >> (8 * n)) & 0xFF);
    }
}

// A text cell either adds its text to the pool or names raw offset and length.
struct Cell {
    uint64_t bits = 0;
    bool isText = false;
    bool raw = false;
    // The pool's position depends on the row count and row size, so the base is added in layOut
    // and not while reading.
    bool poolRelative = false;
    std::string text;
    uint64_t rawOffset = 0;
    uint64_t rawLength = 0;
};

// Holds one cell per column of known letter, in type order. The id is kept apart from the cells
// because it is also the sort key and is written to the id list ahead of the rows.
struct Row {
    uint32_t id = 0;
    std::vector<Cell> cells;
};

struct Table {
    std::string types;
    std::vector<Row> rows;
    bool forcedRowSize = false;
    uint32_t rowSize = 0;
    // Header word index and its new value. They are applied in source order, so the last of
    // several entries for one word wins.
    std::vector<std::pair<unsigned, uint32_t>> words;
    bool truncated = false;
    int64_t truncate = 0;
};

Cell numberCell(const SourceReader& source, const Line& line, const Token& token, char type)
{
    Cell cell;
    if (type == 'f') {
        // strtof reports a range error through errno but leaves it alone on success, so an older
        // value has to be cleared first.
        errno = 0;
        char* end = nullptr;
        float value = std::strtof(token.text.c_str(), &end);
        if (token.quoted || errno != 0 || *end != '\0' || token.text.empty()) {
            source.fail(line, "expected a float, got " + token.text);
        }
        // The cell keeps the float's bit pattern, not a converted number: 1.0 becomes 0x3F800000.
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        cell.bits = bits;
        return cell;
    }
    const unsigned width = columnWidth(type);
    // Eight-byte columns skip the range check below, whose shift by 64 bits would be undefined. A
    // leading minus picks the signed reader; other values go through the unsigned one, whose
    // result can exceed the int64_t maximum.
    if (type == 'b' || type == 'l') {
        cell.bits = token.text[0] == '-' ? static_cast<uint64_t>(source.integer(line, token))
                                         : source.unsignedInteger(line, token);
        return cell;
    }
    const int64_t value = source.integer(line, token);
    // Apart from 'u' and 'k', a column takes both signed and unsigned spellings of its width: 'h'
    // accepts -32768 to 65535, 'c' accepts -128 to 255.
    const int64_t low = (type == 'u' || type == 'k') ? 0 : -(int64_t(1) << (8 * width - 1));
    const int64_t high = (int64_t(1) << (8 * width)) - 1;
    if (value < low || value > high) {
        source.fail(line, "value " + token.text + " does not fit column type " + type);
    }
    cell.bits = static_cast<uint64_t>(value);
    return cell;
}

Cell textCell(const SourceReader& source, const Line& line, const Token& token)
{
    Cell cell;
    cell.isText = true;
    if (token.quoted) {
        // The length field of a text cell has two bytes.
        if (token.text.size() > 0xFFFF) {
            source.fail(line, "a text holds at most 65535 bytes");
        }
        cell.text = token.text;
        return cell;
    }
    // "@pool+N:L" or "@N:L"
    std::string spec = token.text;
    size_t colon = spec.find(':');
    if (spec.size() < 2 || spec[0] != '@' || colon == std::string::npos) {
        source.fail(line, "a text cell is quoted or @OFFSET:LENGTH, got " + spec);
    }
    // For "@pool+4:2" the colon is at 7, so this yields "pool+4", which is cut to "4" below, and
    // the length is read from "2".
    std::string offset = spec.substr(1, colon - 1);
    if (offset.compare(0, 5, "pool+") == 0) {
        cell.poolRelative = true;
        offset = offset.substr(5);
    }
    cell.raw = true;
    cell.rawOffset = source.unsignedInteger(line, Token{offset, false});
    cell.rawLength = source.unsignedInteger(line, Token{spec.substr(colon + 1), false});
    if (cell.rawOffset > 0xFFFFFFFFu || cell.rawLength > 0xFFFF) {
        source.fail(line, "raw text cell out of range: " + spec);
    }
    return cell;
}

Table readTable(const SourceReader& source)
{
    Table table;
    bool haveTypes = false;
    for (const Line& line : source.lines()) {
        const std::string& keyword = line.tokens[0].text;
        const size_t arguments = line.tokens.size() - 1;
        // A second "types" line falls through to the failure branch, so the columns cannot change
        // once rows have been read.
        if (keyword == "types" && arguments == 1 && !haveTypes) {
            table.types = line.tokens[1].text;
            haveTypes = true;
        } else if (keyword == "row" && haveTypes) {
            Row row;
            size_t next = 1;
            // Walks the type letters and the values side by side; next moves only for letters that
            // take a value. With types "us", a row needs exactly two values after the keyword.
            for (char type : table.types) {
                if (columnWidth(type) == 0) {
                    continue;
                }
                if (next >= line.tokens.size()) {
                    source.fail(line, "too few values for types " + table.types);
                }
                const Token& token = line.tokens[next++];
                row.cells.push_back(type == 's' ? textCell(source, line, token)
                                                : numberCell(source, line, token, type));
            }
            if (next != line.tokens.size()) {
                source.fail(line, "too many values for types " + table.types);
            }
            // A text cell leaves bits at 0, so a table whose first column is 's' gets id 0 for its
            // rows. An 8-byte first column gives its low 32 bits.
            row.id = row.cells.empty() ? 0 : static_cast<uint32_t>(row.cells[0].bits);
            table.rows.push_back(row);
        } else if (keyword == "rowsize" && arguments == 1) {
            table.forcedRowSize = true;
            table.rowSize = static_cast<uint32_t>(source.unsignedInteger(line, line.tokens[1]));
        } else if (keyword == "word" && arguments == 2) {
            uint64_t word = source.unsignedInteger(line, line.tokens[1]);
            // Keeps setLe32 inside the 44 header bytes, since word 10 starts at 40.
            if (word > 10) {
                source.fail(line, "the header has words 0 to 10");
            }
            table.words.emplace_back(static_cast<unsigned>(word),
                                     static_cast<uint32_t>(source.unsignedInteger(line, line.tokens[2])));
        } else if (keyword == "truncate" && arguments == 1) {
            table.truncated = true;
            table.truncate = source.integer(line, line.tokens[1]);
        } else {
            source.fail(line, haveTypes ? "unknown line " + keyword : "the source begins with \"types\"");
        }
    }
    if (!haveTypes) {
        std::fprintf(stderr, "%s: no \"types\" line\n", source.path().c_str());
        std::exit(1);
    }
    // The sort must be stable so that rows with equal ids stay in source order. It comes before
    // the layout, so it also settles the order of texts in the pool.
    std::stable_sort(table.rows.begin(), table.rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    return table;
}

// Works out where each section starts before writing a cell. For types "us" and two rows, the row
// size is 10, the types start at 44 + 8 = 52, the rows at 52 + 2 + 1 = 55 and the pool at 55 + 20
// = 75. A first text "ab" is then stored as offset 75, length 2, and the next text starts at 78.
std::string layOut(const Table& table)
{
    unsigned naturalSize = 0;
    for (char type : table.types) {
        naturalSize += columnWidth(type);
    }
    const uint32_t rowCount = static_cast<uint32_t>(table.rows.size());
    const uint32_t rowSize = table.forcedRowSize ? table.rowSize : naturalSize;
    const uint32_t typeOffset = kHeaderSize + 4 * rowCount;
    const uint32_t rowsOffset = typeOffset + static_cast<uint32_t>(table.types.size()) + 1;
    const uint32_t poolOffset = rowsOffset + rowCount * rowSize;

    std::string pool;
    std::string rows;
    for (const Row& row : table.rows) {
        std::string bytes;
        size_t cell = 0;
        for (char type : table.types) {
            const unsigned width = columnWidth(type);
            if (width == 0) {
                continue;
            }
            const Cell& value = row.cells[cell++];
            if (!value.isText) {
                putLe(bytes, value.bits, width);
            } else if (value.raw) {
                putLe(bytes, value.rawOffset + (value.poolRelative ? poolOffset : 0), 4);
                putLe(bytes, value.rawLength, 2);
            } else {
                // The pool's current size is where this text will start, so the offset must be
                // taken before the text is appended. The stored length leaves out the closing zero
                // byte.
                putLe(bytes, poolOffset + pool.size(), 4);
                putLe(bytes, value.text.size(), 2);
                pool += value.text;
                pool += '\0';
            }
        }
        // A forced row size cuts or pads here, after the cells are built, so a text whose cell is
        // cut off still enters the pool.
        bytes.resize(rowSize, '\0');
        rows += bytes;
    }

    std::string file;
    // Words 3 and 4 count the rows and type letters, unknown letters included; words 5 to 9 are
    // the header size, type offset, rows offset, row size and pool offset.
    const uint32_t header[11] = {0x0053424Du, 0, 0x00100000u, rowCount, static_cast<uint32_t>(table.types.size()),
                                 kHeaderSize, typeOffset, rowsOffset, rowSize, poolOffset, 0};
    for (uint32_t word : header) {
        putLe(file, word, 4);
    }
    for (const Row& row : table.rows) {
        putLe(file, row.id, 4);
    }
    file += table.types;
    file += '\0';
    file += rows;
    file += pool;
    // Patching follows the layout, so a changed word does not move any section. It must precede
    // the truncation, which may cut into the header.
    for (const auto& word : table.words) {
        setLe32(file, 4 * word.first, word.second);
    }
    if (table.truncated) {
        // A negative count is taken from the end: -1 on 100 bytes leaves 99. The clamp means the
        // file never grows and the size never drops below 0.
        int64_t size = table.truncate >= 0 ? table.truncate : static_cast<int64_t>(file.size()) + table.truncate;
        file.resize(static_cast<size_t>(std::clamp<int64_t>(size, 0, static_cast<int64_t>(file.size()))));
    }
    return file;
}

}  // namespace

std::string buildTable(const SourceReader& source)
{
    return layOut(readTable(source));
}

std::vector<std::pair<std::string, std::string>> buildStringTables(const SourceReader& source)
{
    struct Text {
        uint32_t id;
        std::vector<std::string> texts;
    };
    std::vector<Text> rows;
    for (const Line& line : source.lines()) {
        // Twelve tokens are the keyword, the id and ten texts.
        if (line.tokens[0].text != "row" || line.tokens.size() < 3 || line.tokens.size() > 12) {
            source.fail(line, "expected: row ID \"text\" ... (one to ten texts)");
        }
        Text row;
        // Reading the id as a 'u' column brings its check for 0 to 4294967295.
        row.id = static_cast<uint32_t>(numberCell(source, line, line.tokens[1], 'u').bits);
        for (size_t n = 2; n < line.tokens.size(); ++n) {
            if (!line.tokens[n].quoted) {
                source.fail(line, "texts are quoted");
            }
            row.texts.push_back(line.tokens[n].text);
        }
        rows.push_back(row);
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (size_t language = 0; language < 10; ++language) {
        Table table;
        table.types = "us";
        for (const Text& text : rows) {
            Row row;
            row.id = text.id;
            Cell id;
            id.bits = text.id;
            Cell cell;
            cell.isText = true;
            // An empty first text has nothing to fall back on and stays empty.
            cell.text = language < text.texts.size() && !text.texts[language].empty() ? text.texts[language]
                                                                                      : text.texts[0];
            row.cells = {id, cell};
            table.rows.push_back(row);
        }
        std::stable_sort(table.rows.begin(), table.rows.end(),
                         [](const Row& a, const Row& b) { return a.id < b.id; });
        files.emplace_back(kLanguages[language], layOut(table));
    }
    return files;
}

}  // namespace tablegen
