/*
 * Keeps three views of one tile layer in step: the GID array by tile index, the quads in the
 * batch's atlas, and an ascending array naming the tile index behind each quad. Init takes over
 * the GIDs and works out the geometry, then setupTiles appends one quad per non-empty tile. Later
 * edits find a quad by binary search and renumber the tile sprites behind an inserted or removed
 * one. A single reused sprite writes the quads of tiles that have no sprite of their own. Once the
 * map is released, lookups and edits return early.
 */
#include "gx/tilemap_parallax_nodes/GXTMXLayer.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/cocoa/gxCArray.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"
#include "gx/tilemap_parallax_nodes/GXTMXLayerInfo.h"
#include "gx/tilemap_parallax_nodes/GXTMXTilesetInfo.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>

namespace gx {

namespace {

// Tile indexes are stored in the pointer slots themselves; the slots point at nothing and must not
// be dereferenced.
unsigned int valueAt(const _gxCArray* array, unsigned int position)
{
    return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(array->items[position]));
}

}  // namespace

GXTMXLayer::~GXTMXLayer()
{
    if (m_pTileSet)
        m_pTileSet->release();
    if (m_pReusedTile)
        m_pReusedTile->release();
    if (m_pProperties)
        m_pProperties->release();
    releaseMap();
}

