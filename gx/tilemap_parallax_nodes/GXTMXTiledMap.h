#ifndef GX_TILEMAP_PARALLAX_NODES_GXTMXTILEDMAP_H
#define GX_TILEMAP_PARALLAX_NODES_GXTMXTILEDMAP_H

#include "gx/base_nodes/GXNode.h"

namespace gx {

class GXArray;
class GXDictionary;
class GXString;
class GXTMXLayer;
class GXTMXLayerInfo;
class GXTMXMapInfo;
class GXTMXObjectGroup;
class GXTMXTilesetInfo;

// A whole TMX map: one GXTMXLayer child per visible layer that has tiles of
// a tileset (z order and tag counting those layers from 0), and the map's
// object groups, properties and tile properties for lookups.
class GXTMXTiledMap : public GXNode {
public:
    GXTMXTiledMap() = default;
    ~GXTMXTiledMap() override;

    // Autoreleased; null when the file or text cannot be read, is refused,
    // or a layer has more tiles than it can draw.
    static GXTMXTiledMap* create(const char* tmxFile);
    static GXTMXTiledMap* createWithXML(const char* tmxString, const char* resourcePath);

    // Each null when nothing matches (names exactly, letter case counts).
    GXTMXLayer* layerNamed(const char* layerName);
    GXTMXObjectGroup* objectGroupNamed(const char* groupName);
    GXString* propertyNamed(const char* propertyName);
    // The properties of a GID without flip bits.
    GXDictionary* propertiesForGID(int gid);

    virtual const GXSize& getMapSize() { return m_tMapSize; }
    virtual void setMapSize(const GXSize& size) { m_tMapSize = size; }
    virtual const GXSize& getTileSize() { return m_tTileSize; }
    virtual void setTileSize(const GXSize& size) { m_tTileSize = size; }
    virtual int getMapOrientation() { return m_nMapOrientation; }
    virtual void setMapOrientation(int orientation) { m_nMapOrientation = orientation; }
    // The setters retain the new object and release the old.
    virtual GXArray* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(GXArray* groups);
    virtual GXDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(GXDictionary* properties);

private:
    bool initWithMapInfo(GXTMXMapInfo* mapInfo);
    bool buildWithMapInfo(GXTMXMapInfo* mapInfo);
    // The last tileset that numbers one of the layer's tiles; null for none.
    GXTMXTilesetInfo* tilesetForLayer(GXTMXLayerInfo* layerInfo, GXTMXMapInfo* mapInfo);
    void setTileProperties(GXDictionary* tileProperties);

    GXSize m_tMapSize;
    GXSize m_tTileSize;
    int m_nMapOrientation = 0;
    GXArray* m_pObjectGroups = nullptr;     // retained
    GXDictionary* m_pProperties = nullptr;  // retained
    GXDictionary* m_pTileProperties = nullptr;  // retained
};

}  // namespace gx

#endif
