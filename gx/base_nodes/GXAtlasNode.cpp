/*
 * Draws a run of quads from one texture atlas, all tinted by a single colour uniform.
 * Initialisation builds an atlas with room for the requested quads, counts the whole items that
 * fit the texture, and picks the blend function and colour mode from whether the texture's alpha
 * is premultiplied. In the premultiplied mode the colour handed to the base class is already
 * scaled by opacity, so a change of colour, opacity or mode goes through setColor. At draw time
 * the quads either join the shared queue or are drawn at once with the node's own GL state.
 */
#include "gx/base_nodes/GXAtlasNode.h"

#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"

#include <GLES2/gl2.h>

namespace gx {

namespace {

// Whole items of a side along a length; none for items of no size.
unsigned int itemsAlong(float length, unsigned int item)
{
    // The cast drops a partial item: a length of 100 with items of 32 gives 3. Testing for 0 first
    // avoids a division whose infinite result has no unsigned value.
    return item == 0 ? 0 : static_cast<unsigned int>(length / static_cast<float>(item));
}

}  // namespace

GXAtlasNode::~GXAtlasNode()
{
    if (m_pTextureAtlas)
        m_pTextureAtlas->release();
}

GXAtlasNode* GXAtlasNode::create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                 unsigned int itemsToRender)
{
    GXAtlasNode* node = new GXAtlasNode();
    if (!node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender)) {
        // The node has not been autoreleased yet, so it is deleted directly; the destructor copes
        // with an atlas that was never set.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool GXAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(tile);
    if (!texture) {
        GXLog("cannot load the tile image %s of an atlas node", tile ? tile : "");
        return false;
    }
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool GXAtlasNode::initWithTexture(GXTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender)
{
    if (!texture) {
        GXLog("an atlas node needs a texture");
        return false;
    }
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    m_tColorUnmodified = gxWHITE;
    m_bIsOpacityModifyRGB = true;
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

    GXTextureAtlas* atlas = new GXTextureAtlas();
    if (!atlas->initWithTexture(texture, itemsToRender)) {
        atlas->release();
        return false;
    }
    setTextureAtlas(atlas);
    // The setter has taken the node's own reference, so the one that came from new is dropped
    // here.
    atlas->release();

    // Premultiplied colours already contain their alpha and use a source factor of GL_ONE;
    // straight colours must be multiplied by alpha during blending.
    if (!texture->hasPremultipliedAlpha())
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_bIsOpacityModifyRGB = texture->hasPremultipliedAlpha();

    const GXSize size = m_bIgnoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    m_uItemsPerColumn = itemsAlong(size.height, m_uItemHeight);
    m_uItemsPerRow = itemsAlong(size.width, m_uItemWidth);
    m_uQuadsToDraw = itemsToRender;

    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTexture_uColor));
    // A uniform location belongs to one program, so it is looked up only after that program is
    // set.
    m_nUniformColor = glGetUniformLocation(m_pShaderProgram->getProgram(), kGXUniformColor_s);
    return true;
}

void GXAtlasNode::setTextureAtlas(GXTextureAtlas* textureAtlas)
{
    // Retaining before releasing keeps the atlas alive when the same one is set again.
    if (textureAtlas)
        textureAtlas->retain();
    if (m_pTextureAtlas)
        m_pTextureAtlas->release();
    m_pTextureAtlas = textureAtlas;
}

void GXAtlasNode::setQuadsToDraw(unsigned int quadsToDraw)
{
    const unsigned int capacity = m_pTextureAtlas ? m_pTextureAtlas->getCapacity() : 0;
    if (quadsToDraw > capacity) {
        GXLog("an atlas node holds %u quads and cannot draw %u; drawing %u", capacity, quadsToDraw, capacity);
        quadsToDraw = capacity;
    }
    m_uQuadsToDraw = quadsToDraw;
}

GXTexture2D* GXAtlasNode::getTexture()
{
    return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : nullptr;
}

void GXAtlasNode::setTexture(GXTexture2D* texture)
{
    if (!m_pTextureAtlas)
        return;
    m_pTextureAtlas->setTexture(texture);
    // A null texture counts as not premultiplied, which selects straight alpha blending and
    // unscaled colours.
    const bool premultiplied = texture && texture->hasPremultipliedAlpha();
    if (!premultiplied)
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_bIsOpacityModifyRGB = premultiplied;
}

const gxColor3B& GXAtlasNode::getColor()
{
    // While scaling is on, the base class holds the scaled colour, so the untouched copy is
    // returned instead.
    return m_bIsOpacityModifyRGB ? m_tColorUnmodified : GXNodeRGBA::getColor();
}

void GXAtlasNode::setColor(const gxColor3B& color)
{
    m_tColorUnmodified = color;
    gxColor3B shown = color;
    if (m_bIsOpacityModifyRGB) {
        // The product is computed as an int, so it does not overflow a byte: 200 at opacity 128 is
        // 25600 / 255, stored as 100.
        shown.r = static_cast<unsigned char>(color.r * m_cDisplayedOpacity / 255);
        shown.g = static_cast<unsigned char>(color.g * m_cDisplayedOpacity / 255);
        shown.b = static_cast<unsigned char>(color.b * m_cDisplayedOpacity / 255);
    }
    GXNodeRGBA::setColor(shown);
}

void GXAtlasNode::setOpacity(unsigned char opacity)
{
    GXNodeRGBA::setOpacity(opacity);
    // Scaling starts again from the unmodified colour; scaling the shown one would darken it
    // further with each change of opacity.
    if (m_bIsOpacityModifyRGB)
        setColor(m_tColorUnmodified);
}

void GXAtlasNode::setOpacityModifyRGB(bool modify)
{
    // Read before the flag changes, because getColor uses the flag to choose which stored colour
    // to return.
    const gxColor3B old = getColor();
    m_bIsOpacityModifyRGB = modify;
    setColor(old);
}

void GXAtlasNode::draw()
{
    if (!m_pTextureAtlas)
        return;
    const GLfloat colour[4] = {m_tDisplayedColor.r / 255.0f, m_tDisplayedColor.g / 255.0f,
                               m_tDisplayedColor.b / 255.0f, m_cDisplayedOpacity / 255.0f};
    // A few quads (a line of characters) join the quads drawn around them.
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    // Larger runs, or a program the queue does not accept with a colour, take the direct path
    // below.
    if (m_uQuadsToDraw <= GXQuadQueue::kSmallBatchQuads && queue->acceptsWithColour(m_pShaderProgram)) {
        GXTexture2D* texture = m_pTextureAtlas->getTexture();
        // The tint travels with the quads here, so this path does not set the colour uniform
        // itself.
        queue->push(m_pShaderProgram, texture ? texture->getName() : 0, m_tBlendFunc, m_pTextureAtlas->peekQuads(),
                    m_uQuadsToDraw, GXQuadQueue::Corners::Atlas, colour);
        return;
    }
    gxGLEnable(m_eGLServerState);
    // The program must be in use before its uniforms are set, since GL writes them to the current
    // program.
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    gxGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    m_pShaderProgram->setUniformLocationWith4fv(m_nUniformColor, colour, 1);
    m_pTextureAtlas->drawNumberOfQuads(m_uQuadsToDraw, 0);
}

}  // namespace gx