GXTMXLayer* GXTMXLayer::create(GXTMXTilesetInfo* tilesetInfo, GXTMXLayerInfo* layerInfo, GXTMXMapInfo* mapInfo)
{
    GXTMXLayer* layer = new GXTMXLayer();
    if (!layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GXTMXLayer::initWithTilesetInfo(GXTMXTilesetInfo* tilesetInfo, GXTMXLayerInfo* layerInfo,
                                     GXTMXMapInfo* mapInfo)
{
    if (!layerInfo || !mapInfo)
        return false;
    const GXSize size = layerInfo->m_tLayerSize;
    const float tiles = size.width * size.height;
    // Starts with room for about a third of the tiles, as many layers are sparse: 10 × 10 tiles
    // give 35 + 1 = 36 quads before the cap. The added one keeps the capacity above zero for an
    // empty layer.
    const unsigned int capacity =
        std::min(static_cast<unsigned int>(tiles * 0.35f + 1), kGXTextureAtlasMaxCapacity);
    GXTexture2D* texture =
        tilesetInfo ? GXTextureCache::sharedTextureCache()->addImage(tilesetInfo->m_sSourceImage.c_str()) : nullptr;
    if (!GXSpriteBatchNode::initWithTexture(texture, capacity))
        return false;

    m_sLayerName = layerInfo->m_sName;
    m_tLayerSize = size;
    // The layer owns the GIDs from now on.
    m_pTiles = layerInfo->m_pTiles;
    // The hand-over comes after the last early return, so a failed init leaves the GIDs with the
    // layer info.
    layerInfo->m_bOwnTiles = false;
    m_uMinGID = layerInfo->m_uMinGID;
    m_uMaxGID = layerInfo->m_uMaxGID;
    m_cOpacity = layerInfo->m_cOpacity;
    setProperties(layerInfo->getProperties() ? GXDictionary::createWithDictionary(layerInfo->getProperties())
                                             : nullptr);
    m_fContentScaleFactor = GXDirector::sharedDirector()->getContentScaleFactor();
    setTileSet(tilesetInfo);
    m_tMapTileSize = mapInfo->getTileSize();
    const int orientation = mapInfo->getOrientation();
    // An orientation the layer does not know is drawn orthogonal.
    m_uLayerOrientation = static_cast<unsigned int>(
        orientation == GXTMXOrientationIso || orientation == GXTMXOrientationHex ? orientation
                                                                                 : int(GXTMXOrientationOrtho));

    // The offset is worked out from the orientation, map tile size and scale factor, so those must
    // be set before this line.
    setPosition(calculateLayerOffset(layerInfo->m_tOffset) / m_fContentScaleFactor);
    // One slot per tile up to the atlas limit, plus a spare that keeps the size above zero.
    m_pAtlasIndexArray = gxCArrayNew(std::min(static_cast<unsigned int>(tiles), kGXTextureAtlasMaxCapacity) + 1);
    setContentSize(GXSize(m_tLayerSize.width * m_tMapTileSize.width / m_fContentScaleFactor,
                          m_tLayerSize.height * m_tMapTileSize.height / m_fContentScaleFactor));
    m_bUseAutomaticVertexZ = false;
    m_nVertexZvalue = 0;
    return true;
}

// Both pointers end up null, so the destructor can call this again after an explicit release.
void GXTMXLayer::releaseMap()
{
    delete[] m_pTiles;
    m_pTiles = nullptr;
    if (m_pAtlasIndexArray)
        gxCArrayFree(m_pAtlasIndexArray);
    m_pAtlasIndexArray = nullptr;
}

// The new tileset is retained before the old one is released; otherwise passing the current
// tileset could destroy it.
void GXTMXLayer::setTileSet(GXTMXTilesetInfo* tileset)
{
    if (tileset)
        tileset->retain();
    if (m_pTileSet)
        m_pTileSet->release();
    m_pTileSet = tileset;
}

// Retains before releasing for the same reason as setTileSet.
void GXTMXLayer::setProperties(GXDictionary* properties)
{
    if (properties)
        properties->retain();
    if (m_pProperties)
        m_pProperties->release();
    m_pProperties = properties;
}

GXString* GXTMXLayer::propertyNamed(const char* propertyName)
{
    if (!m_pProperties || !propertyName)
        return nullptr;
    // A value that is not a string gives null, just like a missing key.
    return dynamic_cast<GXString*>(m_pProperties->objectForKey(propertyName));
}

void GXTMXLayer::parseInternalProperties()
{
    GXString* vertexZ = propertyNamed("cc_vertexz");
    if (!vertexZ)
        return;
    // Any text other than "automatic" is read as one number, which vertexZForPos then returns for
    // each tile of the layer.
    if (vertexZ->compare("automatic") != 0) {
        m_nVertexZvalue = vertexZ->intValue();
        return;
    }
    m_bUseAutomaticVertexZ = true;
    GXString* alphaFunc = propertyNamed("cc_alpha_func");
    const float alphaValue = alphaFunc ? alphaFunc->floatValue() : 0.0f;
    GXGLProgram* program = GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColorAlphaTest);
    if (!program)
        return;
    setShaderProgram(program);
    // A GL uniform is set on the program in use, so this must come before the alpha value is
    // written.
    program->use();
    program->setUniformLocationWith1f(glGetUniformLocation(program->getProgram(), kGXUniformAlphaTestValue),
                                      alphaValue);
}

// Geometry

GXPoint GXTMXLayer::calculateLayerOffset(const GXPoint& offset)
{
    // The offset is counted in tiles and the result is in pixels; the caller divides by the scale
    // factor. For an isometric map of 64 × 32 tiles, offset (2, 1) gives (32 × 1, 16 × -3) = (32,
    // -48).
    switch (m_uLayerOrientation) {
    case GXTMXOrientationIso:
        return GXPoint(m_tMapTileSize.width / 2 * (offset.x - offset.y),
                       m_tMapTileSize.height / 2 * (-offset.x - offset.y));
    case GXTMXOrientationHex: return GXPointZero;
    // Rows count downwards while node positions grow upwards, hence the negated y.
    default: return GXPoint(offset.x * m_tMapTileSize.width, -offset.y * m_tMapTileSize.height);
    }
}

long GXTMXLayer::tileIndex(const GXPoint& pos) const
{
    // Written as negated range tests so that a NaN coordinate is refused as well.
    if (!m_pTiles || !(pos.x >= 0 && pos.x < m_tLayerSize.width) || !(pos.y >= 0 && pos.y < m_tLayerSize.height))
        return -1;
    // Row by row: (3, 2) in a layer 10 wide is tile 23.
    const long index = static_cast<long>(pos.x + pos.y * m_tLayerSize.width);
    // A fractional row passes the range test above and can still overrun the array: (9, 9.5) in a
    // 10 × 10 layer gives 104, which becomes -1 here.
    return index < static_cast<long>(m_tLayerSize.width * m_tLayerSize.height) ? index : -1;
}

GXPoint GXTMXLayer::positionAt(const GXPoint& pos)
{
    const float w = m_tMapTileSize.width;
    const float h = m_tMapTileSize.height;
    const float width = m_tLayerSize.width;
    const float height = m_tLayerSize.height;
    GXPoint position;
    switch (m_uLayerOrientation) {
    case GXTMXOrientationIso:
        // In a 10 × 10 layer of 64 × 32 tiles, (0, 0) lands at (288, 288), the top of the diamond,
        // and (9, 9) at (288, 0), the bottom.
        position = GXPoint(w / 2 * (width + pos.x - pos.y - 1), h / 2 * ((height * 2 - pos.x - pos.y) - 2));
        break;
    case GXTMXOrientationHex: {
        // Odd columns sit half a tile lower.
        const float column = pos.x >= 0 && pos.x < width ? pos.x : 0;
        const float diffY = static_cast<long>(column) % 2 == 1 ? -h / 2 : 0;
        // Columns advance by three quarters of a tile so that neighbours interlock: 48 pixels for
        // a width of 64.
        position = GXPoint(pos.x * w * 3 / 4, (height - pos.y - 1) * h + diffY);
        break;
    }
    // Turns the rows over: in a layer 10 high with tiles of 32, row 0 sits at y = 288 and row 9 at
    // 0.
    default: position = GXPoint(pos.x * w, (height - pos.y - 1) * h); break;
    }
    return position / m_fContentScaleFactor;
}

float GXTMXLayer::vertexZForPos(const GXPoint& pos)
{
    if (!m_bUseAutomaticVertexZ)
        return static_cast<float>(m_nVertexZvalue);
    float z = 0;
    switch (m_uLayerOrientation) {
    case GXTMXOrientationIso: {
        const unsigned int maxValue = static_cast<unsigned int>(m_tLayerSize.width + m_tLayerSize.height);
        // Tiles further down the screen get larger values: in a 10 × 10 layer (0, 0) gives -20 and
        // (9, 9) gives -2.
        z = -(static_cast<float>(maxValue) - (pos.x + pos.y));
        break;
    }
    case GXTMXOrientationHex: break;
    // Depends on the row alone: with 10 rows, row 0 gives -10 and row 9 gives -1.
    default: z = -(m_tLayerSize.height - pos.y); break;
    }
    return static_cast<float>(static_cast<int>(z));
}

GXRect GXTMXLayer::tileRectForGID(unsigned int gid)
{
    // Without a tileset the rect is empty. The tileset's pixels are divided by the scale factor to
    // give points.
    const GXRect rect = m_pTileSet ? m_pTileSet->rectForGID(gid) : GXRectZero;
    const float s = m_fContentScaleFactor;
    return GXRect(rect.origin.x / s, rect.origin.y / s, rect.size.width / s, rect.size.height / s);
}

// Building quads

bool GXTMXLayer::setupTiles()
{
    // A layer with no GIDs or no tileset has nothing to place, which counts as success.
    if (!m_pTiles || !m_pTileSet)
        return true;
    GXTexture2D* texture = getTextureAtlas()->getTexture();
    // The tileset takes its image size from the loaded texture before the loop below asks it for
    // any rect.
    m_pTileSet->m_tImageSize = texture->getContentSizeInPixels();
    texture->setAliasTexParameters();
    // Must precede the loop, since each quad takes its depth from the settings read here.
    parseInternalProperties();

    const unsigned int width = static_cast<unsigned int>(m_tLayerSize.width);
    const unsigned int height = static_cast<unsigned int>(m_tLayerSize.height);
    const size_t count = static_cast<size_t>(width) * height;
    // Non-empty tiles are counted up front, so a layer too large for the atlas is refused before
    // any quad is placed.
    const size_t used = count - static_cast<size_t>(std::count(m_pTiles, m_pTiles + count, 0u));
    if (used > kGXTextureAtlasMaxCapacity) {
        GXLog("the TMX layer \"%s\" has %zu tiles; a layer draws at most %u", m_sLayerName.c_str(), used,
              kGXTextureAtlasMaxCapacity);
        return false;
    }
    // Going row by row makes the tile indexes ascend. That lets each quad be appended at the end
    // and gives the binary searches the sorted array they rely on.
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            const unsigned int gid = m_pTiles[x + y * width];
            if (gid == 0)
                continue;
            if (!appendTileForGID(gid, GXPoint(static_cast<float>(x), static_cast<float>(y))))
                return false;
            m_uMinGID = std::min(gid, m_uMinGID);
            m_uMaxGID = std::max(gid, m_uMaxGID);
        }
    }
    return true;
}

