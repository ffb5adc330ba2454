/*
 * Draws a tree of sprites that share one texture as a single run of quads. addChild checks the
 * incoming subtree and appends its quads at the end of the atlas; visit then sorts, applies the
 * node's transform and calls draw, which has changed sprites rewrite their quads before the atlas
 * is used. For sprites added this way, a sprite's position in m_pobDescendants, its atlas index
 * and the slot of its quad are the same number, and code that moves one must move the others.
 * insertQuadFromSprite and addSpriteWithoutQuad each handle only one side of that pairing.
 * initWithTexture must succeed first, because it makes the atlas and both arrays.
 */
#include "gx/sprite_nodes/GXSpriteBatchNode.h"

#include "gx/cocoa/GXArray.h"
#include "gx/effects/GXGridBase.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"

#include <GLES2/gl2.h>

namespace gx {

namespace {

// The cast is unchecked, so the array must hold only sprites. adoptableSprite keeps that true for
// whatever comes in through addChild.
GXSprite* spriteAt(GXArray* array, unsigned int index)
{
    return static_cast<GXSprite*>(array->objectAtIndex(index));
}

// Sprites in the subtree, or 0 when a node in it is not a sprite on the texture.
unsigned int spritesOnTexture(GXNode* node, GXTexture2D* texture)
{
    // A null node also fails this cast, so it counts as 0 and is refused like a foreign node.
    GXSprite* sprite = dynamic_cast<GXSprite*>(node);
    if (!sprite || sprite->getTexture() != texture)
        return 0;
    unsigned int count = 1;
    for (unsigned int i = 0; i < sprite->getChildrenCount(); ++i) {
        const unsigned int below = spritesOnTexture(static_cast<GXNode*>(sprite->getChildren()->objectAtIndex(i)),
                                                    texture);
        // One bad node makes the whole subtree 0, which cannot be confused with a real count
        // because a good sprite counts at least itself. A sprite with two children, one of which
        // has a child of its own, gives 1 + 1 + 2 = 4.
        if (below == 0)
            return 0;
        count += below;
    }
    return count;
}

}  // namespace

GXSpriteBatchNode::~GXSpriteBatchNode()
{
    // Sprites held elsewhere outlive the batch: they must not keep its atlas.
    if (m_pobDescendants) {
        // The array is null when initWithTexture failed or was not called, as when
        // createWithTexture deletes a node it could not initialise.
        for (unsigned int i = 0; i < m_pobDescendants->count(); ++i)
            spriteAt(m_pobDescendants, i)->setBatchNode(nullptr);
        m_pobDescendants->release();
    }
    if (m_pobTextureAtlas)
        m_pobTextureAtlas->release();
}

GXSpriteBatchNode* GXSpriteBatchNode::createWithTexture(GXTexture2D* texture, unsigned int capacity)
{
    GXSpriteBatchNode* batchNode = new GXSpriteBatchNode();
    if (!batchNode->initWithTexture(texture, capacity)) {
        delete batchNode;
        return nullptr;
    }
    batchNode->autorelease();
    return batchNode;
}

GXSpriteBatchNode* GXSpriteBatchNode::create(const char* fileImage, unsigned int capacity)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(fileImage);
    if (!texture) {
        GXLog("cannot load the image %s of a sprite batch node", fileImage ? fileImage : "");
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

bool GXSpriteBatchNode::initWithTexture(GXTexture2D* texture, unsigned int capacity)
{
    if (!texture) {
        GXLog("a sprite batch node needs a texture");
        return false;
    }
    // Zero means "use the default", which is how init asks for it.
    if (capacity == 0)
        capacity = kGXDefaultSpriteBatchCapacity;
    GXTextureAtlas* atlas = new GXTextureAtlas();
    if (!atlas->initWithTexture(texture, capacity)) {
        atlas->release();
        return false;
    }
    setTextureAtlas(atlas);
    // setTextureAtlas has taken its own reference, so this drops the one from new and leaves the
    // member as owner.
    atlas->release();

    if (m_pChildren)
        m_pChildren->release();
    m_pChildren = new GXArray();
    m_pChildren->initWithCapacity(capacity);
    if (m_pobDescendants)
        m_pobDescendants->release();
    m_pobDescendants = new GXArray();
    // The descendants array holds sprites of every depth, while m_pChildren holds only the direct
    // children.
    m_pobDescendants->initWithCapacity(capacity);

    useDefaultDrawing();
    return true;
}

void GXSpriteBatchNode::useDefaultDrawing()
{
    GXTexture2D* texture = getTexture();
    // Premultiplied colours already contain their alpha, so the source factor is GL_ONE; other
    // textures need GL_SRC_ALPHA to scale them while blending. No texture is treated as
    // premultiplied here.
    m_blendFunc = texture && !texture->hasPremultipliedAlpha() ? gxBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}
                                                               : gxBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor));
}

