#ifndef TOOLS_FONTGEN_FONTDESCRIPTION_H
#define TOOLS_FONTGEN_FONTDESCRIPTION_H

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fontgen {

typedef std::array<uint8_t, 4> Colour;  // R, G, B, A

// The pixels of one glyph or cell, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
};

struct Glyph {
    uint32_t code = 0;
    int xOffset = 0;
    int yOffset = 0;
    int advance = 0;
    Picture picture;
    // Where packing put it on the page.
    int x = 0;
    int y = 0;
};

struct Kerning {
    int first = 0;
    int second = 0;
    int amount = 0;
};

// A bitmap font: its ".fnt" text and its one page image.
struct Font {
    std::string fntName;
    std::string pageName;
    std::string face = "fontgen";
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int padding[4] = {0, 0, 0, 0};  // top, right, bottom, left
    int pageWidth = 256;
    int spacing = 1;
    std::vector<Glyph> glyphs;
    std::vector<Kerning> kernings;
    // A face to rasterise the characters from, after the drawn glyphs.
    std::string trueTypeFace;
    std::set<uint32_t> characters;
};

// A character map: a grid of equal cells, the first cell showing the first
// character; optionally its property-list description.
struct CharMap {
    std::string imageName;
    std::string plistName;
    int cellWidth = 0;
    int cellHeight = 0;
    int firstChar = 0;
    int columns = 0;
    struct Cell {
        int index = 0;
        Picture picture;
    };
    std::vector<Cell> cells;
};

struct Description {
    std::vector<Font> fonts;
    std::vector<CharMap> charMaps;
};

// Reads a description; exits with "path:line: message" on a bad one.
Description readDescription(const std::string& path);

}  // namespace fontgen

#endif