// The same sprite comes back on every call, so what is set on it lasts only until the next one. A
// caller must write its quad before asking again.
GXSprite* GXTMXLayer::reusedTileWithRect(const GXRect& rect)
{
    if (!m_pReusedTile) {
        m_pReusedTile = new GXSprite();
        m_pReusedTile->initWithTexture(getTextureAtlas()->getTexture(), rect, false);
    } else {
        m_pReusedTile->setBatchNode(nullptr);
        m_pReusedTile->setTextureRect(rect, false, rect.size);
    }
    m_pReusedTile->setBatchNode(this);
    return m_pReusedTile;
}

void GXTMXLayer::setupTileSprite(GXSprite* sprite, const GXPoint& pos, unsigned int gid)
{
    const GXPoint position = positionAt(pos);
    sprite->setPosition(position);
    sprite->setVertexZ(vertexZForPos(pos));
    sprite->setAnchorPoint(GXPointZero);
    sprite->setOpacity(m_cOpacity);
    // The reused sprite still carries the flips and rotation of the previous tile, so they are
    // cleared before the new flags are applied.
    sprite->setFlipX(false);
    sprite->setFlipY(false);
    sprite->setRotation(0.0f);

    if (gid & kGXTMXTileDiagonalFlag) {
        // Turned about its centre: width and height trade places.
        sprite->setAnchorPoint(GXPoint(0.5f, 0.5f));
        // Moving the centre keeps the turned tile's lower-left corner in place. A tile 32 wide and
        // 64 high shifts by (32, 16) and then covers 64 × 32 from the original position.
        sprite->setPosition(GXPoint(position.x + sprite->getContentSize().height / 2,
                                    position.y + sprite->getContentSize().width / 2));
        // A diagonal flip swaps x and y, which a sprite cannot do directly. Each combination
        // therefore becomes a quarter turn, mirrored where needed; the diagonal flag alone is a
        // 270 degree turn with a horizontal mirror.
        const unsigned int flags = gid & (kGXTMXTileHorizontalFlag | kGXTMXTileVerticalFlag);
        if (flags == kGXTMXTileHorizontalFlag) {
            sprite->setRotation(90.0f);
        } else if (flags == kGXTMXTileVerticalFlag) {
            sprite->setRotation(270.0f);
        } else if (flags == (kGXTMXTileHorizontalFlag | kGXTMXTileVerticalFlag)) {
            sprite->setRotation(90.0f);
            sprite->setFlipX(true);
        } else {
            sprite->setRotation(270.0f);
            sprite->setFlipX(true);
        }
    } else {
        if (gid & kGXTMXTileHorizontalFlag)
            sprite->setFlipX(true);
        if (gid & kGXTMXTileVerticalFlag)
            sprite->setFlipY(true);
    }
}

