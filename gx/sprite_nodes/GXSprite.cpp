/*
 * Draws a textured rectangle, either by itself or as one quad of a batch node's atlas. The quad
 * m_sQuad holds the result of everything else: the rect and flips give texture coordinates and the
 * trim offset, and colour and opacity give the corner colours. Alone, its vertices are in the
 * sprite's own space and draw sends them with the node's matrix. In a batch, changes only mark the
 * sprite dirty, and updateTransform later writes vertices in the batch's space to the atlas.
 * m_pobBatchNode decides between the two paths throughout.
 */
#include "gx/sprite_nodes/GXSprite.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXAnimation.h"
#include "gx/sprite_nodes/GXAnimationCache.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/sprite_nodes/gxContentScale.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <utility>

namespace gx {

namespace {

// Shared body of the create functions. The initialiser runs before the sprite is autoreleased, so
// on failure nobody else holds it, and it can be deleted directly and null returned.
template <typename Init>
GXSprite* created(Init init)
{
    GXSprite* sprite = new GXSprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

GXSprite::GXSprite() = default;

GXSprite::~GXSprite()
{
    if (m_pobTexture)
        m_pobTexture->release();
}

// Creation

GXSprite* GXSprite::create()
{
    return created([](GXSprite* sprite) { return sprite->init(); });
}

GXSprite* GXSprite::create(const char* fileName)
{
    return created([fileName](GXSprite* sprite) { return sprite->initWithFile(fileName); });
}

GXSprite* GXSprite::create(const char* fileName, const GXRect& rect)
{
    // The rect may be captured by reference because the lambda is run before created returns.
    return created([fileName, &rect](GXSprite* sprite) { return sprite->initWithFile(fileName, rect); });
}

GXSprite* GXSprite::createWithTexture(GXTexture2D* texture)
{
    return created([texture](GXSprite* sprite) { return sprite->initWithTexture(texture); });
}

GXSprite* GXSprite::createWithTexture(GXTexture2D* texture, const GXRect& rect)
{
    return created([texture, &rect](GXSprite* sprite) { return sprite->initWithTexture(texture, rect); });
}

GXSprite* GXSprite::createWithSpriteFrame(GXSpriteFrame* spriteFrame)
{
    // Stops here because initWithSpriteFrame reports failure for null only after setting up a
    // blank sprite, which would then be thrown away.
    if (!spriteFrame)
        return nullptr;
    return created([spriteFrame](GXSprite* sprite) { return sprite->initWithSpriteFrame(spriteFrame); });
}

GXSprite* GXSprite::createWithSpriteFrameName(const char* spriteFrameName)
{
    return createWithSpriteFrame(GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName));
}

// Initialisers

bool GXSprite::init()
{
    return initWithTexture(nullptr, GXRectZero);
}

bool GXSprite::initWithTexture(GXTexture2D* texture)
{
    GXRect rect;
    if (texture)
        rect.size = texture->getContentSize();
    return initWithTexture(texture, rect);
}

bool GXSprite::initWithTexture(GXTexture2D* texture, const GXRect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool GXSprite::initWithTexture(GXTexture2D* texture, const GXRect& rect, bool rotated)
{
    if (!GXNodeRGBA::init())
        return false;
    // Cleared before any setter runs, since the setters below choose their path by it: with a
    // batch node still set, setTexture would keep the old texture and setTextureRect would make no
    // vertices.
    m_pobBatchNode = nullptr;
    m_bRecursiveDirty = false;
    setDirty(false);

    // Starting values for premultiplied colours. setTexture replaces them through updateBlendFunc
    // when the texture changes; if the texture equals the one already held, it returns early and
    // they stay.
    m_bOpacityModifyRGB = true;
    m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_bFlipX = m_bFlipY = false;

    setAnchorPoint(GXPoint(0.5f, 0.5f));
    m_obOffsetPosition = GXPointZero;
    m_bHasChildren = false;

    m_sQuad = {};
    const gxColor4B white = {255, 255, 255, 255};
    m_sQuad.tl.colors = m_sQuad.bl.colors = m_sQuad.tr.colors = m_sQuad.br.colors = white;

    // The texture has to be in place before the rect, because texture coordinates are the rect
    // divided by the texture's size in pixels.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);
    return true;
}

bool GXSprite::initWithSpriteFrame(GXSpriteFrame* spriteFrame)
{
    if (!spriteFrame) {
        // The sprite is still brought to a usable state without a texture, even though the caller
        // is told that it failed.
        init();
        return false;
    }
    // This first pass knows neither rotation nor trimming. setDisplayFrame then runs the rect
    // again with the frame's rotation, offset and original size.
    const bool result = initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect());
    setDisplayFrame(spriteFrame);
    return result;
}

bool GXSprite::initWithSpriteFrameName(const char* spriteFrameName)
{
    return initWithSpriteFrame(GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName));
}

bool GXSprite::initWithFile(const char* fileName)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(fileName);
    // When the image cannot be loaded, the result is false and none of the sprite's state has been
    // set up.
    return texture && initWithTexture(texture);
}

