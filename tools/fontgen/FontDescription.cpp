/*
 * Parses a text description of bitmap fonts and character maps into a Description. A line's first
 * word picks its handler, and a font or charmap line opens a block that the following lines fill
 * until another opens. A picture given as art spans several lines, so m_art and m_pendingRows
 * carry it from its opening line through its row lines. A block is checked, and a TrueType face
 * rasterised into it, only when it ends, so its settings may come in any order.
 */
#include "tools/fontgen/FontDescription.h"

#include "tools/fontgen/TrueTypeFace.h"
#include "tools/tablegen/SourceReader.h"

#include <map>

namespace fontgen {

namespace {

using tablegen::Line;
using tablegen::SourceReader;
using tablegen::Token;

// Limits picture sides, cell sizes and the charmap grid, in pixels.
constexpr int kMaxSide = 4096;
// The highest Unicode code point; only range lines reach this far, since code() stops at 0xFFFF.
constexpr int kMaxCode = 0x10FFFF;

// Holds the state of one pass over one source. The handlers rely on fail() not returning:
// readOutput, for one, would otherwise go on with a null slot.
class Reader {
public:
    explicit Reader(const std::string& path) : m_source(path) {}

    Description read()
    {
        // Dot and space start out transparent, so art can use them without a colour line; a colour
        // line for either replaces this.
        m_palette['.'] = {0, 0, 0, 0};
        m_palette[' '] = {0, 0, 0, 0};
        for (const Line& line : m_source.lines())
            readLine(line);
        // Art cut short by the end of the input has no following line to report it, so the fault
        // is put on the line that opened the picture.
        if (m_pendingRows > 0)
            m_source.fail(*m_artLine, "the picture wants " + std::to_string(m_pendingRows) + " more row lines");
        // The last block has no later font or charmap line to close it, so its checks and
        // rasterising are run here, before the description is returned.
        finishBlock();
        return m_description;
    }

private:
    void readLine(const Line& line)
    {
        // Needs at least one token in the line.
        const std::string& word = line.tokens[0].text;
        // Rows are handled before the pending check because they are the one kind of line allowed
        // while a picture is incomplete.
        if (word == "row") {
            readRow(line);
            return;
        }
        // Refusing other lines here also keeps m_art valid: no glyph, cell, font or charmap can be
        // appended, and so move the picture, until its rows are in.
        if (m_pendingRows > 0)
            m_source.fail(line, "the picture wants " + std::to_string(m_pendingRows) + " more row lines");
        if (word == "font") {
            expectTokens(line, 1, "font");
            // Must come before the push and the change of m_kind and m_blockLine, since
            // finishBlock looks at the last entry of the old kind and reports against the old
            // block's line.
            finishBlock();
            m_description.fonts.push_back(Font());
            m_kind = kFont;
            m_blockLine = &line;
        } else if (word == "charmap") {
            finishBlock();
            readCharMap(line);
            m_blockLine = &line;
        } else if (word == "output") {
            readOutput(line);
        } else if (word == "colour") {
            expectTokens(line, 6, "colour C R G B A");
            if (line.tokens[1].text.size() != 1)
                m_source.fail(line, "colour wants one character");
            // The palette is shared by all blocks, and rows look colours up as they are read, so a
            // changed colour affects only later rows.
            m_palette[line.tokens[1].text[0]] = colour(line, 2);
        } else if (word == "glyph") {
            readGlyph(line);
        } else if (word == "cell") {
            readCell(line);
        } else if (word == "kerning") {
            expectTokens(line, 4, "kerning FIRST SECOND AMOUNT");
            Kerning kerning;
            kerning.first = code(line, line.tokens[1]);
            kerning.second = code(line, line.tokens[2]);
            kerning.amount = static_cast<int>(m_source.integer(line, line.tokens[3]));
            currentFont(line).kernings.push_back(kerning);
        } else {
            // Words not known above are tried as font settings, which is also where unknown ones
            // are refused.
            readFontSetting(line, word);
        }
    }

