/*
 * Packs the squares of the child particle systems into one texture atlas, so that a single draw
 * call shows them together. The children array is kept in z order, and each system's atlas index
 * is the sum of the particle counts before it; adding, removing and reordering therefore change
 * the array, the atlas and the indexes together. A child is told of the batch once its run is
 * reserved and is told to let go when it leaves. The atlas comes from initWithTexture or
 * setTextureAtlas, and most methods use it without a null check, so one of these has to succeed
 * first.
 */
#include "gx/particle_nodes/GXParticleBatchNode.h"

#include "gx/cocoa/GXArray.h"
#include "gx/effects/GXGridBase.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"

#include <GLES2/gl2.h>

namespace gx {

namespace {

// The unchecked cast holds because addChild, the way into the array, lets in only
// GXParticleSystemQuad objects.
GXParticleSystem* systemAt(GXArray* children, unsigned int index)
{
    return static_cast<GXParticleSystem*>(children->objectAtIndex(index));
}

}  // namespace

GXParticleBatchNode::~GXParticleBatchNode()
{
    // Systems held elsewhere outlive the batch: they must not keep its atlas.
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXParticleSystem* system = systemAt(m_pChildren, i);
        // A single reference is the array's own, so that system goes away with the batch and needs
        // no detaching.
        if (!system->isSingleReference())
            system->setBatchNode(nullptr);
    }
    if (m_pTextureAtlas)
        m_pTextureAtlas->release();
}

