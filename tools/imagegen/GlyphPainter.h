#ifndef TOOLS_IMAGEGEN_GLYPHPAINTER_H
#define TOOLS_IMAGEGEN_GLYPHPAINTER_H

#include "tools/imagegen/Painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace imagegen {

// Figures from Debian's colour emoji font and texts in DejaVu Sans Bold,
// drawn with FreeType. Faces open on first use and stay open.
class GlyphPainter {
public:
    static const char* const kEmojiFont;
    static const char* const kTextFont;

    GlyphPainter() = default;
    ~GlyphPainter();
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    // The emoji of the code point, scaled (area-averaged down, interpolated
    // up) to fit a square of
    // `size` pixels whose top-left is X, Y. False, with the reason, when
    // the font or its picture of the code point is missing.
    bool emoji(Painter& painter, int x, int y, int size, unsigned int code, std::string* error);
    // A line of UTF-8 text, `size` pixels high, centred on CX, CY.
    bool text(Painter& painter, int cx, int cy, int size, const Colour& colour, const std::string& text, std::string* error);

private:
    bool open(FT_Face* face, const char* path, std::string* error);

    FT_Library m_library = nullptr;
    FT_Face m_emoji = nullptr;
    FT_Face m_text = nullptr;
};

}  // namespace imagegen

#endif
