#ifndef GX_TILEMAP_PARALLAX_NODES_GXTMXLAYER_H
#define GX_TILEMAP_PARALLAX_NODES_GXTMXLAYER_H

#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/tilemap_parallax_nodes/GXTMXMapInfo.h"

#include <cstdint>
#include <string>

namespace gx {

class GXDictionary;
class GXSprite;
class GXString;
class GXTMXLayerInfo;
class GXTMXTilesetInfo;
struct _gxCArray;

// One layer of a TMX map drawn as a sprite batch: every non-empty tile is a
// quad of the batch's atlas, kept in tile order (row by row from the top
// left); a tile has a sprite only once tileAt asked for one. Tile
// coordinates are (column, row), row 0 at the top; coordinates outside the
// layer are refused: no GID, no sprite, no change.
class GXTMXLayer : public GXSpriteBatchNode {
public:
    GXTMXLayer() = default;
    ~GXTMXLayer() override;

    // Autoreleased; null when the tileset's image cannot be loaded.
    static GXTMXLayer* create(GXTMXTilesetInfo* tilesetInfo, GXTMXLayerInfo* layerInfo, GXTMXMapInfo* mapInfo);
    bool initWithTilesetInfo(GXTMXTilesetInfo* tilesetInfo, GXTMXLayerInfo* layerInfo, GXTMXMapInfo* mapInfo);

    // Places the quads of every non-empty tile; false, with a log line, when
    // they are more than one atlas holds.
    bool setupTiles();
    // Frees the GIDs and the atlas order: the layer keeps drawing what it
    // has but can no longer be asked or changed.
    void releaseMap();

    GXString* propertyNamed(const char* propertyName);
    // The GID without its flip bits; 0 for an empty tile.
    unsigned int tileGIDAt(const GXPoint& tileCoordinate);
    // The tile's lower-left corner in points.
    GXPoint positionAt(const GXPoint& tileCoordinate);
    // The tile's sprite, made on first use; null for an empty tile.
    GXSprite* tileAt(const GXPoint& tileCoordinate);
    void setTileGID(unsigned int gid, const GXPoint& tileCoordinate);
    void setTileGID(unsigned int gid, const GXPoint& tileCoordinate, gxTMXTileFlags flags);
    void removeTileAt(const GXPoint& tileCoordinate);

    // Tiles change only through the calls above: this adds nothing.
    void addChild(GXNode* child, int zOrder, int tag) override;
    using GXSpriteBatchNode::addChild;
    // Only a tile sprite of this layer: its tile becomes empty.
    void removeChild(GXNode* child, bool cleanup) override;
    using GXSpriteBatchNode::removeChild;

    virtual const GXSize& getLayerSize() { return m_tLayerSize; }
    virtual void setLayerSize(const GXSize& size) { m_tLayerSize = size; }
    virtual const GXSize& getMapTileSize() { return m_tMapTileSize; }
    virtual void setMapTileSize(const GXSize& size) { m_tMapTileSize = size; }
    // Layer width × layer height GIDs with flip bits, new[]-allocated; the
    // layer owns them.
    virtual uint32_t* getTiles() { return m_pTiles; }
    virtual void setTiles(uint32_t* tiles) { m_pTiles = tiles; }
    virtual GXTMXTilesetInfo* getTileSet() { return m_pTileSet; }
    virtual void setTileSet(GXTMXTilesetInfo* tileset);
    virtual unsigned int getLayerOrientation() { return m_uLayerOrientation; }
    virtual void setLayerOrientation(unsigned int orientation) { m_uLayerOrientation = orientation; }
    virtual GXDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(GXDictionary* properties);

    const char* getLayerName() const { return m_sLayerName.c_str(); }
    void setLayerName(const char* name) { m_sLayerName = name ? name : ""; }
    unsigned int getMinGID() const { return m_uMinGID; }
    unsigned int getMaxGID() const { return m_uMaxGID; }
    bool usesAutomaticVertexZ() const { return m_bUseAutomaticVertexZ; }
    int getVertexZValue() const { return m_nVertexZvalue; }

private:
    GXPoint calculateLayerOffset(const GXPoint& offset);
    void parseInternalProperties();
    // The tile index of a coordinate inside the layer, else -1.
    long tileIndex(const GXPoint& tileCoordinate) const;
    float vertexZForPos(const GXPoint& tileCoordinate);
    GXRect tileRectForGID(unsigned int gid);
    GXSprite* reusedTileWithRect(const GXRect& rect);
    void setupTileSprite(GXSprite* sprite, const GXPoint& tileCoordinate, unsigned int gid);
    // False when the atlas cannot take the quad.
    bool appendTileForGID(unsigned int gid, const GXPoint& tileCoordinate);
    bool insertQuad(GXSprite* tile, unsigned int index);
    GXSprite* insertTileForGID(unsigned int gid, const GXPoint& tileCoordinate);
    void updateTileForGID(unsigned int gid, const GXPoint& tileCoordinate);
    // Atlas position of a tile index present in the order (binary search).
    unsigned int atlasIndexForExistantZ(unsigned int z);
    // Atlas position a new tile index takes: after every smaller one.
    unsigned int atlasIndexForNewZ(unsigned int z);
    // Shifts the atlas index of every tile sprite at or after position.
    void shiftChildAtlasIndexes(unsigned int position, int by);

    GXSize m_tLayerSize;
    GXSize m_tMapTileSize;
    uint32_t* m_pTiles = nullptr;               // owned, new[]
    GXTMXTilesetInfo* m_pTileSet = nullptr;     // retained
    unsigned int m_uLayerOrientation = GXTMXOrientationOrtho;
    GXDictionary* m_pProperties = nullptr;      // retained
    std::string m_sLayerName;
    unsigned char m_cOpacity = 255;
    unsigned int m_uMinGID = 0;
    unsigned int m_uMaxGID = 0;
    int m_nVertexZvalue = 0;
    bool m_bUseAutomaticVertexZ = false;
    GXSprite* m_pReusedTile = nullptr;          // owned
    _gxCArray* m_pAtlasIndexArray = nullptr;    // owned: the tile index of each atlas position, ascending
    float m_fContentScaleFactor = 1;
};

}  // namespace gx

#endif
