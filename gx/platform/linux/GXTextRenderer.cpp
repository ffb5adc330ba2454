/*
 * Turns a UTF-8 text into an RGBA bitmap with FreeType. render locks the shared glyph cache, gets
 * the faces and lets Layout split the text into lines of measured glyphs. From those it works out
 * the bitmap's size and margins, then blends each glyph's cached coverage onto a Canvas, fill
 * before stroke, and last puts the shadow under the result. Advances, line widths and pen
 * positions are in 26.6 fixed point, 64 to a pixel; bitmap sizes and rows are whole pixels.
 */
#include "gx/platform/linux/GXTextRenderer.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/GXImageSizeLimit.h"
#include "gx/platform/linux/GXFontCatalog.h"
#include "gx/support/GXUTF8.h"

#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <tuple>
#include <vector>

namespace gx {

namespace {

// Wider than ideographs alone: kana, Hangul syllables and full-width forms count too, so a line
// may break beside them without a space.
bool isIdeographic(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool isSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Closing punctuation stays with the character before it.
bool mayNotStartLine(char32_t c)
{
    // Asked only when a break opportunity is noted. If 0x3002 follows two ideographs and does not
    // fit, the break before the second ideograph is used and both move down together. Where a line
    // has no break opportunity, one of these can still come first on the next.
    static const char32_t kClosing[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A,
                                        0xFF1B, 0xFF09, 0x300D, 0x300F, 0x3011, ')', ',', '.', '!', '?'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Index 0 stands for a character that no face could supply; glyphFor gives it no advance and
// drawGlyph skips it.
struct Glyph {
    FT_Face face;
    FT_UInt index;
    FT_Pos advance;  // 26.6
};

// A glyph's coverage as FreeType renders it, rows without padding.
struct Coverage {
    bool drawn = false;
    int left = 0;
    int top = 0;
    unsigned int width = 0;
    unsigned int rows = 0;
    std::vector<unsigned char> bytes;
};

// What hinting and rendering a glyph gave, by face, pixel size and glyph
// (and, for coverage, the pen's fraction of a pixel and the stroke): a
// screen's labels repeat a few glyphs, and loading a hinted glyph costs far
// more than copying its bytes. The faces live as long as the process. The
// caller holds lock().
class GlyphCache {
public:
    static GlyphCache& shared()
    {
        static GlyphCache* cache = new GlyphCache();
        return *cache;
    }

    // False when the face cannot load the glyph.
    bool advance(FT_Face face, int size, FT_UInt index, FT_Pos* out)
    {
        // The size is part of the key because one face is set to different sizes in turn, and
        // FT_Load_Glyph loads at the size set at that moment. The caller must pass the size the
        // face now has.
        const AdvanceKey key{face, size, index};
        auto found = m_advances.find(key);
        if (found == m_advances.end()) {
            if (m_advances.size() >= kMaxEntries)
                m_advances.clear();
            // A failed load is stored as well, so a glyph that cannot load is not tried again at
            // each use.
            const bool loaded = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0;
            found = m_advances.emplace(key, Advance{loaded, loaded ? face->glyph->advance.x : 0}).first;
        }
        *out = found->second.x;
        return found->second.loaded;
    }

    // The coverage drawn with the pen `originX` (26.6, below one pixel) to
    // the right of a pixel's edge, stroked by `stroker` of radius `stroke`.
    const Coverage& coverage(FT_Face face, int size, FT_UInt index, FT_Pos originX, FT_Stroker stroker,
                             FT_Fixed stroke)
    {
        // Without a stroker the radius is stored as 0, so fills share an entry whatever stroke is
        // passed along. The returned reference lasts only until a later call empties the map, so
        // it is to be used at once.
        const CoverageKey key{face, size, index, originX, stroker ? stroke : 0};
        auto found = m_coverages.find(key);
        if (found == m_coverages.end()) {
            if (m_coverages.size() >= kMaxEntries)
                m_coverages.clear();
            found = m_coverages.emplace(key, render(face, index, originX, stroker)).first;
        }
        return found->second;
    }

    std::mutex& lock() { return m_lock; }

private:
    static constexpr size_t kMaxEntries = 4096;

    using AdvanceKey = std::tuple<FT_Face, int, FT_UInt>;
    using CoverageKey = std::tuple<FT_Face, int, FT_UInt, FT_Pos, FT_Fixed>;
    struct Advance {
        bool loaded;
        FT_Pos x;
    };

    static Coverage render(FT_Face face, FT_UInt index, FT_Pos originX, FT_Stroker stroker)
    {
        Coverage drawn;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
            return drawn;
        FT_Glyph image = nullptr;
        if (FT_Get_Glyph(face->glyph, &image) != 0)
            return drawn;
        // This replaces the plain outline in image by the stroked one and frees the old. A bitmap
        // glyph has no outline to stroke and stays as it is.
        if (stroker && image->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Glyph_Stroke(&image, stroker, 1);
        FT_Vector origin = {originX, 0};
        // On success image becomes the bitmap glyph and the old one is freed; on failure it stays
        // as it was. Either way FT_Done_Glyph below frees what image then holds.
        if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, &origin, 1) == 0) {
            const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(image);
            drawn.drawn = true;
            drawn.left = bitmap->left;
            drawn.top = bitmap->top;
            drawn.width = bitmap->bitmap.width;
            drawn.rows = bitmap->bitmap.rows;
            drawn.bytes.resize(static_cast<size_t>(drawn.width) * drawn.rows);
            // Rows lie pitch bytes apart in FreeType's buffer, which can be more than width, so
            // each is copied by itself.
            for (unsigned int row = 0; row < drawn.rows; ++row)
                std::memcpy(drawn.bytes.data() + static_cast<size_t>(row) * drawn.width,
                            bitmap->bitmap.buffer + static_cast<long>(row) * bitmap->bitmap.pitch, drawn.width);
        }
        FT_Done_Glyph(image);
        return drawn;
    }

    std::mutex m_lock;
    std::map<AdvanceKey, Advance> m_advances;
    std::map<CoverageKey, Coverage> m_coverages;
};

struct Line {
    std::vector<Glyph> glyphs;
    FT_Pos width = 0;  // 26.6, trailing spaces left out
};

class Layout {
public:
    Layout(const std::vector<FT_Face>& faces, int size) : m_faces(faces), m_size(size)
    {
        FT_Size_Metrics& metrics = faces[0]->size->metrics;
        // Rounded up to whole pixels: 705 is a little over 11 and becomes 12. The first face alone
        // sets the line's metrics, also for glyphs taken from the others.
        m_ascender = (metrics.ascender + 63) / 64;
        m_lineHeight = (metrics.height + 63) / 64;
    }

    Glyph glyphFor(char32_t c) const
    {
        // The first face that has the character and can load it wins, so the order of the faces is
        // their rank.
        for (FT_Face face : m_faces) {
            FT_UInt index = FT_Get_Char_Index(face, c);
            FT_Pos advance = 0;
            if (index != 0 && GlyphCache::shared().advance(face, m_size, index, &advance))
                return {face, index, advance};
        }
        return {m_faces[0], 0, 0};
    }

    // Greedy word wrap: break after spaces and around ideographs; a word
    // wider than the line is broken between characters.
    void addParagraph(const std::vector<char32_t>& text, double maxWidth)
    {
        // Widths from 33554432 pixels on could overflow a 32-bit FT_Pos when scaled by 64, so they
        // become its largest value, which means no wrapping.
        FT_Pos limit = maxWidth >= 2147483648.0 / 64 ? std::numeric_limits<FT_Pos>::max() : static_cast<FT_Pos>(maxWidth * 64);
        Line line;
        // Grows in step with line.glyphs, so one index cuts both.
        std::vector<char32_t> chars;
        size_t breakAt = 0;  // glyphs before the last break opportunity; 0 for none
        FT_Pos running = 0;  // the advances of the line's glyphs so far, kept so each glyph costs the same
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            Glyph glyph = glyphFor(c);
            bool space = isSpace(c);
            if (!chars.empty() && !space && !mayNotStartLine(c) &&
                (isSpace(chars.back()) || isIdeographic(c) || isIdeographic(chars.back())))
                breakAt = line.glyphs.size();
            // A space never causes a wrap: it hangs past the edge, and finish leaves it out of the
            // width. An empty line takes any glyph, so one wider than the limit does not leave an
            // empty line before it. With a limit of 640, 600 used and an advance of 50, 600 > 590
            // wraps.
            if (!space && !line.glyphs.empty() && running > limit - glyph.advance) {
                size_t cut = breakAt > 0 ? breakAt : line.glyphs.size();
                Line rest;
                std::vector<char32_t> restChars(chars.begin() + static_cast<long>(cut), chars.end());
                rest.glyphs.assign(line.glyphs.begin() + static_cast<long>(cut), line.glyphs.end());
                line.glyphs.resize(cut);
                chars.resize(cut);
                finish(line, chars);
                line = rest;
                chars = restChars;
                // What moves down begins at the last break opportunity, so it holds none itself
                // and breakAt starts again at 0.
                running = widthOf(line.glyphs);
                breakAt = 0;
            }
            line.glyphs.push_back(glyph);
            chars.push_back(c);
            running += glyph.advance;
        }
        // Runs for an empty paragraph too, so a blank line still takes a line's height.
        finish(line, chars);
    }

    FT_Pos widestLine() const
    {
        FT_Pos widest = 0;
        for (const Line& line : m_lines)
            widest = std::max(widest, line.width);
        return widest;
    }

    const std::vector<Line>& lines() const { return m_lines; }
    int lineHeight() const { return static_cast<int>(m_lineHeight); }
    int ascender() const { return static_cast<int>(m_ascender); }

private:
    static FT_Pos widthOf(const std::vector<Glyph>& glyphs)
    {
        FT_Pos width = 0;
        for (const Glyph& glyph : glyphs)
            width += glyph.advance;
        return width;
    }

    void finish(Line& line, const std::vector<char32_t>& chars)
    {
        // Trailing spaces stay among the line's glyphs but not in its width, so they do not shift
        // right-aligned or centred text.
        size_t visible = chars.size();
        while (visible > 0 && isSpace(chars[visible - 1]))
            --visible;
        std::vector<Glyph> shown(line.glyphs.begin(), line.glyphs.begin() + static_cast<long>(visible));
        line.width = widthOf(shown);
        m_lines.push_back(line);
    }

    const std::vector<FT_Face>& m_faces;
    int m_size;
    std::vector<Line> m_lines;
    FT_Pos m_ascender;
    FT_Pos m_lineHeight;
};

// Premultiplied RGBA canvas with "source over" blending of coverage masks.
class Canvas {
public:
    Canvas(int width, int height, unsigned char* pixels) : m_width(width), m_height(height), m_pixels(pixels) {}

    void blend(const Coverage& glyph, int left, int top, const float colour[3])
    {
        unsigned int channels[3];
        for (int c = 0; c < 3; ++c)
            channels[c] = static_cast<unsigned int>(std::lround(colour[c] * 255.0f));
        for (unsigned int row = 0; row < glyph.rows; ++row) {
            int y = top + static_cast<int>(row);
            if (y < 0 || y >= m_height)
                continue;
            const unsigned char* coverage = glyph.bytes.data() + static_cast<size_t>(row) * glyph.width;
            for (unsigned int column = 0; column < glyph.width; ++column) {
                int x = left + static_cast<int>(column);
                unsigned int alpha = coverage[column];
                if (x < 0 || x >= m_width || alpha == 0)
                    continue;
                unsigned char* pixel = m_pixels + (static_cast<size_t>(y) * m_width + x) * 4;
                for (int c = 0; c < 3; ++c) {
                    // Multiplying the colour by the coverage keeps the canvas premultiplied. White
                    // at coverage 128 on an empty pixel gives 128 in all four bytes; the same
                    // again gives 128 + 128 * 127 / 255 = 191.
                    unsigned int source = channels[c] * alpha / 255;
                    pixel[c] = static_cast<unsigned char>(source + pixel[c] * (255 - alpha) / 255);
                }
                pixel[3] = static_cast<unsigned char>(alpha + pixel[3] * (255 - alpha) / 255);
            }
        }
    }

private:
    int m_width;
    int m_height;
    unsigned char* m_pixels;
};

void drawGlyph(Canvas& canvas, const Glyph& glyph, int size, FT_Pos penX, int baseline, FT_Stroker stroker,
               FT_Fixed stroke, const float colour[3])
{
    if (glyph.index == 0)
        return;
    // The pen is split into whole pixels and a fraction: 150 is pixel 2 and 22/64. The fraction
    // changes the edge pixels, so it goes into the coverage; the whole part only shifts it. The
    // glyph's top counts upwards from the baseline, hence the minus.
    const Coverage& drawn =
        GlyphCache::shared().coverage(glyph.face, size, glyph.index, penX & 63, stroker, stroke);
    if (drawn.drawn)
        canvas.blend(drawn, static_cast<int>(penX >> 6) + drawn.left, baseline - drawn.top, colour);
}

// A separable Gaussian blur of the alpha plane with sigma = blur / 2.
std::vector<float> blurred(const std::vector<float>& alpha, int width, int height, float blur)
{
    float sigma = blur / 2;
    if (sigma < 0.5f)
        return alpha;
    // Three sigmas to each side hold nearly all the weight. A blur of 4 gives sigma 2, radius 6
    // and 13 weights, which are then scaled to sum to 1.
    int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<float> kernel(static_cast<size_t>(radius * 2 + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[static_cast<size_t>(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
    for (float& weight : kernel)
        weight /= sum;
    std::vector<float> pass(alpha.size(), 0.0f);
    std::vector<float> out(alpha.size(), 0.0f);
    // Across first, then down: with 13 weights that is 26 samples a pixel instead of 169. Samples
    // beyond the edge count as 0, so the mask fades there.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = -radius; k <= radius; ++k)
                if (x + k >= 0 && x + k < width)
                    pass[static_cast<size_t>(y * width + x)] +=
                        alpha[static_cast<size_t>(y * width + x + k)] * kernel[static_cast<size_t>(k + radius)];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = -radius; k <= radius; ++k)
                if (y + k >= 0 && y + k < height)
                    out[static_cast<size_t>(y * width + x)] +=
                        pass[static_cast<size_t>((y + k) * width + x)] * kernel[static_cast<size_t>(k + radius)];
    return out;
}

// Puts a black shadow at a third of the text's opacity under the drawn text.
void addShadow(unsigned char* pixels, int width, int height, int dx, int dy, float blur)
{
    // The alpha is copied out first, since the loop below overwrites it while later pixels still
    // need the original.
    std::vector<float> alpha(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = pixels[i * 4 + 3] / 255.0f;
    std::vector<float> shadow = blurred(alpha, width, height, blur);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sx = x - dx;
            int sy = y - dy;
            if (sx < 0 || sx >= width || sy < 0 || sy >= height)
                continue;
            float shade = shadow[static_cast<size_t>(sy * width + sx)] / 3.0f;
            unsigned char* pixel = pixels + (static_cast<size_t>(y) * width + x) * 4;
            // The colour bytes stay as they are, because black adds nothing in premultiplied form.
            // An empty pixel under a full shadow gets a third, 85 of 255; opaque text stays at
            // 255.
            float top = pixel[3] / 255.0f;
            pixel[3] = static_cast<unsigned char>(std::lround((top + shade * (1 - top)) * 255.0f));
        }
    }
}

}  // namespace

std::string GXTextRenderer::cappedText(const char* text)
{
    const size_t length = strnlen(text, kMaxTextBytes + 1);
    if (length <= kMaxTextBytes)
        return std::string(text, length);
    size_t cut = kMaxTextBytes;
    // Bytes of the form 10xxxxxx continue a character. If a three-byte one starts at 65534, the
    // byte at 65536 belongs to it and the cut goes back to 65534, dropping it whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    GXLog("a text of more than %zu bytes is cut to its first %zu", kMaxTextBytes, cut);
    return std::string(text, cut);
}

bool GXTextRenderer::render(const char* text, int width, int height, int align, const GXTextStyle& style,
                            GXDecodedBitmap* out)
{
    if (!text || !out)
        return false;
    int fontSize = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
    // The faces are shared and sized for this text, and the cache with them.
    std::lock_guard<std::mutex> hold(GlyphCache::shared().lock());
    std::vector<FT_Face> faces = GXFontCatalog::facesFor(style.fontName, fontSize);
    if (faces.empty())
        return false;

    // Measure.
    double constraintWidth = width > 0 ? width : 2147483648.0;
    double constraintHeight = height > 0 ? height : 2147483648.0;
    Layout layout(faces, fontSize);
    // The string from cappedText lives to the end of this statement, long enough to be decoded;
    // its pointer must not be kept.
    std::vector<char32_t> chars = gx_utf8_decode(cappedText(text).c_str());
    if (!chars.empty()) {
        std::vector<char32_t> paragraph;
        // Runs one past the end to close the last paragraph, so a text that ends in a line feed
        // gets an empty last line. An empty text gets no lines at all.
        for (size_t i = 0; i <= chars.size(); ++i) {
            if (i == chars.size() || chars[i] == '\n') {
                layout.addParagraph(paragraph, constraintWidth);
                paragraph.clear();
            } else {
                paragraph.push_back(chars[i]);
            }
        }
    }
    size_t lineCount = layout.lines().size();
    // Lines that do not fit whole are dropped, but one is kept: a height of 50 at a line height of
    // 14 gives 3 lines.
    if (lineCount > 1 && layout.lineHeight() > 0)
        lineCount = std::min(lineCount, std::max<size_t>(1, static_cast<size_t>(constraintHeight / layout.lineHeight())));
    double textWidth = std::ceil(layout.widestLine() / 64.0);
    double textHeight = static_cast<double>(lineCount) * layout.lineHeight();

    int verticalStart = 0;
    if (height > textHeight) {
        // An align of 0x32 is centred vertically and right-aligned. With a height of 40 and 28 of
        // text, centre starts at row 6 and bottom at row 12.
        int vertical = (align >> 4) & 0x0F;
        if (vertical == 3)
            verticalStart = static_cast<int>((height - textHeight) * 0.5);
        else if (vertical == 2)
            verticalStart = static_cast<int>(height - textHeight);
    }
    double bitmapWidth = width > 0 && width > textWidth ? width : textWidth;
    double bitmapHeight = height > 0 && height > textHeight ? height : textHeight;

    int marginX = style.stroke ? static_cast<int>(std::ceil(style.strokeSize)) : 0;
    int marginY = marginX;
    if (style.shadow) {
        marginX = std::max(marginX, std::abs(static_cast<int>(style.shadowOffsetX)));
        marginY = std::max(marginY, std::abs(static_cast<int>(style.shadowOffsetY)));
    }
    bitmapWidth += marginX;
    bitmapHeight += marginY;
    int pixelWidth = static_cast<int>(bitmapWidth);
    int pixelHeight = static_cast<int>(bitmapHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 65535 || pixelHeight > 65535 ||
        !gxImageSizeAllowed(static_cast<unsigned long>(pixelWidth), static_cast<unsigned long>(pixelHeight)))
        return false;
    // Zeroed, since blending and the shadow start from transparent pixels. No return below gives
    // up, so the buffer leaves through out->data and is not freed here.
    unsigned char* pixels = new (std::nothrow) unsigned char[static_cast<size_t>(pixelWidth) * pixelHeight * 4]();
    if (!pixels)
        return false;

    // The text box: rows below the top margin unless the shadow goes up,
    // columns right of the left margin when the shadow goes left.
    int boxX = style.shadowOffsetX < 0 && style.shadow ? marginX : 0;
    int boxY = style.shadowOffsetY > 0 && style.shadow ? verticalStart + marginY : verticalStart;
    FT_Pos boxWidth = static_cast<FT_Pos>(pixelWidth - marginX) * 64;
    int horizontal = align & 0x0F;

    FT_Stroker stroker = nullptr;
    const FT_Fixed stroke = static_cast<FT_Fixed>(style.strokeSize * 32);
    // The radius is half the stroke's size in 26.6: size 2 gives 64, one pixel to each side of the
    // outline. If no stroker is made, the text is drawn with its fill alone.
    if (style.stroke && style.strokeSize > 0 && FT_Stroker_New(faces[0]->glyph->library, &stroker) == 0)
        FT_Stroker_Set(stroker, stroke, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    Canvas canvas(pixelWidth, pixelHeight, pixels);
    for (size_t i = 0; i < lineCount; ++i) {
        const Line& line = layout.lines()[i];
        // A 60-pixel line in a 100-pixel box starts at 40 when right-aligned and at 20 when
        // centred.
        FT_Pos offset = horizontal == 2 ? boxWidth - line.width : horizontal == 3 ? (boxWidth - line.width) / 2 : 0;
        int baseline = boxY + static_cast<int>(i) * layout.lineHeight() + layout.ascender();
        // The whole line is filled before it is stroked, so a glyph's fill cannot cover its
        // neighbour's stroke.
        for (int pass = 0; pass < (stroker ? 2 : 1); ++pass) {
            FT_Pos penX = static_cast<FT_Pos>(boxX) * 64 + offset;
            for (const Glyph& glyph : line.glyphs) {
                drawGlyph(canvas, glyph, fontSize, penX, baseline, pass == 1 ? stroker : nullptr, stroke,
                          pass == 1 ? style.strokeColor : style.fill);
                penX += glyph.advance;
            }
        }
    }
    if (stroker)
        FT_Stroker_Done(stroker);
    // Comes after all drawing, as the shadow takes its shape from the finished alpha, stroke
    // included. Rows count downwards, so the Y offset is negated.
    if (style.shadow)
        addShadow(pixels, pixelWidth, pixelHeight, static_cast<int>(std::lround(style.shadowOffsetX)),
                  -static_cast<int>(std::lround(style.shadowOffsetY)), style.shadowBlur);

    // out is written only on success; after a false it is as the caller left it.
    out->width = static_cast<unsigned int>(pixelWidth);
    out->height = static_cast<unsigned int>(pixelHeight);
    out->data = pixels;
    out->premultiplied = true;
    return true;
}

}  // namespace gx