// Works only while tiles arrive in ascending index order, as setupTiles delivers them, because the
// new index goes at the end without a search.
bool GXTMXLayer::appendTileForGID(unsigned int gid, const GXPoint& pos)
{
    GXSprite* tile = reusedTileWithRect(tileRectForGID(gid));
    setupTileSprite(tile, pos, gid);
    const unsigned int z = static_cast<unsigned int>(pos.x + pos.y * m_tLayerSize.width);
    const unsigned int indexForZ = m_pAtlasIndexArray->count;
    // The index is recorded only once the atlas has taken the quad; otherwise the array would run
    // ahead of the quads and later lookups would hit the wrong one.
    if (!insertQuad(tile, indexForZ))
        return false;
    gxCArrayInsertValueAtIndex(m_pAtlasIndexArray, reinterpret_cast<void*>(static_cast<uintptr_t>(z)), indexForZ);
    return true;
}

// Success is read from the quad count: if it has not changed, the atlas did not take the quad.
bool GXTMXLayer::insertQuad(GXSprite* tile, unsigned int index)
{
    const unsigned int before = getTextureAtlas()->getTotalQuads();
    insertQuadFromSprite(tile, index);
    return getTextureAtlas()->getTotalQuads() != before;
}

// The caller must already have checked that the coordinate lies inside the layer, because a -1
// from tileIndex would turn into a huge index here. If the atlas refuses the quad, the GIDs and
// the order stay as they were.
GXSprite* GXTMXLayer::insertTileForGID(unsigned int gid, const GXPoint& pos)
{
    GXSprite* tile = reusedTileWithRect(tileRectForGID(gid));
    setupTileSprite(tile, pos, gid);
    const unsigned int z = static_cast<unsigned int>(tileIndex(pos));
    const unsigned int indexForZ = atlasIndexForNewZ(z);
    if (!insertQuad(tile, indexForZ))
        return nullptr;
    gxCArrayInsertValueAtIndex(m_pAtlasIndexArray, reinterpret_cast<void*>(static_cast<uintptr_t>(z)), indexForZ);
    // Quads from this position on have moved up by one. Tile sprites must follow, or they would
    // write over a neighbour's quad. The reused sprite is not a child and is not shifted.
    shiftChildAtlasIndexes(indexForZ, 1);
    m_pTiles[z] = gid;
    return tile;
}

