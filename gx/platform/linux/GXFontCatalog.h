#ifndef GX_PLATFORM_LINUX_GXFONTCATALOG_H
#define GX_PLATFORM_LINUX_GXFONTCATALOG_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace gx {

// Fonts by name through fontconfig, opened with FreeType. The system font is
// DejaVu Sans; characters it lacks (Chinese texts) come from WenQuanYi Micro
// Hei. Font files of the bundle are registered with fontconfig when named.
// Main thread only; faces stay open for the life of the process.
class GXFontCatalog {
public:
    // The last path component without its extension: "fonts/Marker Felt.ttf" gives "Marker Felt".
    static std::string bareFontName(const std::string& fontName);
    // The faces to draw with, at the pixel size: the named font (or the
    // system font when it is unknown) first, then the fallbacks. Empty when
    // not even the system font can be opened.
    static std::vector<FT_Face> facesFor(const std::string& fontName, int pixelSize);
    // The family of the first face facesFor would give.
    static std::string familyFor(const std::string& fontName);
};

}  // namespace gx

#endif
