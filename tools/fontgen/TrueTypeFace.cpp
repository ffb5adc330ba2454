/*
 * Renders characters of a font file through FreeType and appends them as glyphs to a font, after
 * those it already holds. The face is opened and sized first, since the line metrics and the
 * bitmaps depend on the size; then the characters are loaded one by one and copied out. A failure
 * at any checked step ends the process.
 */
#include "tools/fontgen/TrueTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace fontgen {

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& message)
{
    std::fprintf(stderr, "fontgen: %s: %s\n", where.c_str(), message.c_str());
    std::exit(1);
}

std::string codeName(uint32_t code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

// 26.6 fixed point to whole pixels, rounded.
int pixels(long value)
{
    // Adding 32, half of 64, rounds to the nearest pixel: 95 (about 1.48) gives 1 and 96 (1.5)
    // gives 2.
    return static_cast<int>((value + 32) >> 6);
}

Picture picture(const FT_Bitmap& bitmap)
{
    Picture out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // Rows are pitch bytes apart, which can be more than the width, so the row start cannot be
        // computed from the width.
        const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        for (int column = 0; column < out.width; ++column)
            out.pixels.push_back(Colour{255, 255, 255, line[column]});
    }
    return out;
}

}  // namespace

void rasterise(const std::string& facePath, const std::vector<uint32_t>& characters, Font* font)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        fail(facePath, "FreeType does not start");
    FT_Face face = nullptr;
    if (FT_New_Face(library, facePath.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        fail(facePath, "not a face FreeType reads");
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font->size)) != 0)
        fail(facePath, "no size " + std::to_string(font->size));
    const int ascender = pixels(face->size->metrics.ascender);
    // Zero means the description gave no value; a given one is kept.
    if (font->lineHeight == 0)
        font->lineHeight = pixels(face->size->metrics.height);
    if (font->base == 0)
        font->base = ascender;
    for (uint32_t code : characters) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 is the face's missing-glyph picture, which would otherwise be drawn in place of
        // the character.
        if (index == 0)
            fail(facePath, "has no glyph for " + codeName(code));
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            fail(facePath, "cannot render " + codeName(code));
        const FT_GlyphSlot slot = face->glyph;
        Glyph glyph;
        glyph.code = code;
        glyph.xOffset = slot->bitmap_left;
        // bitmap_top counts up from the baseline while yOffset counts down from the line's top:
        // ascender 12 and bitmap_top 9 give 3.
        glyph.yOffset = ascender - slot->bitmap_top;
        glyph.advance = pixels(slot->advance.x);
        // The slot belongs to the face and is reused by the next load, so the pixels are copied
        // now.
        glyph.picture = picture(slot->bitmap);
        font->glyphs.push_back(glyph);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace fontgen
