/*
 * Finds a tile's pixel rectangle in the tileset image from its GID, counting tiles row by row from
 * the image size, margin and spacing, in double.
 */
#include "gx/tilemap_parallax_nodes/GXTMXTilesetInfo.h"

#include "gx/tilemap_parallax_nodes/GXTMXMapInfo.h"

#include <cmath>

namespace gx {

GXRect GXTMXTilesetInfo::rectForGID(unsigned int gid)
{
    gid &= kGXFlippedMask;
    const double spacing = m_uSpacing;
    const double margin = m_uMargin;
    const double step = m_tTileSize.width + spacing;
    // The last column has no spacing after it, hence the added spacing: width 100, margin 1,
    // spacing 1 and tiles 32 wide give floor(99 / 33) = 3.
    const double columns = step > 0 ? std::floor((m_tImageSize.width - 2 * margin + spacing) / step) : 0;
    // No tile lies in an image without a whole column, nor below the first GID.
    if (!(columns >= 1) || gid < m_uFirstGid)
        return GXRectZero;
    const unsigned long columnCount = columns < 4294967296.0 ? static_cast<unsigned long>(columns) : 4294967295ul;
    const unsigned long index = gid - m_uFirstGid;
    const double x = margin + step * static_cast<double>(index % columnCount);
    const double y = margin + (m_tTileSize.height + spacing) * static_cast<double>(index / columnCount);
    return GXRect(static_cast<float>(x), static_cast<float>(y), m_tTileSize.width, m_tTileSize.height);
}

}  // namespace gx
