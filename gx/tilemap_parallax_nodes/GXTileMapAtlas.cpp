/*
 * Turns the pixels of a TGA map into tile quads and keeps the map, the quads and a position table
 * in step when a tile changes. Loading counts the pixels with non-zero red, sets up the base atlas
 * node for that many items, then walks the map, writing a quad per tile and noting its index under
 * the tile's position. Changing a tile rewrites its pixel and uses the noted index to rewrite just
 * that quad. The base class supplies the texture and the item sizes, so its init has to succeed
 * before a quad is computed.
 */
#include "gx/tilemap_parallax_nodes/GXTileMapAtlas.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/support/image_support/TGAlib.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"

#include <cstdio>
#include <string>

namespace gx {

namespace {

// Storing and looking up share this format, so both must pass whole pixel coordinates. The buffer
// holds two 64-bit numbers of up to 20 characters, the comma and the terminator.
std::string positionKey(long x, long y)
{
    char key[48];
    std::snprintf(key, sizeof(key), "%ld,%ld", x, y);
    return key;
}

}  // namespace

GXTileMapAtlas::~GXTileMapAtlas()
{
    releaseMap();
}

GXTileMapAtlas* GXTileMapAtlas::create(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    GXTileMapAtlas* atlas = new GXTileMapAtlas();
    if (!atlas->initWithTileFile(tile, mapFile, tileWidth, tileHeight)) {
        atlas->release();
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

bool GXTileMapAtlas::initWithTileFile(const char* tile, const char* mapFile, int tileWidth, int tileHeight)
{
    // A repeated init drops the earlier map and position table before new ones take their place.
    releaseMap();
    const std::string path = GXFileUtils::sharedFileUtils()->fullPathForFilename(mapFile ? mapFile : "");
    sImageTGA* map = tgaLoad(path.c_str());
    // The depth matters because the code below reads exactly three bytes per pixel.
    if (!map || map->status != TGA_OK || map->pixelDepth != 24 || !map->imageData) {
        GXLog("the tile map %s is not a readable 24-bit TGA image", mapFile ? mapFile : "");
        tgaDestroy(map);
        return false;
    }
    if (tileWidth <= 0 || tileHeight <= 0) {
        GXLog("the tiles of a tile map need a size, not %d x %d", tileWidth, tileHeight);
        tgaDestroy(map);
        return false;
    }
    // From here on the object owns the map, so later failures go through releaseMap instead of
    // destroying it directly.
    m_pTGAInfo = map;

    const long pixels = static_cast<long>(map->width) * map->height;
    // This count must use the same red test as updateAtlasValues: it is the item count given to
    // the base class and the limit on the quads written there.
    m_nItemsToRender = 0;
    for (long i = 0; i < pixels; ++i) {
        if (map->imageData[i * 3] != 0)
            ++m_nItemsToRender;
    }
    if (!GXAtlasNode::initWithTileFile(tile, static_cast<unsigned int>(tileWidth),
                                       static_cast<unsigned int>(tileHeight),
                                       static_cast<unsigned int>(m_nItemsToRender))) {
        releaseMap();
        return false;
    }
    // Tiles are looked up by their row and column in the tile image.
    if (m_uItemsPerRow == 0 || m_uItemsPerColumn == 0) {
        GXLog("the tile image %s is smaller than one %d x %d tile", tile ? tile : "", tileWidth, tileHeight);
        releaseMap();
        return false;
    }
    // The table has to exist before updateAtlasValues, which fills it without a null check.
    m_pPosToAtlasIndex = new GXDictionary();
    updateAtlasValues();
    setContentSize(GXSize(static_cast<float>(map->width * m_uItemWidth),
                          static_cast<float>(map->height * m_uItemHeight)));
    return true;
}

void GXTileMapAtlas::releaseMap()
{
    tgaDestroy(m_pTGAInfo);
    m_pTGAInfo = nullptr;
    if (m_pPosToAtlasIndex)
        m_pPosToAtlasIndex->release();
    m_pPosToAtlasIndex = nullptr;
}

// Written as negated range tests, the check also turns away NaN coordinates. In a map 10 pixels
// wide, position (3, 2) gives index 3 + 2 * 10 = 23.
long GXTileMapAtlas::pixelIndex(const GXPoint& position) const
{
    if (!m_pTGAInfo || !(position.x >= 0 && position.x < m_pTGAInfo->width) ||
        !(position.y >= 0 && position.y < m_pTGAInfo->height))
        return -1;
    return static_cast<long>(position.x + position.y * m_pTGAInfo->width);
}

gxColor3B GXTileMapAtlas::tileAt(const GXPoint& position)
{
    const long index = pixelIndex(position);
    if (index < 0)
        return gxColor3B{0, 0, 0};
    const unsigned char* pixel = &m_pTGAInfo->imageData[index * 3];
    return gxColor3B{pixel[0], pixel[1], pixel[2]};
}

void GXTileMapAtlas::setTile(const gxColor3B& tile, const GXPoint& position)
{
    const long index = pixelIndex(position);
    if (index < 0)
        return;
    unsigned char* pixel = &m_pTGAInfo->imageData[index * 3];
    // A tile cannot be added where the map had none.
    if (pixel[0] == 0)
        return;
    pixel[0] = tile.r;
    pixel[1] = tile.g;
    pixel[2] = tile.b;
    // The coordinates are cut to whole numbers to match the keys stored by updateAtlasValues.
    const GXInteger* quad = static_cast<GXInteger*>(m_pPosToAtlasIndex->objectForKey(
        positionKey(static_cast<long>(position.x), static_cast<long>(position.y))));
    if (quad)
        updateAtlasValueAt(position, tile, static_cast<unsigned int>(quad->getValue()));
}

void GXTileMapAtlas::updateAtlasValues()
{
    if (!m_pTGAInfo)
        return;
    int total = 0;
    for (int x = 0; x < m_pTGAInfo->width; ++x) {
        // The order of the loops sets the quad numbers, and empty pixels use none. In a 2 x 2 map
        // with only (0, 1) empty, (0, 0) gets quad 0, (1, 0) quad 1 and (1, 1) quad 2.
        for (int y = 0; y < m_pTGAInfo->height && total < m_nItemsToRender; ++y) {
            const long index = x + static_cast<long>(y) * m_pTGAInfo->width;
            const unsigned char* pixel = &m_pTGAInfo->imageData[index * 3];
            if (pixel[0] == 0)
                continue;
            updateAtlasValueAt(GXPoint(static_cast<float>(x), static_cast<float>(y)),
                               gxColor3B{pixel[0], pixel[1], pixel[2]}, static_cast<unsigned int>(total));
            GXInteger* quad = new GXInteger(total);
            m_pPosToAtlasIndex->setObject(quad, positionKey(x, y));
            quad->release();
            ++total;
        }
    }
}

void GXTileMapAtlas::updateAtlasValueAt(const GXPoint& position, const gxColor3B& value, unsigned int index)
{
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    const float w = static_cast<float>(m_uItemWidth);
    const float h = static_cast<float>(m_uItemHeight);
    // Item sizes are scaled to pixels for the texture coordinates, which are fractions of the
    // texture's pixel size; the vertices use the unscaled sizes.
    const float scale = GXDirector::sharedDirector()->getContentScaleFactor();
    const float itemWidthInPixels = w * scale;
    const float itemHeightInPixels = h * scale;
    GXTexture2D* texture = m_pTextureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());

    // Red alone picks the tile. With 8 tiles per row, 32 pixel tiles and a 256 x 256 texture, red
    // 10 is column 2, row 1: left 0.25, right 0.375, top 0.125, bottom 0.25.
    const float left = static_cast<float>(value.r % m_uItemsPerRow) * itemWidthInPixels / textureWide;
    const float right = left + itemWidthInPixels / textureWide;
    const float top = static_cast<float>(value.r / m_uItemsPerRow) * itemHeightInPixels / textureHigh;
    const float bottom = top + itemHeightInPixels / textureHigh;

    gxV3F_C4B_T2F_Quad quad;
    quad.tl.texCoords = {left, top};
    quad.tr.texCoords = {right, top};
    quad.bl.texCoords = {left, bottom};
    quad.br.texCoords = {right, bottom};
    quad.bl.vertices = {x * w, y * h, 0};
    quad.br.vertices = {x * w + w, y * h, 0};
    quad.tl.vertices = {x * w, y * h + h, 0};
    quad.tr.vertices = {x * w + w, y * h + h, 0};
    // The node's displayed colour and opacity are copied into the vertices, so a quad shows the
    // values current when it was last written.
    const gxColor4B colour = {m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity};
    quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = colour;
    if (index < m_pTextureAtlas->getCapacity())
        m_pTextureAtlas->updateQuad(&quad, index);
}

}  // namespace gx
