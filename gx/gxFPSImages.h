#ifndef GX_GXFPSIMAGES_H
#define GX_GXFPSIMAGES_H

namespace gx {

// The PNG of the statistics labels' glyphs: '.', '/' and '0' to '9' in one
// row of 12 × 32 pixel cells. The build draws it from gx_fps_images.font.
extern const unsigned char kGXFPSImagesPng[];
extern const unsigned int kGXFPSImagesPngLength;

}  // namespace gx

#endif