    // Settings go straight into the open font through currentFont, which refuses them outside one.
    // Repeating a single-valued setting overwrites it, while characters and range lines add to one
    // set.
    void readFontSetting(const Line& line, const std::string& word)
    {
        if (word == "face") {
            expectTokens(line, 2, "face TEXT");
            currentFont(line).face = line.tokens[1].text;
        } else if (word == "size") {
            // Zero passes here, but finishBlock refuses it for a font with a TrueType face.
            currentFont(line).size = number(line, "size N", 0, 1000);
        } else if (word == "line-height") {
            currentFont(line).lineHeight = number(line, "line-height N", 0, kMaxSide);
        } else if (word == "base") {
            currentFont(line).base = number(line, "base N", 0, kMaxSide);
        } else if (word == "page-width") {
            currentFont(line).pageWidth = number(line, "page-width N", 1, kMaxSide);
        } else if (word == "spacing") {
            currentFont(line).spacing = number(line, "spacing N", 0, 64);
        } else if (word == "truetype") {
            expectTokens(line, 2, "truetype FILE");
            currentFont(line).trueTypeFace = line.tokens[1].text;
        } else if (word == "characters") {
            expectTokens(line, 2, "characters \"TEXT\"");
            readCharacters(line, line.tokens[1].text, &currentFont(line).characters);
        } else if (word == "range") {
            expectTokens(line, 3, "range FIRST LAST");
            const int first = bounded(line, line.tokens[1], 0, kMaxCode);
            // Using first as the lower bound refuses a reversed range. Both ends are included:
            // range 65 67 adds 65, 66 and 67.
            const int last = bounded(line, line.tokens[2], first, kMaxCode);
            for (int c = first; c <= last; ++c)
                currentFont(line).characters.insert(static_cast<uint32_t>(c));
        } else if (word == "padding") {
            expectTokens(line, 5, "padding TOP RIGHT BOTTOM LEFT");
            Font& font = currentFont(line);
            for (int i = 0; i < 4; ++i)
                font.padding[i] = static_cast<int>(m_source.integer(line, line.tokens[1 + i]));
        } else {
            m_source.fail(line, "unknown word " + word);
        }
    }

    // The code points of a UTF-8 text.
    void readCharacters(const Line& line, const std::string& text, std::set<uint32_t>* out)
    {
        for (size_t i = 0; i < text.size();) {
            const unsigned char lead = static_cast<unsigned char>(text[i]);
            // The lead byte's high bits tell how many continuation bytes follow. A stray
            // continuation byte such as 0x80 matches no pattern and gives -1.
            const int extra = lead < 0x80           ? 0
                              : (lead >> 5) == 0x6  ? 1
                              : (lead >> 4) == 0xE  ? 2
                              : (lead >> 3) == 0x1E ? 3
                                                    : -1;
            if (extra < 0)
                m_source.fail(line, "the characters are not UTF-8");
            // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
            // extra bytes. Plain ASCII skips it, because 0x3F would cut 'A' (0x41) down to 1.
            uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
            for (int k = 1; k <= extra; ++k) {
                // The length test comes first so that a sequence cut off by the end of the text is
                // refused without reading past it.
                if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                    m_source.fail(line, "the characters are not UTF-8");
                // Each continuation byte adds six bits. For the bytes C3 A9, the lead leaves 3,
                // and 3 << 6 | 0x29 gives 0xE9.
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            }
            // The set drops repeated characters and keeps them sorted.
            out->insert(code);
            i += static_cast<size_t>(extra) + 1;
        }
    }

    void readCharMap(const Line& line)
    {
        // charmap cell W H first CODE columns N
        expectTokens(line, 8, "charmap cell W H first CODE columns N");
        if (line.tokens[1].text != "cell" || line.tokens[4].text != "first" || line.tokens[6].text != "columns")
            m_source.fail(line, "charmap wants cell W H first CODE columns N");
        CharMap map;
        map.cellWidth = bounded(line, line.tokens[2], 1, kMaxSide);
        map.cellHeight = bounded(line, line.tokens[3], 1, kMaxSide);
        map.firstChar = code(line, line.tokens[5]);
        // Keeps the image width within kMaxSide: cells 16 wide allow at most 256 columns. The
        // lower bound of 1 also keeps readCell's division by columns valid.
        map.columns = bounded(line, line.tokens[7], 1, kMaxSide / map.cellWidth);
        m_description.charMaps.push_back(map);
        m_kind = kCharMap;
    }

    // A font writes a ".fnt" and its ".png" page; a character map its
    // ".png" image and optionally a ".plist"; each once, in one folder.
    void readOutput(const Line& line)
    {
        expectTokens(line, 2, "output NAME");
        const std::string file = name(line, line.tokens[1]);
        // Without a dot, npos + 1 wraps to 0 and the whole name counts as the extension.
        const std::string extension = file.substr(file.find_last_of('.') + 1);
        // The open block's kind and the extension together choose the field to fill; a slot
        // already filled means a repeated output.
        std::string* slot = nullptr;
        if (m_kind == kFont && extension == "fnt")
            slot = &m_description.fonts.back().fntName;
        else if (m_kind == kFont && extension == "png")
            slot = &m_description.fonts.back().pageName;
        else if (m_kind == kCharMap && extension == "png")
            slot = &m_description.charMaps.back().imageName;
        else if (m_kind == kCharMap && extension == "plist")
            slot = &m_description.charMaps.back().plistName;
        else
            m_source.fail(line, "a font writes a .fnt and a .png, a charmap a .png and a .plist");
        if (!slot->empty())
            m_source.fail(line, "a second ." + extension + " output");
        *slot = file;
    }

