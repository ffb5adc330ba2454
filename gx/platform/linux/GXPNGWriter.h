#ifndef GX_PLATFORM_LINUX_GXPNGWRITER_H
#define GX_PLATFORM_LINUX_GXPNGWRITER_H

#include <string>

namespace gx {

// Writes tightly packed RGBA8 pixels as a PNG file. `bottomUp`: the first
// row in memory is the bottom row of the image, as GL reads pixels back.
// False, with one "GX: " line naming the file, when it cannot be written.
bool gxWritePNG(const std::string& path, const unsigned char* rgba, int width, int height, bool bottomUp);

}  // namespace gx

#endif
