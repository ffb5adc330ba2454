/*
 * Turns code points into pixels: FreeType loads a glyph, and its bitmap goes pixel by pixel to a
 * Painter, which does the blending and the clipping. Both drawing methods first pass through
 * open(), which starts the one shared library and keeps each face for later calls. Emoji are
 * resampled here from the font's colour picture, while text is rendered by FreeType at the wanted
 * size and placed by pen advances. Failures to open a font, set its size or find an emoji come
 * back as false with the reason in *error.
 */
#include "tools/imagegen/GlyphPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace imagegen {

const char* const GlyphPainter::kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const char* const GlyphPainter::kTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

namespace {

// Decodes UTF-8 by the lead byte, which tells how many bytes follow. A stray continuation byte, an
// impossible lead or a sequence cut off by the end of the text becomes U+FFFD and skips a single
// byte, so decoding picks up again at the next one.
std::vector<unsigned int> codePoints(const std::string& text)
{
    std::vector<unsigned int> codes;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra > text.size() - 1) {
            codes.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: five, four or three bits. For the bytes C3 A9,
        // extra is 1, C3 leaves 3, and 3 << 6 | 0x29 gives 0xE9.
        unsigned int code = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        codes.push_back(code);
        i += extra + 1;
    }
    return codes;
}

}  // namespace

// The faces belong to the library, so they must be released before it.
GlyphPainter::~GlyphPainter()
{
    if (m_emoji)
        FT_Done_Face(m_emoji);
    if (m_text)
        FT_Done_Face(m_text);
    if (m_library)
        FT_Done_FreeType(m_library);
}

bool GlyphPainter::open(FT_Face* face, const char* path, std::string* error)
{
    if (*face)
        return true;
    if (!m_library && FT_Init_FreeType(&m_library) != 0) {
        *error = "FreeType does not start";
        return false;
    }
    // A failed face goes back to null, so a later call tries again and the destructor has nothing
    // to release.
    if (FT_New_Face(m_library, path, 0, face) != 0) {
        *face = nullptr;
        *error = std::string("cannot open the font ") + path + " (dev.sh installs it)";
        return false;
    }
    return true;
}