    // The block before the next font or charmap, or before the end.
    void finishBlock()
    {
        // Does nothing while m_kind is kNone, as when the first font or charmap line arrives.
        if (m_kind == kFont) {
            const Font& font = m_description.fonts.back();
            if (font.fntName.empty() || font.pageName.empty())
                m_source.fail(*m_blockLine, "a font wants an output .fnt and an output .png");
            if (folderOf(font.fntName) != folderOf(font.pageName))
                m_source.fail(*m_blockLine, "the page must sit in the folder of the .fnt");
            // Comparing the two empty() results demands both or neither, so a font with only drawn
            // glyphs passes.
            if (font.trueTypeFace.empty() != font.characters.empty())
                m_source.fail(*m_blockLine, "a face wants characters and characters want a face");
            if (!font.trueTypeFace.empty()) {
                if (font.size == 0)
                    m_source.fail(*m_blockLine, "a face wants a size");
                const std::vector<uint32_t> characters(font.characters.begin(), font.characters.end());
                // Rasterising waits until here because the size and more characters may follow the
                // truetype line. The characters go in as a vector in ascending code order.
                rasterise(font.trueTypeFace, characters, &m_description.fonts.back());
            }
        } else if (m_kind == kCharMap) {
            const CharMap& map = m_description.charMaps.back();
            if (map.imageName.empty())
                m_source.fail(*m_blockLine, "a charmap wants an output .png");
            // The plist is optional, so folders are compared only when one was named.
            if (!map.plistName.empty() && folderOf(map.plistName) != folderOf(map.imageName))
                m_source.fail(*m_blockLine, "the image must sit in the folder of the plist");
        }
    }

    void readGlyph(const Line& line)
    {
        // glyph CODE W H XOFFSET YOFFSET ADVANCE (fill R G B A | art)
        if (line.tokens.size() < 8)
            m_source.fail(line, "glyph wants CODE W H XOFFSET YOFFSET ADVANCE and fill R G B A or art");
        Glyph glyph;
        glyph.code = static_cast<uint32_t>(code(line, line.tokens[1]));
        const int width = bounded(line, line.tokens[2], 0, kMaxSide);
        const int height = bounded(line, line.tokens[3], 0, kMaxSide);
        glyph.xOffset = static_cast<int>(m_source.integer(line, line.tokens[4]));
        glyph.yOffset = static_cast<int>(m_source.integer(line, line.tokens[5]));
        glyph.advance = static_cast<int>(m_source.integer(line, line.tokens[6]));
        Font& font = currentFont(line);
        // The glyph is stored before its picture is read, because art keeps a pointer to the
        // picture that later row lines write through; a pointer into the local glyph would not
        // outlast this call.
        font.glyphs.push_back(glyph);
        readPicture(line, 7, width, height, &font.glyphs.back().picture);
    }

    void readCell(const Line& line)
    {
        // cell CODE (fill R G B A | art)
        if (line.tokens.size() < 3)
            m_source.fail(line, "cell wants CODE and fill R G B A or art");
        CharMap& map = currentCharMap(line);
        // Cells are numbered from the map's first character: with first 32, "A" (65) becomes index
        // 33.
        const int index = code(line, line.tokens[1]) - map.firstChar;
        if (index < 0)
            m_source.fail(line, "the cell lies before the first character");
        // The quotient is the cell's row, counted from 0. With 16 columns and cells 32 high, 128
        // rows fit, so index 2047 passes and 2048 is refused.
        if (index / map.columns >= kMaxSide / map.cellHeight)
            m_source.fail(line, "the cell makes the image too high");
        CharMap::Cell cell;
        cell.index = index;
        map.cells.push_back(cell);
        readPicture(line, 2, map.cellWidth, map.cellHeight, &map.cells.back().picture);
    }

    // "fill R G B A" paints it at once; "art" takes the next height row lines.
    void readPicture(const Line& line, size_t at, int width, int height, Picture* picture)
    {
        // The callers have checked that a token exists at this position: 7 for a glyph, 2 for a
        // cell.
        picture->width = width;
        picture->height = height;
        const std::string& how = line.tokens[at].text;
        if (how == "fill") {
            if (line.tokens.size() != at + 5)
                m_source.fail(line, "fill wants R G B A");
            picture->pixels.assign(static_cast<size_t>(width) * height, colour(line, at + 1));
        } else if (how == "art" && line.tokens.size() == at + 1) {
            picture->pixels.reserve(static_cast<size_t>(width) * height);
            m_art = picture;
            m_artLine = &line;
            // A height of 0 leaves nothing pending, so the picture is complete at once and a row
            // line after it is refused.
            m_pendingRows = height;
        } else {
            m_source.fail(line, "wants fill R G B A or art");
        }
    }

