#ifndef TOOLS_FONTGEN_FONTWRITER_H
#define TOOLS_FONTGEN_FONTWRITER_H

#include "tools/fontgen/FontDescription.h"

#include <string>

namespace fontgen {

// Packs the glyphs on the page in rows, in the order given, and writes the
// page PNG and the ".fnt" text into the folder. Exits with a message when a
// file cannot be written or a glyph is wider than the page.
void writeFont(Font font, const std::string& folder);

// Writes the grid image, and the property list when the map names one.
void writeCharMap(const CharMap& map, const std::string& folder);

}  // namespace fontgen

#endif