bool GXSpriteBatchNode::init()
{
    GXTexture2D* texture = new GXTexture2D();
    texture->autorelease();
    return initWithTexture(texture, 0);
}

void GXSpriteBatchNode::setTextureAtlas(GXTextureAtlas* textureAtlas)
{
    if (textureAtlas == m_pobTextureAtlas)
        return;
    // The new atlas is retained before the old one is released, so an atlas kept alive only
    // through the old one would survive the exchange.
    if (textureAtlas)
        textureAtlas->retain();
    if (m_pobTextureAtlas)
        m_pobTextureAtlas->release();
    m_pobTextureAtlas = textureAtlas;
}

GXTexture2D* GXSpriteBatchNode::getTexture()
{
    return m_pobTextureAtlas->getTexture();
}

void GXSpriteBatchNode::setTexture(GXTexture2D* texture)
{
    m_pobTextureAtlas->setTexture(texture);
    if (!texture || !texture->hasPremultipliedAlpha())
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

// Children

GXSprite* GXSpriteBatchNode::adoptableSprite(GXNode* node)
{
    // All checks run before the sprite is attached, so a refusal leaves the node tree and the
    // quads as they were. The atlas may still have grown, since makeRoomFor enlarges it step by
    // step before giving up.
    GXSprite* sprite = dynamic_cast<GXSprite*>(node);
    if (!sprite) {
        GXLog("a sprite batch node draws only sprites; a child that is not a sprite was refused");
        return nullptr;
    }
    const unsigned int quads = spritesOnTexture(sprite, getTexture());
    if (quads == 0) {
        GXLog("a sprite batch node draws only sprites on its own texture; a sprite was refused");
        return nullptr;
    }
    if (!makeRoomFor(quads)) {
        GXLog("a sprite batch node cannot hold %u more quads; a sprite was refused", quads);
        return nullptr;
    }
    return sprite;
}

void GXSpriteBatchNode::addChild(GXNode* child, int zOrder, int tag)
{
    GXSprite* sprite = adoptableSprite(child);
    if (!sprite)
        return;
    GXNode::addChild(child, zOrder, tag);
    appendChild(sprite);
}

// Adds the sprite and then its subtree at the end, parents before children whatever their z order.
// The order is put right later by sortAllChildren, which is why the reorder flag is set here.
void GXSpriteBatchNode::appendChild(GXSprite* sprite)
{
    m_bReorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);

    if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity())
        increaseAtlasCapacity();

    m_pobDescendants->addObject(sprite);
    // The new last position in the descendants doubles as the atlas index, so both containers must
    // have the same length before this call.
    const unsigned int index = m_pobDescendants->count() - 1;
    sprite->setAtlasIndex(index);
    const gxV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);

    for (unsigned int i = 0; i < sprite->getChildrenCount(); ++i)
        appendChild(spriteAt(sprite->getChildren(), i));
}

void GXSpriteBatchNode::reorderChild(GXNode* child, int zOrder)
{
    if (zOrder == child->getZOrder())
        return;
    GXNode::reorderChild(child, zOrder);
}

void GXSpriteBatchNode::removeChild(GXNode* child, bool cleanup)
{
    if (!child || !m_pChildren->containsObject(child))
        return;
    // This comes before the base class call because it still needs the sprite's atlas index and
    // children, and detaching the child may drop its last reference. The cast holds because
    // addChild admits only sprites.
    removeSpriteFromAtlas(static_cast<GXSprite*>(child));
    GXNode::removeChild(child, cleanup);
}

void GXSpriteBatchNode::removeChildAtIndex(unsigned int index, bool cleanup)
{
    removeChild(static_cast<GXNode*>(m_pChildren->objectAtIndex(index)), cleanup);
}

void GXSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Walks the descendants rather than the children, so nested sprites are also told that they
    // have left the batch.
    for (unsigned int i = 0; i < m_pobDescendants->count(); ++i)
        spriteAt(m_pobDescendants, i)->setBatchNode(nullptr);
    GXNode::removeAllChildrenWithCleanup(cleanup);
    m_pobDescendants->removeAllObjects();
    m_pobTextureAtlas->removeAllQuads();
}