// Changes a tile that already has a quad, so the order array and the other atlas indexes stay as
// they are. The coordinate must lie inside the layer.
void GXTMXLayer::updateTileForGID(unsigned int gid, const GXPoint& pos)
{
    GXSprite* tile = reusedTileWithRect(tileRectForGID(gid));
    setupTileSprite(tile, pos, gid);
    const unsigned int z = static_cast<unsigned int>(tileIndex(pos));
    const unsigned int indexForZ = atlasIndexForExistantZ(z);
    if (indexForZ < m_pAtlasIndexArray->count) {
        // Aims the reused sprite at the existing quad before updateTransform writes it, so the
        // atlas keeps its size.
        tile->setAtlasIndex(indexForZ);
        tile->setDirty(true);
        tile->updateTransform();
    }
    m_pTiles[z] = gid;
}

void GXTMXLayer::shiftChildAtlasIndexes(unsigned int position, int by)
{
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXSprite* sprite = static_cast<GXSprite*>(m_pChildren->objectAtIndex(i));
        // A shift of -1 wraps to the largest unsigned value, and the addition wraps back: index 5
        // becomes 4.
        if (sprite->getAtlasIndex() >= position)
            sprite->setAtlasIndex(sprite->getAtlasIndex() + static_cast<unsigned int>(by));
    }
}

// The array's count stands for "not found", so callers compare the result with it before use. With
// the order 2, 5, 9, index 9 gives position 2 and index 7 gives 3.
unsigned int GXTMXLayer::atlasIndexForExistantZ(unsigned int z)
{
    unsigned int low = 0;
    unsigned int high = m_pAtlasIndexArray->count;
    while (low < high) {
        const unsigned int middle = low + (high - low) / 2;
        const unsigned int value = valueAt(m_pAtlasIndexArray, middle);
        if (value == z)
            return middle;
        if (value < z)
            low = middle + 1;
        else
            high = middle;
    }
    return m_pAtlasIndexArray->count;
}