bool GXSprite::initWithFile(const char* fileName, const GXRect& rect)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(fileName);
    return texture && initWithTexture(texture, rect);
}

// Texture and frame

void GXSprite::setTexture(GXTexture2D* texture)
{
    // The program is chosen before the early return below, so it follows the argument even when
    // the stored texture does not change.
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(texture ? kGXShader_PositionTextureColor
                                                                               : kGXShader_PositionColor));
    // A batched sprite takes its texture from the atlas, so its own pointer and blend function are
    // left alone.
    if (m_pobBatchNode || texture == m_pobTexture)
        return;
    if (texture)
        texture->retain();
    if (m_pobTexture)
        m_pobTexture->release();
    m_pobTexture = texture;
    updateBlendFunc();
}

void GXSprite::updateBlendFunc()
{
    // Premultiplied texels already include their alpha, so the source factor is one and the vertex
    // colour must be multiplied by its alpha as well. Otherwise blending applies the alpha, and
    // multiplying the colour too would count it twice.
    if (m_pobTexture && m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(true);
    } else {
        m_sBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    }
}

void GXSprite::setTextureRect(const GXRect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// The rect is the part kept in the texture and untrimmedSize is the full picture, which becomes
// the content size. The rotation flag is stored first because setTextureCoords reads it.
void GXSprite::setTextureRect(const GXRect& rect, bool rotated, const GXSize& untrimmedSize)
{
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    // The frame's offset runs from the centre of the full picture to the centre of the kept part,
    // so a flip mirrors it by changing its sign.
    GXPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX)
        relativeOffset.x = -relativeOffset.x;
    if (m_bFlipY)
        relativeOffset.y = -relativeOffset.y;
    // Turns the offset between centres into the lower left corner of the kept part. With content
    // 100 by 80, a rect of 60 by 40 and an offset of (5, -10), this gives x = 5 + 20 = 25 and y =
    // -10 + 20 = 10. Flipped in x, it gives -5 + 20 = 15.
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    if (m_pobBatchNode)
        setDirty(true);  // updateTransform makes the vertices
    else
        setOwnSpaceVertices();
}

// The corners are relative to the sprite's own content box and z is 0, because the node's matrix
// places the quad when it is drawn. Offset (25, 10) with a rect of 60 by 40 spans (25, 10) to (85,
// 50).
void GXSprite::setOwnSpaceVertices()
{
    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    const float x2 = x1 + m_obRect.size.width;
    const float y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = {x1, y1, 0};
    m_sQuad.br.vertices = {x2, y1, 0};
    m_sQuad.tl.vertices = {x1, y2, 0};
    m_sQuad.tr.vertices = {x2, y2, 0};
}