bool GlyphPainter::emoji(Painter& painter, int x, int y, int size, unsigned int code, std::string* error)
{
    if (!open(&m_emoji, kEmojiFont, error))
        return false;
    // The colour font holds bitmaps at fixed sizes: take the largest.
    if (m_emoji->num_fixed_sizes > 0)
        FT_Select_Size(m_emoji, m_emoji->num_fixed_sizes - 1);
    const FT_UInt index = FT_Get_Char_Index(m_emoji, code);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", code);
    // Index 0 is the font's missing glyph, so it counts as a failure instead of being drawn.
    // FT_LOAD_COLOR is what asks for the colour picture; a glyph that comes as an outline is
    // rendered first and then has to pass the BGRA check below.
    if (index == 0 || FT_Load_Glyph(m_emoji, index, FT_LOAD_COLOR) != 0 ||
        (m_emoji->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(m_emoji->glyph, FT_RENDER_MODE_NORMAL) != 0)) {
        *error = std::string("no emoji for ") + name;
        return false;
    }
    // This refers to the face's own glyph slot, which the next load overwrites, so no other glyph
    // may be loaded from this face until the drawing is done.
    const FT_Bitmap& bitmap = m_emoji->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) {
        *error = std::string("the emoji for ") + name + " is not a colour bitmap";
        return false;
    }
    const double sourceW = bitmap.width, sourceH = bitmap.rows;
    // The smaller ratio keeps the proportions and the whole picture inside the square. A 100 x 50
    // picture in a square of 50 gets scale 0.5, is drawn 50 x 25 and starts 12.5 pixels below y.
    const double scale = std::min(size / sourceW, size / sourceH);
    const double drawnW = sourceW * scale, drawnH = sourceH * scale;
    const double left = x + (size - drawnW) / 2, top = y + (size - drawnH) / 2;
    for (int py = static_cast<int>(std::floor(top)); py < std::ceil(top + drawnH); ++py) {
        for (int px = static_cast<int>(std::floor(left)); px < std::ceil(left + drawnW); ++px) {
            // The source area under this pixel, averaged (premultiplied samples).
            const double sx0 = std::max(0.0, (px - left) / scale), sx1 = std::min(sourceW, (px + 1 - left) / scale);
            const double sy0 = std::max(0.0, (py - top) / scale), sy1 = std::min(sourceH, (py + 1 - top) / scale);
            if (sx1 <= sx0 || sy1 <= sy0)
                continue;
            double sum[4] = {0, 0, 0, 0};
            // The source area of one whole target pixel: 4 source pixels at scale 0.5. It is not
            // reduced where the picture covers just part of the pixel, so such edge pixels come
            // out fainter and the rim is smooth.
            double area = 1 / (scale * scale);
            if (scale > 1) {
                // Larger than the font's picture: interpolated between its
                // four nearest pixels, so edges stay smooth, not blocky.
                area = 1;
                // Sample values sit at pixel centres, hence the two halves. At scale 2 with left
                // 0, px 3 gives 3.5 / 2 - 0.5 = 1.25: three quarters of source column 1 and one
                // quarter of column 2. The clamp repeats the border pixels outwards.
                const double fx = std::clamp((px + 0.5 - left) / scale - 0.5, 0.0, sourceW - 1);
                const double fy = std::clamp((py + 0.5 - top) / scale - 0.5, 0.0, sourceH - 1);
                const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                const int jx = std::min(ix + 1, static_cast<int>(bitmap.width) - 1);
                const int jy = std::min(iy + 1, static_cast<int>(bitmap.rows) - 1);
                const double tx = fx - ix, ty = fy - iy;
                const int xs[2] = {ix, jx}, ys[2] = {iy, jy};
                const double wxs[2] = {1 - tx, tx}, wys[2] = {1 - ty, ty};
                for (int j = 0; j < 2; ++j) {
                    for (int i = 0; i < 2; ++i) {
                        const unsigned char* s = bitmap.buffer + static_cast<long>(ys[j]) * bitmap.pitch + xs[i] * 4;
                        for (int c = 0; c < 4; ++c)
                            sum[c] += s[c] * wxs[i] * wys[j];
                    }
                }
            }
            for (int sy = static_cast<int>(sy0); scale <= 1 && sy < std::ceil(sy1); ++sy) {
                // Each source pixel counts by its overlap with the target pixel's area. At scale
                // 0.4 the first target column spans 0 to 2.5, so its source columns weigh 1, 1 and
                // 0.5.
                const double wy = std::min<double>(sy + 1, sy1) - std::max<double>(sy, sy0);
                for (int sx = static_cast<int>(sx0); sx < std::ceil(sx1); ++sx) {
                    const double wx = std::min<double>(sx + 1, sx1) - std::max<double>(sx, sx0);
                    const unsigned char* s = bitmap.buffer + static_cast<long>(sy) * bitmap.pitch + sx * 4;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += s[c] * wx * wy;
                }
            }
            const double alpha = sum[3] / area;
            if (alpha <= 0)
                continue;
            // BGRA, premultiplied: back to straight RGB.
            Colour colour;
            colour.r = static_cast<unsigned char>(std::lround(std::min(255.0, sum[2] / area * 255 / alpha)));
            colour.g = static_cast<unsigned char>(std::lround(std::min(255.0, sum[1] / area * 255 / alpha)));
            colour.b = static_cast<unsigned char>(std::lround(std::min(255.0, sum[0] / area * 255 / alpha)));
            // The glyph's alpha travels as the coverage, so the colour itself stays opaque;
            // setting both would apply the alpha twice.
            colour.a = 255;
            painter.blend(px, py, colour, alpha / 255);
        }
    }
    return true;
}

bool GlyphPainter::text(Painter& painter, int cx, int cy, int size, const Colour& colour, const std::string& text, std::string* error)
{
    if (!open(&m_text, kTextFont, error))
        return false;
    if (FT_Set_Pixel_Sizes(m_text, 0, static_cast<FT_UInt>(size)) != 0) {
        *error = "the text font has no size " + std::to_string(size);
        return false;
    }
    const std::vector<unsigned int> codes = codePoints(text);
    // The first pass only measures, because centring needs the full width before the pen can
    // start. Advances are in 1/64 pixel, so 640 becomes 10. A code that fails to load adds nothing
    // here and is skipped below too.
    long width = 0;
    for (unsigned int code : codes) {
        if (FT_Load_Char(m_text, code, FT_LOAD_DEFAULT) == 0)
            width += m_text->glyph->advance.x >> 6;
    }
    const long ascent = m_text->size->metrics.ascender >> 6;
    const long descent = -(m_text->size->metrics.descender >> 6);
    long pen = cx - width / 2;
    // Centres the font's line height, not the ink of this text, so texts of one size share a
    // baseline for the same cy. With ascent 19, descent 5 and cy 100 the baseline is 100 - 12 + 19
    // = 107, and the line runs from 88 to 112.
    const long baseline = cy - (ascent + descent) / 2 + ascent;
    for (unsigned int code : codes) {
        if (FT_Load_Char(m_text, code, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = m_text->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned int row = 0; row < bitmap.rows; ++row) {
            for (unsigned int column = 0; column < bitmap.width; ++column) {
                const unsigned char cover = bitmap.buffer[static_cast<long>(row) * bitmap.pitch + column];
                // bitmap_left runs right from the pen and bitmap_top runs up from the baseline, so
                // the latter is subtracted where rows count downwards.
                painter.blend(static_cast<int>(pen + glyph->bitmap_left + column),
                                static_cast<int>(baseline - glyph->bitmap_top + row), colour, cover / 255.0);
            }
        }
        pen += glyph->advance.x >> 6;
    }
    return true;
}

}  // namespace imagegen