// Takes out the sprite's quad, closes the gap, then does the same for each child. With A, B and C
// at 0, 1 and 2, removing A leaves B at 0 and C at 1. If B is a child of A, the recursion then
// removes it at its corrected index 0.
void GXSpriteBatchNode::removeSpriteFromAtlas(GXSprite* sprite)
{
    // A sprite that is not in this batch has an atlas index that means nothing here; using it
    // would remove another sprite's quad.
    if (sprite->getBatchNode() != this)
        return;
    m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->setBatchNode(nullptr);

    const unsigned int position = m_pobDescendants->indexOfObject(sprite);
    if (position != GX_INVALID_INDEX) {
        m_pobDescendants->removeObjectAtIndex(position);
        for (unsigned int i = position; i < m_pobDescendants->count(); ++i) {
            GXSprite* later = spriteAt(m_pobDescendants, i);
            later->setAtlasIndex(later->getAtlasIndex() - 1);
        }
    }

    for (unsigned int i = 0; i < sprite->getChildrenCount(); ++i)
        removeSpriteFromAtlas(spriteAt(sprite->getChildren(), i));
}

void GXSpriteBatchNode::increaseAtlasCapacity()
{
    // Grows by about a third. The added 1 keeps small capacities moving: 1 becomes 2 * 4 / 3 = 2,
    // where 1 * 4 / 3 would stay at 1. A capacity of 29 becomes 40.
    unsigned int quantity = (m_pobTextureAtlas->getCapacity() + 1) * 4 / 3;
    if (quantity > kGXTextureAtlasMaxCapacity)
        quantity = kGXTextureAtlasMaxCapacity;
    m_pobTextureAtlas->resizeCapacity(quantity);
}

bool GXSpriteBatchNode::makeRoomFor(unsigned int quads)
{
    // Repeats because one step may be too little. With 29 of 29 slots used and 12 wanted, growing
    // to 40 frees 11, and growing again to 54 frees 25.
    while (m_pobTextureAtlas->getCapacity() - m_pobTextureAtlas->getTotalQuads() < quads) {
        const unsigned int capacity = m_pobTextureAtlas->getCapacity();
        increaseAtlasCapacity();
        // An unchanged capacity means the limit was reached or the resize had no effect; without
        // this test the loop would not end.
        if (m_pobTextureAtlas->getCapacity() == capacity)
            return false;
    }
    return true;
}

// Order

void GXSpriteBatchNode::sortAllChildren()
{
    if (!m_bReorderChildDirty)
        return;
    if (m_pChildren->count() > 0) {
        // Every level must be sorted before the indices are handed out, because updateAtlasIndex
        // relies on children with negative z coming first.
        GXNode::sortAllChildren();
        for (unsigned int i = 0; i < m_pChildren->count(); ++i)
            spriteAt(m_pChildren, i)->sortAllChildren();
        unsigned int index = 0;
        for (unsigned int i = 0; i < m_pChildren->count(); ++i)
            updateAtlasIndex(spriteAt(m_pChildren, i), &index);
    }
    m_bReorderChildDirty = false;
}

// Gives the sprite the next slot in drawing order. Slots below *currentIndex are final, so the
// sprite's old slot lies at or after it and the swap disturbs only sprites still to be placed. If
// A is at 0, B at 1 and B must come first, placing B swaps them; A then finds itself at 1 and
// stays.
void GXSpriteBatchNode::place(GXSprite* sprite, unsigned int* currentIndex)
{
    const unsigned int oldIndex = sprite->getAtlasIndex();
    sprite->setAtlasIndex(*currentIndex);
    sprite->setOrderOfArrival(0);
    if (oldIndex != *currentIndex)
        swap(oldIndex, *currentIndex);
    ++*currentIndex;
}

// Walks the subtree in drawing order: children with negative z, the sprite itself, then the rest.
// For children with z -1, 0 and 2, starting at index 0, the first child gets 0, the sprite 1 and
// the others 2 and 3.
void GXSpriteBatchNode::updateAtlasIndex(GXSprite* sprite, unsigned int* currentIndex)
{
    GXArray* children = sprite->getChildren();
    const unsigned int count = sprite->getChildrenCount();
    if (count == 0) {
        place(sprite, currentIndex);
        return;
    }
    bool placed = false;
    if (spriteAt(children, 0)->getZOrder() >= 0) {
        place(sprite, currentIndex);
        placed = true;
    }
    for (unsigned int i = 0; i < count; ++i) {
        GXSprite* child = spriteAt(children, i);
        if (!placed && child->getZOrder() >= 0) {
            place(sprite, currentIndex);
            placed = true;
        }
        updateAtlasIndex(child, currentIndex);
    }
    // Reached unplaced only when all children have negative z, so the sprite is drawn over them.
    if (!placed)
        place(sprite, currentIndex);
}

