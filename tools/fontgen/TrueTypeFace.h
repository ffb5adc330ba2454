#ifndef TOOLS_FONTGEN_TRUETYPEFACE_H
#define TOOLS_FONTGEN_TRUETYPEFACE_H

#include "tools/fontgen/FontDescription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// Rasterises a font's characters from a TrueType or OpenType face at its
// size in pixels: white glyphs whose alpha is the face's coverage, offsets
// from the line's top, advances and line metrics from the face.
// Exits with "fontgen: face: message" when the face does not load or lacks
// one of the characters.
void rasterise(const std::string& facePath, const std::vector<uint32_t>& characters, Font* font);

}  // namespace fontgen

#endif