void GXSprite::setTextureCoords(const GXRect& rect)
{
    const GXRect pixels = gxRectPointsToPixels(rect);
    // In a batch the coordinates must be measured against the atlas texture, as that is what the
    // quad will be drawn with. Without a texture the old coordinates stay, which also avoids
    // dividing by an unknown size.
    GXTexture2D* texture = m_pobBatchNode ? m_pobTextureAtlas->getTexture() : m_pobTexture;
    if (!texture)
        return;
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());

    // A rotated frame lies on its side in the texture, so its width runs along the texture's
    // height. A frame of 60 by 40 pixels at (100, 200) covers 100 to 140 across and 200 to 260
    // down, each divided by the texture's size.
    if (m_bRectRotated) {
        float left = pixels.origin.x / wide;
        float right = (pixels.origin.x + pixels.size.height) / wide;
        float top = pixels.origin.y / high;
        float bottom = (pixels.origin.y + pixels.size.width) / high;
        // Going right across the sprite means going down the texture here, so a flip in x swaps
        // top and bottom, and a flip in y swaps left and right.
        if (m_bFlipX)
            std::swap(top, bottom);
        if (m_bFlipY)
            std::swap(left, right);
        m_sQuad.bl.texCoords = {left, top};
        m_sQuad.br.texCoords = {left, bottom};
        m_sQuad.tl.texCoords = {right, top};
        m_sQuad.tr.texCoords = {right, bottom};
    } else {
        float left = pixels.origin.x / wide;
        float right = (pixels.origin.x + pixels.size.width) / wide;
        float top = pixels.origin.y / high;
        float bottom = (pixels.origin.y + pixels.size.height) / high;
        if (m_bFlipX)
            std::swap(left, right);
        if (m_bFlipY)
            std::swap(top, bottom);
        // The rect counts downwards from the top while the vertices count upwards, so the sprite's
        // lower corners take the larger vertical coordinate.
        m_sQuad.bl.texCoords = {left, bottom};
        m_sQuad.br.texCoords = {right, bottom};
        m_sQuad.tl.texCoords = {left, top};
        m_sQuad.tr.texCoords = {right, top};
    }
}