void GXSpriteBatchNode::swap(unsigned int oldIndex, unsigned int newIndex)
{
    GXObject** items = m_pobDescendants->data->items;
    gxV3F_C4B_T2F_Quad* quads = m_pobTextureAtlas->getQuads();

    // Only the displaced sprite is renumbered here; place has already given the moving sprite its
    // new index.
    static_cast<GXSprite*>(items[newIndex])->setAtlasIndex(oldIndex);
    GXObject* item = items[oldIndex];
    items[oldIndex] = items[newIndex];
    items[newIndex] = item;

    const gxV3F_C4B_T2F_Quad quad = quads[oldIndex];
    quads[oldIndex] = quads[newIndex];
    quads[newIndex] = quad;
}

// Eager placement

void GXSpriteBatchNode::insertChild(GXSprite* sprite, unsigned int index)
{
    if (index > m_pobDescendants->count() || index > m_pobTextureAtlas->getTotalQuads()) {
        GXLog("a sprite batch node of %u quads cannot insert one at index %u; the sprite was refused",
              m_pobTextureAtlas->getTotalQuads(), index);
        return;
    }
    if (!makeRoomFor(1)) {
        GXLog("a sprite batch node cannot hold more quads; a sprite was refused");
        return;
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    sprite->setDirty(true);

    const gxV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);
    m_pobDescendants->insertObject(sprite, index);
    for (unsigned int i = index + 1; i < m_pobDescendants->count(); ++i) {
        GXSprite* later = spriteAt(m_pobDescendants, i);
        later->setAtlasIndex(later->getAtlasIndex() + 1);
    }

    for (unsigned int i = 0; i < sprite->getChildrenCount(); ++i) {
        GXSprite* child = spriteAt(sprite->getChildren(), i);
        // Children go in one after another because atlasIndexForChild reads the index of the
        // previous sibling, which must already be placed.
        insertChild(child, atlasIndexForChild(child, child->getZOrder()));
    }
}

// Finds the slot for a sprite that is already in its parent's child list, from its previous
// sibling or its parent. For a first child of a parent at 4, z -1 gives 4, which pushes the parent
// to 5, and z 0 gives 5.
unsigned int GXSpriteBatchNode::atlasIndexForChild(GXSprite* sprite, int z)
{
    GXNode* parent = sprite->getParent();
    GXArray* siblings = parent->getChildren();
    const unsigned int position = siblings->indexOfObject(sprite);
    GXSprite* previous = position > 0 ? spriteAt(siblings, position - 1) : nullptr;

    if (parent == this)
        return previous ? highestAtlasIndexInChild(previous) + 1 : 0;
    GXSprite* parentSprite = static_cast<GXSprite*>(parent);
    if (!previous)
        return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
    if ((previous->getZOrder() < 0) == (z < 0))
        return highestAtlasIndexInChild(previous) + 1;
    // The previous sibling is drawn below the parent and this sprite above it, so it goes directly
    // after the parent.
    return parentSprite->getAtlasIndex() + 1;
}

// Numbers a subtree in drawing order from index and returns the next free number. It changes only
// the sprites' indices; quads and descendants stay where they are.
unsigned int GXSpriteBatchNode::rebuildIndexInOrder(GXNode* parent, unsigned int index)
{
    GXArray* children = parent->getChildren();
    const unsigned int count = parent->getChildrenCount();
    for (unsigned int i = 0; i < count; ++i) {
        GXSprite* child = spriteAt(children, i);
        if (child->getZOrder() < 0)
            index = rebuildIndexInOrder(child, index);
    }
    // The batch node has no quad of its own, so it takes no number when it is the root of the
    // walk.
    if (!parent->isEqual(this)) {
        static_cast<GXSprite*>(parent)->setAtlasIndex(index);
        ++index;
    }
    for (unsigned int i = 0; i < count; ++i) {
        GXSprite* child = spriteAt(children, i);
        if (child->getZOrder() >= 0)
            index = rebuildIndexInOrder(child, index);
    }
    return index;
}

unsigned int GXSpriteBatchNode::highestAtlasIndexInChild(GXSprite* sprite)
{
    while (sprite->getChildrenCount() > 0)
        sprite = static_cast<GXSprite*>(sprite->getChildren()->lastObject());
    return sprite->getAtlasIndex();
}