    void readRow(const Line& line)
    {
        if (m_pendingRows == 0)
            m_source.fail(line, "a row line outside a picture");
        expectTokens(line, 2, "row \"PIXELS\"");
        const std::string& row = line.tokens[1].text;
        // Width is counted in bytes, one palette character per pixel.
        if (static_cast<int>(row.size()) != m_art->width)
            m_source.fail(line, "the row wants " + std::to_string(m_art->width) + " characters");
        for (char c : row) {
            auto found = m_palette.find(c);
            if (found == m_palette.end())
                m_source.fail(line, std::string("no colour line for '") + c + "'");
            // Pixels are appended left to right, row after row, so the vector ends up with width
            // times height entries once the last row is in.
            m_art->pixels.push_back(found->second);
        }
        --m_pendingRows;
    }

    // The reference stays good only until another font is appended, so handlers fetch it afresh
    // for their line.
    Font& currentFont(const Line& line)
    {
        if (m_kind != kFont)
            m_source.fail(line, line.tokens[0].text + " outside a font");
        return m_description.fonts.back();
    }

    CharMap& currentCharMap(const Line& line)
    {
        if (m_kind != kCharMap)
            m_source.fail(line, line.tokens[0].text + " outside a charmap");
        return m_description.charMaps.back();
    }

    // The count includes the leading word, so "output NAME" is 2.
    void expectTokens(const Line& line, size_t count, const char* usage)
    {
        if (line.tokens.size() != count)
            m_source.fail(line, std::string("wants ") + usage);
    }

    int number(const Line& line, const char* usage, int low, int high)
    {
        expectTokens(line, 2, usage);
        return bounded(line, line.tokens[1], low, high);
    }

    int bounded(const Line& line, const Token& token, int low, int high)
    {
        // The range is tested on the 64-bit value, so a huge number is refused rather than wrapped
        // by the narrowing to int.
        const int64_t value = m_source.integer(line, token);
        if (value < low || value > high)
            m_source.fail(line, token.text + " is outside " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<int>(value);
    }

    // A number, or one quoted character standing for its byte.
    int code(const Line& line, const Token& token)
    {
        if (token.quoted) {
            if (token.text.size() != 1)
                m_source.fail(line, "a quoted code wants one character");
            // Quoting decides the meaning: "7" in quotes is 55, a bare 7 is 7. The unsigned cast
            // keeps bytes from 0x80 up positive.
            return static_cast<unsigned char>(token.text[0]);
        }
        return bounded(line, token, 0, 0xFFFF);
    }

    // Reads four tokens from position at, in the order R, G, B, A; callers check the token count
    // first.
    Colour colour(const Line& line, size_t at)
    {
        Colour rgba;
        for (size_t c = 0; c < 4; ++c)
            rgba[c] = static_cast<uint8_t>(bounded(line, line.tokens[at + c], 0, 255));
        return rgba;
    }

    std::string name(const Line& line, const Token& token)
    {
        const std::string& text = token.text;
        // Any ".." is refused, even inside a file name such as a..png.
        if (text.empty() || text[0] == '/' || text.find("..") != std::string::npos)
            m_source.fail(line, "wants a relative file name, got " + text);
        return text;
    }

    static std::string folderOf(const std::string& path)
    {
        const size_t slash = path.rfind('/');
        // The slash is kept: "ui/a.fnt" gives "ui/", and a bare "a.fnt" gives an empty folder.
        return slash == std::string::npos ? "" : path.substr(0, slash + 1);
    }

    enum Kind { kNone, kFont, kCharMap };

    SourceReader m_source;
    Description m_description;
    std::map<char, Colour> m_palette;
    Kind m_kind = kNone;
    // Points at a line owned by m_source, as m_artLine does. Both are used after the loop in
    // read() ends, so the lines must stay in place as long as the reader.
    const Line* m_blockLine = nullptr;
    // Points into the last glyph or cell, and is followed only while m_pendingRows is above 0.
    Picture* m_art = nullptr;
    const Line* m_artLine = nullptr;
    int m_pendingRows = 0;
};

}  // namespace

// Uses a new Reader per call, so no palette or open block carries over between descriptions.
Description readDescription(const std::string& path)
{
    return Reader(path).read();
}

}  // namespace fontgen
