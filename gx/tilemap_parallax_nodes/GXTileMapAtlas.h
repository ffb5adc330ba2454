#ifndef GX_TILEMAP_PARALLAX_NODES_GXTILEMAPATLAS_H
#define GX_TILEMAP_PARALLAX_NODES_GXTILEMAPATLAS_H

#include "gx/base_nodes/GXAtlasNode.h"

namespace gx {

class GXDictionary;
struct sImageTGA;

// A grid map laid out by a 24-bit TGA image: every pixel with a non-zero red
// value r places tile r of the tile image (counted row by row from its
// top-left tile), all drawn as quads of one atlas. Pixel (x, y) counts from
// the bottom-left; quads are numbered column by column from the left,
// bottom to top within a column.
class GXTileMapAtlas : public GXAtlasNode {
public:
    GXTileMapAtlas() = default;
    ~GXTileMapAtlas() override;

    // Autoreleased; null when the map cannot be read or is not a 24-bit TGA
    // image, or the tile image cannot be loaded or holds no whole tile.
    static GXTileMapAtlas* create(const char* tile, const char* mapFile, int tileWidth, int tileHeight);
    bool initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight);

    // The map pixel at the position; zeros outside the map or after releaseMap.
    gxColor3B tileAt(const GXPoint& position);
    // Only where the map has a tile (red not 0); nothing outside the map or
    // after releaseMap.
    void setTile(const gxColor3B& tile, const GXPoint& position);
    // Frees the map: the quads stay, tiles can no longer be read or changed.
    void releaseMap();

    void updateAtlasValues() override;

    virtual sImageTGA* getTGAInfo() { return m_pTGAInfo; }
    virtual void setTGAInfo(sImageTGA* info) { m_pTGAInfo = info; }

private:
    // The pixel index of a position inside the map, else -1.
    long pixelIndex(const GXPoint& position) const;
    void updateAtlasValueAt(const GXPoint& position, const gxColor3B& value, unsigned int index);

    sImageTGA* m_pTGAInfo = nullptr;            // owned
    GXDictionary* m_pPosToAtlasIndex = nullptr;  // owned: "x,y" to GXInteger quad indexes
    int m_nItemsToRender = 0;
};

}  // namespace gx

#endif