unsigned int GXSpriteBatchNode::lowestAtlasIndexInChild(GXSprite* sprite)
{
    while (sprite->getChildrenCount() > 0)
        sprite = spriteAt(sprite->getChildren(), 0);
    return sprite->getAtlasIndex();
}

void GXSpriteBatchNode::insertQuadFromSprite(GXSprite* sprite, unsigned int index)
{
    if (index > m_pobTextureAtlas->getTotalQuads()) {
        GXLog("a sprite batch node of %u quads cannot insert one at index %u; the sprite was refused",
              m_pobTextureAtlas->getTotalQuads(), index);
        return;
    }
    // Since index is at most the number of quads, this grows the atlas only when it is full.
    while (index >= m_pobTextureAtlas->getCapacity() ||
           m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity()) {
        const unsigned int capacity = m_pobTextureAtlas->getCapacity();
        increaseAtlasCapacity();
        if (m_pobTextureAtlas->getCapacity() == capacity) {
            GXLog("a sprite batch node cannot hold a quad at index %u; the sprite was refused", index);
            return;
        }
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    const gxV3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_pobTextureAtlas->insertQuad(&quad, index);
    sprite->setDirty(true);
    // The sprite is not made a child here, so draw's walk would not reach it through this call;
    // its quad is therefore written at once.
    sprite->updateTransform();
}

// Here z serves both as the atlas index and as the z order of the child, and no quad is inserted.
GXSpriteBatchNode* GXSpriteBatchNode::addSpriteWithoutQuad(GXSprite* sprite, unsigned int z, int tag)
{
    sprite->setAtlasIndex(z);
    // Kept ordered by atlas index: the first descendant at or after z.
    unsigned int position = 0;
    while (position < m_pobDescendants->count() && spriteAt(m_pobDescendants, position)->getAtlasIndex() < z)
        ++position;
    // With descendants at atlas indices 2, 5 and 9, a z of 5 gives position 1, ahead of the equal
    // one. The search relies on the array already being in ascending order.
    m_pobDescendants->insertObject(sprite, position);
    // The base class version is called by name because this class's addChild would append a quad.
    GXNode::addChild(sprite, static_cast<int>(z), tag);
    reorderBatch(false);
    return this;
}

// Drawing

void GXSpriteBatchNode::visit()
{
    if (!m_bVisible)
        return;
    mxGLPushMatrix();
    if (m_pGrid && m_pGrid->isActive()) {
        m_pGrid->beforeDraw();
        transformAncestors();
    }
    // Sorting must precede draw, since the order of quads in the atlas is the order in which they
    // are painted. The children are not visited one by one.
    sortAllChildren();
    transform();
    draw();
    if (m_pGrid && m_pGrid->isActive())
        m_pGrid->afterDraw(this);
    mxGLPopMatrix();
    setOrderOfArrival(0);
}

void GXSpriteBatchNode::draw()
{
    const unsigned int quads = m_pobTextureAtlas->getTotalQuads();
    if (quads == 0)
        return;
    // A small batch (a nine-slice sprite, a line of text) joins the quads
    // drawn around it instead of uploading its atlas and drawing alone.
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    // When the batch is queued, the program and blend function travel with the push, so no GL
    // state is set here.
    const bool queued = quads <= GXQuadQueue::kSmallBatchQuads && queue->accepts(m_pShaderProgram);
    if (!queued) {
        gxGLEnable(m_eGLServerState);
        m_pShaderProgram->use();
        m_pShaderProgram->setUniformsForBuiltins();
    }
    if (m_bSpritesDirty) {
        // Cleared first: a sprite marked while the walk runs is seen next frame.
        m_bSpritesDirty = false;
        // This rewrites the quads of dirty sprites in the atlas, so it has to run before either
        // the push or drawQuads reads them.
        for (unsigned int i = 0; i < m_pChildren->count(); ++i)
            static_cast<GXNode*>(m_pChildren->objectAtIndex(i))->updateTransform();
    }
    if (queued) {
        GXTexture2D* texture = m_pobTextureAtlas->getTexture();
        queue->push(m_pShaderProgram, texture ? texture->getName() : 0, m_blendFunc, m_pobTextureAtlas->peekQuads(),
                    quads, GXQuadQueue::Corners::Atlas);
        return;
    }
    gxGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_pobTextureAtlas->drawQuads();
}

}  // namespace gx
