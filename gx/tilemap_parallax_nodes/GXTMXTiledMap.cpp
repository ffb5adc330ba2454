/*
 * Builds a node from a parsed TMX map: visible layers that use a tileset become child GXTMXLayer
 * nodes, and the object groups and properties are retained for lookup. Both create methods differ
 * only in how the map info is parsed; initWithMapInfo then checks it and buildWithMapInfo does the
 * work. One tileset is chosen per layer, and the content size grows to cover the largest one.
 */
#include "gx/tilemap_parallax_nodes/GXTMXTiledMap.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayer.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayerInfo.h"
#include "gx/tilemap_parallax_nodes/GXTMXMapInfo.h"
#include "gx/tilemap_parallax_nodes/GXTMXObjectGroup.h"
#include "gx/tilemap_parallax_nodes/GXTMXTilesetInfo.h"

#include <algorithm>
#include <cstring>

namespace gx {

GXTMXTiledMap::~GXTMXTiledMap()
{
    if (m_pProperties)
        m_pProperties->release();
    if (m_pObjectGroups)
        m_pObjectGroups->release();
    if (m_pTileProperties)
        m_pTileProperties->release();
}

GXTMXTiledMap* GXTMXTiledMap::create(const char* tmxFile)
{
    GXTMXTiledMap* map = new GXTMXTiledMap();
    // A failed parse gives a null info, which initWithMapInfo turns into false.
    if (!map->initWithMapInfo(GXTMXMapInfo::formatWithTMXFile(tmxFile))) {
        map->release();
        return nullptr;
    }
    map->autorelease();
    return map;
}

GXTMXTiledMap* GXTMXTiledMap::createWithXML(const char* tmxString, const char* resourcePath)
{
    GXTMXTiledMap* map = new GXTMXTiledMap();
    if (!map->initWithMapInfo(GXTMXMapInfo::formatWithXML(tmxString, resourcePath))) {
        map->release();
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool GXTMXTiledMap::initWithMapInfo(GXTMXMapInfo* mapInfo)
{
    // Starts from zero because buildWithMapInfo only ever enlarges the size.
    setContentSize(GXSizeZero);
    return mapInfo && buildWithMapInfo(mapInfo);
}

bool GXTMXTiledMap::buildWithMapInfo(GXTMXMapInfo* mapInfo)
{
    m_tMapSize = mapInfo->getMapSize();
    m_tTileSize = mapInfo->getTileSize();
    m_nMapOrientation = mapInfo->getOrientation();
    // The map info is autoreleased, so what is needed after the build has to be retained by these
    // setters.
    setObjectGroups(mapInfo->getObjectGroups());
    setProperties(mapInfo->getProperties());
    setTileProperties(mapInfo->getTileProperties());

    int index = 0;
    GXArray* layers = mapInfo->getLayers();
    for (unsigned int i = 0; layers && i < layers->count(); ++i) {
        GXTMXLayerInfo* layerInfo = static_cast<GXTMXLayerInfo*>(layers->objectAtIndex(i));
        if (!layerInfo->m_bVisible)
            continue;
        // A layer without tiles of any tileset has nothing to draw: it is
        // skipped like a hidden one.
        GXTMXTilesetInfo* tileset = tilesetForLayer(layerInfo, mapInfo);
        if (!tileset)
            continue;
        GXTMXLayer* layer = GXTMXLayer::create(tileset, layerInfo, mapInfo);
        if (!layer) {
            GXLog("the TMX layer \"%s\" was skipped: its tileset image cannot be loaded", layerInfo->m_sName.c_str());
            continue;
        }
        // Unlike the skipped cases above, a failure here gives up the whole map.
        if (!layer->setupTiles())
            return false;
        // index counts only the layers added: if the first of three is hidden, the other two get 0
        // and 1.
        addChild(layer, index, index);
        ++index;
        const GXSize mine = getContentSize();
        const GXSize theirs = layer->getContentSize();
        // Width and height grow separately: layers of 320 x 480 and 640 x 240 give 640 x 480.
        setContentSize(GXSize(std::max(mine.width, theirs.width), std::max(mine.height, theirs.height)));
    }
    return true;
}

GXTMXTilesetInfo* GXTMXTiledMap::tilesetForLayer(GXTMXLayerInfo* layerInfo, GXTMXMapInfo* mapInfo)
{
    GXArray* tilesets = mapInfo->getTilesets();
    const uint32_t* tiles = layerInfo->m_pTiles;
    if (!tilesets || !tiles)
        return nullptr;
    const size_t count = static_cast<size_t>(layerInfo->m_tLayerSize.width) *
                         static_cast<size_t>(layerInfo->m_tLayerSize.height);
    // Goes from the last tileset back, which relies on first GIDs rising in array order. With
    // first GIDs 1 and 101, a layer holding 5 and 120 gets the second tileset, since one tile
    // reaching it is enough; a layer holding only 5 gets the first.
    for (unsigned int t = tilesets->count(); t > 0; --t) {
        GXTMXTilesetInfo* tileset = static_cast<GXTMXTilesetInfo*>(tilesets->objectAtIndex(t - 1));
        for (size_t i = 0; i < count; ++i) {
            // 0 is an empty cell. The flip bits are masked off before comparing: 0x80000005 counts
            // as 5, where the raw value would seem to reach any tileset.
            if (tiles[i] != 0 && (tiles[i] & kGXFlippedMask) >= tileset->m_uFirstGid)
                return tileset;
        }
    }
    return nullptr;
}

GXTMXLayer* GXTMXTiledMap::layerNamed(const char* layerName)
{
    if (!layerName)
        return nullptr;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        // Children that are not tile layers are passed over by the cast.
        GXTMXLayer* layer = dynamic_cast<GXTMXLayer*>(m_pChildren->objectAtIndex(i));
        if (layer && std::strcmp(layer->getLayerName(), layerName) == 0)
            return layer;
    }
    return nullptr;
}

GXTMXObjectGroup* GXTMXTiledMap::objectGroupNamed(const char* groupName)
{
    if (!groupName || !m_pObjectGroups)
        return nullptr;
    for (unsigned int i = 0; i < m_pObjectGroups->count(); ++i) {
        GXTMXObjectGroup* group = static_cast<GXTMXObjectGroup*>(m_pObjectGroups->objectAtIndex(i));
        if (std::strcmp(group->getGroupName(), groupName) == 0)
            return group;
    }
    return nullptr;
}

GXString* GXTMXTiledMap::propertyNamed(const char* propertyName)
{
    if (!propertyName || !m_pProperties)
        return nullptr;
    return dynamic_cast<GXString*>(m_pProperties->objectForKey(propertyName));
}

GXDictionary* GXTMXTiledMap::propertiesForGID(int gid)
{
    if (!m_pTileProperties)
        return nullptr;
    // The keys are plain GIDs, first GID plus tile id, so flip bits must be removed from gid
    // before the call.
    return dynamic_cast<GXDictionary*>(m_pTileProperties->objectForKey(gid));
}

void GXTMXTiledMap::setObjectGroups(GXArray* groups)
{
    // Retained before the old one is released, in case both are the same object; the two setters
    // below do likewise.
    if (groups)
        groups->retain();
    if (m_pObjectGroups)
        m_pObjectGroups->release();
    m_pObjectGroups = groups;
}

void GXTMXTiledMap::setProperties(GXDictionary* properties)
{
    if (properties)
        properties->retain();
    if (m_pProperties)
        m_pProperties->release();
    m_pProperties = properties;
}

void GXTMXTiledMap::setTileProperties(GXDictionary* tileProperties)
{
    if (tileProperties)
        tileProperties->retain();
    if (m_pTileProperties)
        m_pTileProperties->release();
    m_pTileProperties = tileProperties;
}

}  // namespace gx