void GXSprite::setDisplayFrame(GXSpriteFrame* frame)
{
    // Stored before setTextureRect, which reads it to place the trimmed part.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    GXTexture2D* texture = frame->getTexture();
    // In a batch, setTexture does not take over the new texture, so there the frame has to come
    // from the atlas's own texture for its rect to fit.
    if (texture != m_pobTexture)
        setTexture(texture);
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

bool GXSprite::isFrameDisplayed(GXSpriteFrame* frame)
{
    GXTexture2D* texture = frame->getTexture();
    const GLuint frameName = texture ? texture->getName() : 0;
    const GLuint ownName = m_pobTexture ? m_pobTexture->getName() : 0;
    // Textures are compared by GL name, with 0 standing for none, so two objects sharing a name
    // would match. Rotation and original size take no part in the comparison.
    return frame->getRect().equals(m_obRect) && frameName == ownName &&
           frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

GXSpriteFrame* GXSprite::displayFrame()
{
    // The sprite keeps its values in points, and this way of making a frame is given pixels, hence
    // the conversions. Each call makes another frame, so compare with isFrameDisplayed and not by
    // pointer.
    return GXSpriteFrame::createWithTexture(m_pobTexture, gxRectPointsToPixels(m_obRect), m_bRectRotated,
                                            gxPointPointsToPixels(m_obUnflippedOffsetPositionFromCenter),
                                            gxSizePointsToPixels(m_obContentSize));
}

void GXSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex)
{
    GXAnimation* animation = GXAnimationCache::sharedAnimationCache()->animationByName(animationName);
    if (!animation) {
        GXLog("no animation named %s; the sprite's frame is unchanged", animationName ? animationName : "");
        return;
    }
    GXArray* frames = animation->getFrames();
    // Valid indices run from 0 to the count less one: with three frames, 2 is accepted and 3 is
    // refused. The sign is tested before the cast to unsigned.
    if (frameIndex < 0 || static_cast<unsigned int>(frameIndex) >= frames->count()) {
        GXLog("animation %s has no frame %d; the sprite's frame is unchanged", animationName, frameIndex);
        return;
    }
    setDisplayFrame(static_cast<GXAnimationFrame*>(frames->objectAtIndex(frameIndex))->getSpriteFrame());
}

void GXSprite::setFlipX(bool flipX)
{
    if (flipX == m_bFlipX)
        return;
    m_bFlipX = flipX;
    // Runs the present rect again, which swaps the texture coordinates and mirrors the trim
    // offset. The node's transform is not touched, so children are not mirrored with it.
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void GXSprite::setFlipY(bool flipY)
{
    if (flipY == m_bFlipY)
        return;
    m_bFlipY = flipY;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

// Batch

void GXSprite::setBatchNode(GXSpriteBatchNode* spriteBatchNode)
{
    m_pobBatchNode = spriteBatchNode;
    if (spriteBatchNode) {
        // Only a starting value; updateTransform works out the real one while the sprite is dirty.
        m_transformToBatch = GXAffineTransformIdentity;
        m_pobTextureAtlas = spriteBatchNode->getTextureAtlas();
        // A sprite made dirty before it had a batch node could not tell anyone, so the batch is
        // told now.
        if (m_bDirty)
            spriteBatchNode->markSpritesDirty();
    } else {
        m_pobTextureAtlas = nullptr;
        m_uAtlasIndex = kGXSpriteIndexNotInitialized;
        m_bRecursiveDirty = false;
        setDirty(false);
        // The vertices may still be in the batch's space, already transformed. They are made again
        // in the sprite's own space, or draw would apply the transform a second time.
        setOwnSpaceVertices();
    }
}

void GXSprite::setDirty(bool dirty)
{
    m_bDirty = dirty;
    // Only becoming dirty is reported; clearing the flag leaves the batch's own mark alone.
    if (dirty && m_pobBatchNode)
        m_pobBatchNode->markSpritesDirty();
}

void GXSprite::setDirtyRecursively(bool value)
{
    m_bRecursiveDirty = value;
    setDirty(value);
    if (!m_bHasChildren)
        return;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        if (GXSprite* child = dynamic_cast<GXSprite*>(m_pChildren->objectAtIndex(i)))
            child->setDirtyRecursively(true);
    }
}

// Children are marked as well because their transform to the batch is built on this sprite's. Once
// marked, further changes before the next updateTransform stop at the first test, so setPosition
// followed by setScale walks the subtree once. Outside a batch there is nothing to mark.
void GXSprite::markDirtyForBatch()
{
    if (!m_pobBatchNode || m_bRecursiveDirty)
        return;
    m_bRecursiveDirty = true;
    setDirty(true);
    if (m_bHasChildren)
        setDirtyRecursively(true);
}

// Flags this sprite and the sprites above it, up to the batch node. sortAllChildren returns at
// once where the flag is clear, so a gap in the chain would keep the sort from reaching the
// changed children. A sprite already flagged ends the walk for itself.
void GXSprite::setReorderChildDirtyRecursively()
{
    if (m_bReorderChildDirty)
        return;
    m_bReorderChildDirty = true;
    for (GXNode* node = m_pParent; node && node != m_pobBatchNode; node = node->getParent()) {
        GXSprite* ancestor = dynamic_cast<GXSprite*>(node);
        if (!ancestor)
            break;
        ancestor->setReorderChildDirtyRecursively();
    }
}

void GXSprite::updateTransform()
{
    if (m_bDirty && m_pobBatchNode) {
        // Below the batch node every ancestor is a sprite.
        const bool parentIsBatch = !m_pParent || m_pParent == m_pobBatchNode;
        GXSprite* parent = parentIsBatch ? nullptr : static_cast<GXSprite*>(m_pParent);
        // A hidden sprite keeps its place in the atlas but shrinks to a point, which covers no
        // pixels. m_bShouldBeHidden hands the state on to its children, whose own visible flag may
        // still be set.
        if (!m_bVisible || (parent && parent->m_bShouldBeHidden)) {
            m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = m_sQuad.bl.vertices = {0, 0, 0};
            m_bShouldBeHidden = true;
        } else {
            m_bShouldBeHidden = false;
            // The parent's transform to the batch has to be up to date before it is used here, so
            // parents must be updated before their children.
            if (!parent)
                m_transformToBatch = nodeToParentTransform();
            else
                m_transformToBatch = GXAffineTransformConcat(nodeToParentTransform(), parent->m_transformToBatch);

            const GXAffineTransform& t = m_transformToBatch;
            const float x1 = m_obOffsetPosition.x;
            const float y1 = m_obOffsetPosition.y;
            const float x2 = x1 + m_obRect.size.width;
            const float y2 = y1 + m_obRect.size.height;
            const float z = m_fVertexZ;
            // Applies the transform to each corner on the CPU, since the whole batch shares one
            // matrix. With a scale of 2 and a shift of (10, 20), the corner (25, 10) lands on (60,
            // 40).
            m_sQuad.bl.vertices = {t.a * x1 + t.c * y1 + t.tx, t.b * x1 + t.d * y1 + t.ty, z};
            m_sQuad.br.vertices = {t.a * x2 + t.c * y1 + t.tx, t.b * x2 + t.d * y1 + t.ty, z};
            m_sQuad.tr.vertices = {t.a * x2 + t.c * y2 + t.tx, t.b * x2 + t.d * y2 + t.ty, z};
            m_sQuad.tl.vertices = {t.a * x1 + t.c * y2 + t.tx, t.b * x1 + t.d * y2 + t.ty, z};
        }
        if (m_pobTextureAtlas)
            m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
        // Cleared only after the quad is written, so that the next change can mark the sprite
        // again.
        m_bRecursiveDirty = false;
        setDirty(false);
    }
    GXNode::updateTransform();
}

// Node properties

void GXSprite::setVertexZ(float vertexZ)
{
    GXNode::setVertexZ(vertexZ);
    // A sprite drawn alone needs only the base setter. In a batch the transform is baked into the
    // atlas vertices, so this setter and the ones that follow, down to setRotationY, also mark the
    // sprite for updateTransform.
    markDirtyForBatch();
}

void GXSprite::setScaleX(float scaleX)
{
    GXNode::setScaleX(scaleX);
    markDirtyForBatch();
}

void GXSprite::setScaleY(float scaleY)
{
    GXNode::setScaleY(scaleY);
    markDirtyForBatch();
}

void GXSprite::setScale(float scale)
{
    GXNode::setScale(scale);
    markDirtyForBatch();
}

void GXSprite::setPosition(const GXPoint& position)
{
    GXNode::setPosition(position);
    markDirtyForBatch();
}

void GXSprite::setSkewX(float skewX)
{
    GXNode::setSkewX(skewX);
    markDirtyForBatch();
}

void GXSprite::setSkewY(float skewY)
{
    GXNode::setSkewY(skewY);
    markDirtyForBatch();
}

void GXSprite::setAnchorPoint(const GXPoint& anchorPoint)
{
    GXNode::setAnchorPoint(anchorPoint);
    markDirtyForBatch();
}

void GXSprite::setVisible(bool visible)
{
    GXNode::setVisible(visible);
    // The mark must reach the children too, because whether they are hidden depends on this
    // sprite.
    markDirtyForBatch();
}

void GXSprite::setRotation(float rotation)
{
    GXNode::setRotation(rotation);
    markDirtyForBatch();
}

void GXSprite::setRotationX(float rotationX)
{
    GXNode::setRotationX(rotationX);
    markDirtyForBatch();
}

void GXSprite::setRotationY(float rotationY)
{
    GXNode::setRotationY(rotationY);
    markDirtyForBatch();
}

// Children

void GXSprite::addChild(GXNode* child, int zOrder, int tag)
{
    if (m_pobBatchNode) {
        GXSprite* sprite = m_pobBatchNode->adoptableSprite(child);
        // The batch decides whether the node can join. If it gives null, the child is added
        // neither to the atlas nor to this sprite.
        if (!sprite)
            return;
        m_pobBatchNode->appendChild(sprite);
        if (!m_bReorderChildDirty)
            setReorderChildDirtyRecursively();
    }
    GXNode::addChild(child, zOrder, tag);
    // Removing children one at a time does not clear this, so it can be true with no children
    // left. It is a shortcut past the loops, and they go by the real count.
    m_bHasChildren = true;
}

void GXSprite::removeChild(GXNode* child, bool cleanup)
{
    // Checked first so that a node that is not a child here leaves the atlas alone. The atlas
    // entry goes before the base call, which may drop the last reference to the child.
    if (m_pobBatchNode && m_pChildren && m_pChildren->containsObject(child))
        m_pobBatchNode->removeSpriteFromAtlas(static_cast<GXSprite*>(child));
    GXNode::removeChild(child, cleanup);
}

void GXSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (m_pobBatchNode) {
        // Done while the child array still lists them, since the base call below empties it.
        for (unsigned int i = 0; i < getChildrenCount(); ++i) {
            if (GXSprite* child = dynamic_cast<GXSprite*>(m_pChildren->objectAtIndex(i)))
                m_pobBatchNode->removeSpriteFromAtlas(child);
        }
    }
    GXNode::removeAllChildrenWithCleanup(cleanup);
    m_bHasChildren = false;
}

void GXSprite::reorderChild(GXNode* child, int zOrder)
{
    // An unchanged order returns before anything is flagged, which saves the batch a needless
    // sort.
    if (zOrder == child->getZOrder())
        return;
    if (m_pobBatchNode && !m_bReorderChildDirty) {
        setReorderChildDirtyRecursively();
        m_pobBatchNode->reorderBatch(true);
    }
    GXNode::reorderChild(child, zOrder);
}

void GXSprite::sortAllChildren()
{
    if (!m_bReorderChildDirty)
        return;
    if (m_pChildren) {
        GXNode::sortAllChildren();
        // The order of quads in the atlas depends on the whole tree, so the sort goes on into the
        // children. Those whose flag is clear return at once.
        if (m_pobBatchNode) {
            for (unsigned int i = 0; i < m_pChildren->count(); ++i)
                static_cast<GXNode*>(m_pChildren->objectAtIndex(i))->sortAllChildren();
        }
    }
    m_bReorderChildDirty = false;
}

// Drawing

void GXSprite::draw()
{
    if (!m_pShaderProgram)
        return;
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    // The queue can gather quads of several sprites into one draw, so nothing is sent to GL here
    // when it takes this one. The rest of the method is the direct path, whose state calls flush
    // the queue first and so keep the drawing order.
    if (queue->accepts(m_pShaderProgram)) {
        queue->push(m_pShaderProgram, m_pobTexture ? m_pobTexture->getName() : 0, m_sBlendFunc, &m_sQuad, 1,
                    GXQuadQueue::Corners::Strip);
        return;
    }
    gxGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    gxGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);

    if (m_pobTexture) {
        gxGLBindTexture2D(m_pobTexture->getName());
        gxGLEnableVertexAttribs(kGXVertexAttribFlag_PosColorTex);
    } else {
        // Without a texture the coordinate array is switched off as well, so no pointer is set for
        // it below.
        gxGLBindTexture2D(0);
        gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position | kGXVertexAttribFlag_Color);
    }

    // The quad lives in client memory: a buffer left bound would be read instead.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(gxV3F_C4B_T2F);
    // GL reads four vertices in a row from here as a triangle strip, so tl must be the quad's
    // first member and the other corners must follow in strip order.
    const char* corner = reinterpret_cast<const char*>(&m_sQuad.tl);
    glVertexAttribPointer(kGXVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          corner + offsetof(gxV3F_C4B_T2F, vertices));
    if (m_pobTexture) {
        glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                              corner + offsetof(gxV3F_C4B_T2F, texCoords));
    }
    // Normalised, so the bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          corner + offsetof(gxV3F_C4B_T2F, colors));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++g_uNumberOfDraws;
}

