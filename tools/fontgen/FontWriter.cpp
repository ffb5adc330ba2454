/*
 * Builds bitmap font pages and character grids in memory and writes them as PNG images with text
 * descriptions beside them. Both public functions start from a transparent page, copy the pictures
 * onto it with blit, and save through writePng and writeText, which create the folders on the way.
 * For a font, pack has to run first, because it sets the glyph positions that both the copying and
 * the "char" lines read. Errors end the process through fail, so callers get no status to check.
 */
#include "tools/fontgen/FontWriter.h"

#include <png.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fontgen {

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& message)
{
    std::fprintf(stderr, "fontgen: %s: %s\n", where.c_str(), message.c_str());
    std::exit(1);
}

// Makes the parent folders one level at a time and stops at the last slash: "out/a/b.png" makes
// "out", then "out/a". The search starts at 1 so that a leading slash does not yield an empty
// name. The result of mkdir is not looked at, because a folder that already exists also counts as
// an error there.
void makeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
}

// Overwrites the page's pixels, alpha included, without blending. Nothing is clipped, so the
// caller must place the picture wholly inside the page.
void blit(const Picture& picture, int x, int y, Picture* page)
{
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column)
            page->pixels[static_cast<size_t>(y + row) * page->width + x + column] =
                picture.pixels[static_cast<size_t>(row) * picture.width + column];
}

void writePng(const Picture& picture, const std::string& path)
{
    makeFolders(path);
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(picture.width);
    png.height = static_cast<png_uint_32>(picture.height);
    png.format = PNG_FORMAT_RGBA;
    // Colour is four bytes in R, G, B, A order, which is the layout PNG_FORMAT_RGBA names, so the
    // vector passes as it is. A row stride of 0 tells libpng that the rows follow each other
    // without gaps.
    if (!png_image_write_to_file(&png, path.c_str(), 0, picture.pixels.data(), 0, nullptr))
        fail(path, png.message);
}

void writeText(const std::string& text, const std::string& path)
{
    makeFolders(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        fail(path, "cannot write");
}

// Descriptions name their image without its folder: "fonts/a.png" becomes "a.png".
std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Left to right in rows as high as their highest glyph; returns the page height.
int pack(Font* font)
{
    int x = 0, y = 0, rowHeight = 0;
    for (Glyph& glyph : font->glyphs) {
        const Picture& picture = glyph.picture;
        // A glyph exactly as wide as the page is accepted and gets a row to itself.
        if (picture.width > font->pageWidth)
            fail(font->fntName, "glyph " + std::to_string(glyph.code) + " is wider than the page");
        // With a page width of 256 and spacing 1, glyphs 100 wide land at x 0 and 101; the third
        // would end at 302, so it opens a new row. Spacing is not needed at the right edge, and x
        // > 0 keeps an empty row from being skipped.
        if (x > 0 && x + picture.width > font->pageWidth) {
            x = 0;
            y += rowHeight + font->spacing;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += picture.width + font->spacing;
        rowHeight = std::max(rowHeight, picture.height);
    }
    // A font without glyphs would give height 0, which PNG does not allow.
    return std::max(1, y + rowHeight);
}

}  // namespace

// The font is taken by value because pack writes positions into its glyphs; the caller's copy
// keeps its own.
void writeFont(Font font, const std::string& folder)
{
    Picture page;
    page.width = font.pageWidth;
    page.height = pack(&font);
    page.pixels.assign(static_cast<size_t>(page.width) * page.height, Colour{0, 0, 0, 0});
    for (const Glyph& glyph : font.glyphs)
        blit(glyph.picture, glyph.x, glyph.y, &page);
    writePng(page, folder + "/" + font.pageName);

    std::ostringstream fnt;
    fnt << "info face=\"" << font.face << "\" size=" << font.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 padding=" << font.padding[0] << ','
        << font.padding[1] << ',' << font.padding[2] << ',' << font.padding[3] << " spacing=" << font.spacing << ','
        << font.spacing << "\n";
    fnt << "common lineHeight=" << font.lineHeight << " base=" << font.base << " scaleW=" << page.width
        << " scaleH=" << page.height << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << baseName(font.pageName) << "\"\n";
    fnt << "chars count=" << font.glyphs.size() << "\n";
    for (const Glyph& glyph : font.glyphs) {
        fnt << "char id=" << glyph.code << " x=" << glyph.x << " y=" << glyph.y << " width=" << glyph.picture.width
            << " height=" << glyph.picture.height << " xoffset=" << glyph.xOffset << " yoffset=" << glyph.yOffset
            << " xadvance=" << glyph.advance << " page=0 chnl=15\n";
    }
    if (!font.kernings.empty()) {
        fnt << "kernings count=" << font.kernings.size() << "\n";
        for (const Kerning& kerning : font.kernings)
            fnt << "kerning first=" << kerning.first << " second=" << kerning.second << " amount=" << kerning.amount
                << "\n";
    }
    writeText(fnt.str(), folder + "/" + font.fntName);
}

void writeCharMap(const CharMap& map, const std::string& folder)
{
    int rows = 1;
    // The highest index decides the height: index 17 in 16 columns needs 17 / 16 + 1 = 2 rows. A
    // map without cells keeps one row. The column count divides here and below, so it must not be
    // zero.
    for (const CharMap::Cell& cell : map.cells)
        rows = std::max(rows, cell.index / map.columns + 1);
    Picture image;
    image.width = map.columns * map.cellWidth;
    image.height = rows * map.cellHeight;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, Colour{0, 0, 0, 0});
    // With 16 columns of 8 × 10 cells, index 17 goes to x = 8, y = 10.
    for (const CharMap::Cell& cell : map.cells)
        blit(cell.picture, cell.index % map.columns * map.cellWidth, cell.index / map.columns * map.cellHeight,
             &image);
    writePng(image, folder + "/" + map.imageName);

    if (map.plistName.empty())
        return;
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          << "<plist version=\"1.0\">\n<dict>\n"
          << "    <key>textureFilename</key>\n    <string>" << baseName(map.imageName) << "</string>\n"
          << "    <key>itemWidth</key>\n    <integer>" << map.cellWidth << "</integer>\n"
          << "    <key>itemHeight</key>\n    <integer>" << map.cellHeight << "</integer>\n"
          << "    <key>firstChar</key>\n    <integer>" << map.firstChar << "</integer>\n"
          << "</dict>\n</plist>\n";
    writeText(plist.str(), folder + "/" + map.plistName);
}

}  // namespace fontgen
