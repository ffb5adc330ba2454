#ifndef GX_TILEMAP_PARALLAX_NODES_GXTMXTILESETINFO_H
#define GX_TILEMAP_PARALLAX_NODES_GXTMXTILESETINFO_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

#include <string>

namespace gx {

// One tileset of a TMX map: its tiles' size, their layout in the image and
// the first GID it numbers.
class GXTMXTilesetInfo : public GXObject {
public:
    // The tile's rectangle in the image, in pixels. Empty for a GID below the
    // first GID or when the image holds no whole column of tiles.
    GXRect rectForGID(unsigned int gid);

    std::string m_sName;
    unsigned int m_uFirstGid = 0;
    GXSize m_tTileSize;  // pixels
    unsigned int m_uSpacing = 0;
    unsigned int m_uMargin = 0;
    std::string m_sSourceImage;  // the image file's path
    GXSize m_tImageSize;         // pixels; filled by the layer from the loaded texture
};

}  // namespace gx

#endif