// Finds the first entry larger than z, which keeps the array ascending after the insert. With the
// order 2, 5, 9, a new index 7 gets position 2, and a new 12 gets 3, the end.
unsigned int GXTMXLayer::atlasIndexForNewZ(unsigned int z)
{
    unsigned int low = 0;
    unsigned int high = m_pAtlasIndexArray->count;
    while (low < high) {
        const unsigned int middle = low + (high - low) / 2;
        if (valueAt(m_pAtlasIndexArray, middle) > z)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Tiles

unsigned int GXTMXLayer::tileGIDAt(const GXPoint& pos)
{
    const long index = tileIndex(pos);
    return index < 0 ? 0 : (m_pTiles[index] & kGXFlippedMask);
}

GXSprite* GXTMXLayer::tileAt(const GXPoint& pos)
{
    const long index = tileIndex(pos);
    if (index < 0 || !m_pAtlasIndexArray)
        return nullptr;
    const unsigned int gid = m_pTiles[index] & kGXFlippedMask;
    if (gid == 0)
        return nullptr;
    // A tile sprite's tag is its tile index, so an earlier call's sprite is found here and not
    // made twice.
    if (GXSprite* tile = static_cast<GXSprite*>(getChildByTag(static_cast<int>(index))))
        return tile;
    const unsigned int indexForZ = atlasIndexForExistantZ(static_cast<unsigned int>(index));
    // A tile can have a GID but no quad, for example before setupTiles has run; there is then
    // nothing for a sprite to drive.
    if (indexForZ >= m_pAtlasIndexArray->count)
        return nullptr;

    GXSprite* tile = new GXSprite();
    tile->initWithTexture(getTextureAtlas()->getTexture(), tileRectForGID(gid));
    tile->setBatchNode(this);
    tile->setPosition(positionAt(pos));
    tile->setVertexZ(vertexZForPos(pos));
    tile->setAnchorPoint(GXPointZero);
    tile->setOpacity(m_cOpacity);
    // From now on the sprite drives its tile's quad.
    addSpriteWithoutQuad(tile, indexForZ, static_cast<int>(index));
    // Gives up the reference from new; the batch's child list keeps the sprite alive for the
    // caller.
    tile->release();
    return tile;
}

void GXTMXLayer::setTileGID(unsigned int gid, const GXPoint& pos)
{
    setTileGID(gid, pos, static_cast<gxTMXTileFlags>(0));
}

void GXTMXLayer::setTileGID(unsigned int gid, const GXPoint& pos, gxTMXTileFlags flags)
{
    const long index = tileIndex(pos);
    if (index < 0 || !m_pAtlasIndexArray)
        return;
    const unsigned int current = m_pTiles[index];
    const unsigned int currentGID = current & kGXFlippedMask;
    const unsigned int currentFlags = current & kGXFlipedAll;
    // GID and flip flags are compared separately, so changing only the flags still goes on to an
    // update.
    if (gid == currentGID && static_cast<unsigned int>(flags) == currentFlags)
        return;
    const unsigned int flagged = gid | static_cast<unsigned int>(flags);
    // The case follows from the old and new state: a GID of 0 removes the quad, an empty tile
    // gains one, a tile with its own sprite changes through that sprite, and any other tile has
    // its quad rewritten by the reused sprite.
    if (gid == 0) {
        removeTileAt(pos);
    } else if (currentGID == 0) {
        insertTileForGID(flagged, pos);
    } else if (GXSprite* sprite = static_cast<GXSprite*>(getChildByTag(static_cast<int>(index)))) {
        const GXRect rect = tileRectForGID(gid);
        sprite->setTextureRect(rect, false, rect.size);
        if (flags != 0)
            setupTileSprite(sprite, pos, flagged);
        // The other branches store the GID in the methods they call; this one has to do it itself.
        m_pTiles[index] = flagged;
    } else {
        updateTileForGID(flagged, pos);
    }
}

void GXTMXLayer::removeTileAt(const GXPoint& pos)
{
    const long index = tileIndex(pos);
    if (index < 0 || !m_pAtlasIndexArray || (m_pTiles[index] & kGXFlippedMask) == 0)
        return;
    const unsigned int atlasIndex = atlasIndexForExistantZ(static_cast<unsigned int>(index));
    m_pTiles[index] = 0;
    if (atlasIndex >= m_pAtlasIndexArray->count)
        return;
    // The order entry goes in both cases below, so that the array keeps matching the quads one to
    // one.
    gxCArrayRemoveValueAtIndex(m_pAtlasIndexArray, atlasIndex);
    if (GXSprite* sprite = static_cast<GXSprite*>(getChildByTag(static_cast<int>(index)))) {
        // Calls the base class directly, because the bookkeeping in this class's removeChild has
        // already been done above.
        GXSpriteBatchNode::removeChild(sprite, true);
    } else {
        getTextureAtlas()->removeQuadAtIndex(atlasIndex);
        // Quads behind the removed one have moved down by one, so their sprites follow.
        shiftChildAtlasIndexes(atlasIndex, -1);
    }
}

void GXTMXLayer::addChild(GXNode*, int, int) {}

void GXTMXLayer::removeChild(GXNode* child, bool cleanup)
{
    if (!child || !m_pChildren || !m_pChildren->containsObject(child))
        return;
    // The tag leads back to the tile and is read before the base class call, which may destroy the
    // child.
    const long index = child->getTag();
    // After releaseMap there is no bookkeeping left to update, and only the sprite is removed.
    if (m_pTiles && m_pAtlasIndexArray && index >= 0 &&
        index < static_cast<long>(m_tLayerSize.width * m_tLayerSize.height)) {
        const unsigned int atlasIndex = atlasIndexForExistantZ(static_cast<unsigned int>(index));
        if (atlasIndex < m_pAtlasIndexArray->count)
            gxCArrayRemoveValueAtIndex(m_pAtlasIndexArray, atlasIndex);
        m_pTiles[index] = 0;
    }
    GXSpriteBatchNode::removeChild(child, cleanup);
}

}  // namespace gx