GXParticleBatchNode* GXParticleBatchNode::createWithTexture(GXTexture2D* texture, unsigned int capacity)
{
    GXParticleBatchNode* node = new GXParticleBatchNode();
    if (!node->initWithTexture(texture, capacity)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

GXParticleBatchNode* GXParticleBatchNode::create(const char* imageFile, unsigned int capacity)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(imageFile);
    if (!texture) {
        GXLog("cannot load the image %s of a particle batch node", imageFile ? imageFile : "");
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

bool GXParticleBatchNode::initWithTexture(GXTexture2D* texture, unsigned int capacity)
{
    if (!texture) {
        GXLog("a particle batch node needs a texture");
        return false;
    }
    GXTextureAtlas* atlas = new GXTextureAtlas();
    if (!atlas->initWithTexture(texture, capacity)) {
        atlas->release();
        return false;
    }
    setTextureAtlas(atlas);
    // setTextureAtlas took its own reference; dropping the one from new leaves the node as the
    // holder.
    atlas->release();
    if (m_pChildren)
        m_pChildren->release();
    m_pChildren = new GXArray();
    m_pChildren->initWithCapacity(capacity);
    // The blend for premultiplied colours is only a starting value: the first child added replaces
    // it with its own.
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor));
    return true;
}

void GXParticleBatchNode::setTextureAtlas(GXTextureAtlas* atlas)
{
    // Setting the same atlas again changes no reference count. For a different one the new atlas
    // is retained before the old is released.
    if (atlas == m_pTextureAtlas)
        return;
    if (atlas)
        atlas->retain();
    if (m_pTextureAtlas)
        m_pTextureAtlas->release();
    m_pTextureAtlas = atlas;
}

GXTexture2D* GXParticleBatchNode::getTexture()
{
    return m_pTextureAtlas->getTexture();
}

void GXParticleBatchNode::setTexture(GXTexture2D* texture)
{
    m_pTextureAtlas->setTexture(texture);
    // Only the premultiplied blend pair is swapped, when the new texture's alpha is not
    // premultiplied. A blend function chosen by the caller stays, and a later premultiplied
    // texture does not bring the old pair back.
    if (texture && !texture->hasPremultipliedAlpha() && m_tBlendFunc.src == GL_ONE &&
        m_tBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA)
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

// Children

unsigned int GXParticleBatchNode::searchNewPositionInChildrenForZ(int z)
{
    // Equal z orders are passed over, so a newcomer lands behind its equals: with children at z
    // -1, 0, 0 and 3, z 0 gives position 3 and z 5 gives 4, the end.
    const unsigned int count = m_pChildren->count();
    for (unsigned int i = 0; i < count; ++i) {
        if (static_cast<GXNode*>(m_pChildren->objectAtIndex(i))->getZOrder() > z)
            return i;
    }
    return count;
}

void GXParticleBatchNode::addChild(GXNode* child, int zOrder, int tag)
{
    // A null child fails the cast too and is refused the same way.
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(child);
    if (!system) {
        GXLog("a particle batch node takes only quad particle systems; a child was refused");
        return;
    }
    // Counts the squares in use, not the capacity. With 400 in use, room for 500 and a system of
    // 250, the sum is 650, so the atlas is resized to exactly 650 before anything else is touched.
    const unsigned long quads =
        static_cast<unsigned long>(m_pTextureAtlas->getTotalQuads()) + system->getTotalParticles();
    if (quads > kGXTextureAtlasMaxCapacity) {
        GXLog("a particle batch node holds at most %u particles; a system of %u was refused",
              kGXTextureAtlasMaxCapacity, system->getTotalParticles());
        return;
    }
    // Room first, so that a refusal leaves everything as it was.
    if (quads > m_pTextureAtlas->getCapacity() &&
        !m_pTextureAtlas->resizeCapacity(static_cast<unsigned int>(quads))) {
        GXLog("a particle batch node cannot grow to %lu particles; a system was refused", quads);
        return;
    }
    if (!m_pChildren) {
        m_pChildren = GXArray::createWithCapacity(4);
        m_pChildren->retain();
    }
    // The batch draws with one blend function, taken from the first child. A later child's own
    // blend is not consulted here, while an emptied batch adopts the blend of the next system
    // added.
    if (m_pChildren->count() == 0)
        setBlendFunc(system->getBlendFunc());

    const unsigned int position = searchNewPositionInChildrenForZ(zOrder);
    m_pChildren->insertObject(system, position);
    system->setTag(tag);
    system->_setZOrder(zOrder);
    system->setParent(this);
    // A batch already on stage has had its own enter calls, so the newcomer is given both here.
    if (m_bRunning) {
        system->onEnter();
        system->onEnterTransitionDidFinish();
    }

    // The run starts where the sibling before it ends: a previous system at index 250 with 200
    // particles gives 450. With no sibling before it, the run starts at 0.
    unsigned int atlasIndex = 0;
    if (position > 0) {
        GXParticleSystem* previous = systemAt(m_pChildren, position - 1);
        atlasIndex = previous->getAtlasIndex() + previous->getTotalParticles();
    }
    insertChild(system, atlasIndex);
    // Comes last, when the run is reserved and the system's atlas index is settled.
    system->setBatchNode(this);
}

// Expects the system to be among the children already, since the closing index pass walks that
// array. When called from addChild the room is there; the growth below serves direct callers, and
// if it fails the quad count stays unchanged.
void GXParticleBatchNode::insertChild(GXParticleSystem* system, unsigned int index)
{
    const unsigned int total = system->getTotalParticles();
    system->setAtlasIndex(index);
    const unsigned int needed = m_pTextureAtlas->getTotalQuads() + total;
    if (needed > m_pTextureAtlas->getCapacity()) {
        if (!m_pTextureAtlas->resizeCapacity(needed))
            return;
        m_pTextureAtlas->fillWithEmptyQuadsFromIndex(m_pTextureAtlas->getCapacity() - total, total);
    }
    if (index + total != m_pTextureAtlas->getTotalQuads())
        m_pTextureAtlas->moveQuadsFromIndex(index, index + total);
    m_pTextureAtlas->increaseTotalQuadsWith(total);
    updateAllAtlasIndexes();
}

// A null child or one that belongs to another node is ignored. The run's start and length are read
// before the base class takes the child out, and the extra retain keeps the system alive for the
// calls that follow, even if the array held the last reference.
void GXParticleBatchNode::removeChild(GXNode* child, bool cleanup)
{
    if (!child || !m_pChildren || !m_pChildren->containsObject(child))
        return;
    GXParticleSystem* system = static_cast<GXParticleSystem*>(child);
    const unsigned int atlasIndex = system->getAtlasIndex();
    const unsigned int total = system->getTotalParticles();
    system->retain();
    GXNode::removeChild(child, cleanup);
    m_pTextureAtlas->removeQuadsAtIndex(atlasIndex, total);
    // The quad count has already shrunk, so this blanks the slots just past the used part.
    // Removing 200 of 350 squares leaves 150 in use and blanks slots 150 to 349.
    m_pTextureAtlas->fillWithEmptyQuadsFromIndex(m_pTextureAtlas->getTotalQuads(), total);
    system->setBatchNode(nullptr);
    updateAllAtlasIndexes();
    system->release();
}

void GXParticleBatchNode::removeChildAtIndex(unsigned int index, bool cleanup)
{
    if (m_pChildren && index < m_pChildren->count())
        removeChild(static_cast<GXNode*>(m_pChildren->objectAtIndex(index)), cleanup);
}

void GXParticleBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Detaching has to come first, as the array no longer lists the systems after the base call.
    for (unsigned int i = 0; i < getChildrenCount(); ++i)
        systemAt(m_pChildren, i)->setBatchNode(nullptr);
    GXNode::removeAllChildrenWithCleanup(cleanup);
    m_pTextureAtlas->removeAllQuads();
}

void GXParticleBatchNode::reorderChild(GXNode* child, int zOrder)
{
    if (!child || !m_pChildren || !m_pChildren->containsObject(child))
        return;
    if (zOrder == child->getZOrder())
        return;
    GXParticleSystem* system = static_cast<GXParticleSystem*>(child);
    if (m_pChildren->count() > 1) {
        const unsigned int oldPosition = m_pChildren->indexOfObject(system);
        // The search still sees the system at its old place, so a target further on is one too
        // high once it is taken out. With z orders 0, 1, 2 and the first moved to 1, the search
        // gives 2, which becomes 1: between the other two.
        unsigned int newPosition = searchNewPositionInChildrenForZ(zOrder);
        if (oldPosition < newPosition)
            --newPosition;
        if (newPosition != oldPosition) {
            // Removal drops the array's reference, which may be the last one, so the system is
            // held across the move.
            system->retain();
            m_pChildren->removeObjectAtIndex(oldPosition);
            m_pChildren->insertObject(system, newPosition);
            system->release();

            // The start of the old run must be saved before the index pass overwrites it, because
            // the atlas move needs both ends. For runs of 100, 200 and 50 with the first moved
            // behind the second, its index goes from 0 to 200.
            const unsigned int oldAtlasIndex = system->getAtlasIndex();
            updateAllAtlasIndexes();
            m_pTextureAtlas->moveQuadsFromIndex(oldAtlasIndex, system->getTotalParticles(),
                                                system->getAtlasIndex());
            system->updateWithNoTime();
        }
    }
    system->_setZOrder(zOrder);
}

void GXParticleBatchNode::updateAllAtlasIndexes()
{
    // A running sum over the children in order: systems of 250, 200 and 500 particles get indexes
    // 0, 250 and 450.
    unsigned int index = 0;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXParticleSystem* system = systemAt(m_pChildren, i);
        system->setAtlasIndex(index);
        index += system->getTotalParticles();
    }
}