// Colour

void GXSprite::updateColor()
{
    gxColor4B colour = {m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity};
    if (m_bOpacityModifyRGB) {
        // Fractions are cut off, not rounded: colour (200, 100, 50) at opacity 128 has a factor of
        // about 0.502 and becomes (100, 50, 25), with alpha still 128.
        const float alpha = colour.a / 255.0f;
        colour.r = static_cast<unsigned char>(colour.r * alpha);
        colour.g = static_cast<unsigned char>(colour.g * alpha);
        colour.b = static_cast<unsigned char>(colour.b * alpha);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = colour;

    if (!m_pobBatchNode)
        return;
    // With a place in the atlas the quad can be written straight away, as a colour change leaves
    // the vertices alone. Without one, the dirty mark leaves the writing to updateTransform.
    if (m_uAtlasIndex != kGXSpriteIndexNotInitialized)
        m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
    else
        setDirty(true);
}

void GXSprite::setOpacity(unsigned char opacity)
{
    // The base class settles the displayed opacity first, and updateColor then copies it into the
    // quad. The three colour and opacity methods below keep the same order; reversed, the quad
    // would lag one change behind.
    GXNodeRGBA::setOpacity(opacity);
    updateColor();
}

void GXSprite::updateDisplayedOpacity(unsigned char parentOpacity)
{
    GXNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void GXSprite::setColor(const gxColor3B& color)
{
    GXNodeRGBA::setColor(color);
    updateColor();
}

void GXSprite::updateDisplayedColor(const gxColor3B& parentColor)
{
    GXNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void GXSprite::setOpacityModifyRGB(bool modify)
{
    // The early return also saves rewriting the quad when updateBlendFunc asks for the mode
    // already set.
    if (modify == m_bOpacityModifyRGB)
        return;
    m_bOpacityModifyRGB = modify;
    updateColor();
}

}  // namespace gx