void GXParticleBatchNode::disableParticle(unsigned int particleIndex)
{
    // The index counts from the start of the atlas, not of a system's run. The check is against
    // capacity, so a slot that is allocated but not in use may be collapsed as well.
    if (particleIndex >= m_pTextureAtlas->getCapacity())
        return;
    gxV3F_C4B_T2F_Quad* quad = &m_pTextureAtlas->getQuads()[particleIndex];
    quad->br.vertices.x = quad->br.vertices.y = 0;
    quad->tr.vertices.x = quad->tr.vertices.y = 0;
    quad->tl.vertices.x = quad->tl.vertices.y = 0;
    quad->bl.vertices.x = quad->bl.vertices.y = 0;
}

// Drawing: the children draw through the atlas, so they are not visited.

void GXParticleBatchNode::visit()
{
    // Returns before the push, which keeps the matrix stack balanced for a hidden node.
    if (!m_bVisible)
        return;
    mxGLPushMatrix();
    if (m_pGrid && m_pGrid->isActive()) {
        m_pGrid->beforeDraw();
        transformAncestors();
    }
    transform();
    draw();
    if (m_pGrid && m_pGrid->isActive())
        m_pGrid->afterDraw(this);
    mxGLPopMatrix();
}

void GXParticleBatchNode::draw()
{
    if (m_pTextureAtlas->getTotalQuads() == 0)
        return;
    gxGLEnable(m_eGLServerState);
    // The program has to be in use before its uniforms are set, since GL writes uniforms to the
    // current program.
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    gxGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    m_pTextureAtlas->drawQuads();
}

}  // namespace gx
