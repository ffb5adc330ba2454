/*
 * Turns live particles into textured quads and draws them. Initialisation sizes the particle pool,
 * then allocates quads and indices and creates the GL buffers from them. On each step
 * updateQuadWithParticle writes colours and corners, postStep uploads the quads and draw issues
 * them, while texture coordinates are written separately, when the texture or the storage changes.
 * Whether m_pBatchNode is set decides where quads are written, and setBatchNode moves the system
 * between the two arrangements. A null m_pQuads or a zero buffer name makes postStep and draw do
 * nothing.
 */
#include "gx/particle_nodes/GXParticleSystemQuad.h"

#include "gx/GXDirector.h"
#include "gx/particle_nodes/GXParticleBatchNode.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/gxQuadBuffers.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace gx {

namespace {

// Adding and removing the observer must use the same event name.
constexpr const char* kForegroundEvent = "event_come_to_foreground";
constexpr size_t kQuadSize = sizeof(gxV3F_C4B_T2F_Quad);
constexpr float kDegreesToRadians = 0.017453292f;

// A colour component 0..1 as a byte, truncated; out-of-range values (a
// colour drifting past its end) are held to the byte's range.
GLubyte toByte(float component)
{
    const float value = component * 255.0f;
    // Written as a negated comparison so that NaN also gives 0; converting NaN to an integer is
    // undefined. In range the fraction is dropped: 0.5 gives 127.5 and so 127.
    if (!(value > 0))
        return 0;
    return value >= 255.0f ? 255 : static_cast<GLubyte>(value);
}

}  // namespace

GXParticleSystemQuad::~GXParticleSystemQuad()
{
    // A system inside a batch node gave up its own memory and buffers when it entered.
    if (!m_pBatchNode) {
        freeMemory();
        deleteBuffers();
    }
    // The centre must not keep a pointer to a destroyed system; when there is no centre, there is
    // nothing to remove.
    if (GXNotificationCenter* centre = GXNotificationCenter::currentNotificationCenter())
        centre->removeObserver(this, kForegroundEvent);
}

GXParticleSystemQuad* GXParticleSystemQuad::create()
{
    GXParticleSystemQuad* system = new GXParticleSystemQuad();
    if (!system->init()) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

// On failure release drops the only reference, which also frees whatever a partial initialisation
// had allocated.
GXParticleSystemQuad* GXParticleSystemQuad::create(const char* plistFile)
{
    GXParticleSystemQuad* system = new GXParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

// The base class must run first, because allocateMemory sizes the arrays from
// m_uAllocatedParticles. Inside a batch node only the present count is accepted, since the
// system's range in the atlas is fixed, and no own storage is made.
bool GXParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (m_pBatchNode && numberOfParticles != m_uTotalParticles) {
        GXLog("a particle system inside a batch node keeps its %u particles", m_uTotalParticles);
        return false;
    }
    if (!GXParticleSystem::initWithTotalParticles(numberOfParticles))
        return false;
    if (!m_pBatchNode) {
        if (!allocateMemory()) {
            // The base initialisation has already succeeded, so a system refused here must be
            // taken off the scheduler again.
            unscheduleUpdate();
            return false;
        }
        gxFillQuadIndices(m_pIndices, m_uAllocatedParticles);
        setupVBOandVAO();
    }
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor));
    GXNotificationCenter::sharedNotificationCenter()->addObserver(
        this, static_cast<ObjectSelector>(&GXParticleSystemQuad::listenBackToForeground), kForegroundEvent,
        nullptr);
    return true;
}

// The quads and indices in main memory outlast the GL context, so the buffers can be refilled from
// them without touching the particles. Inside a batch node there are no own buffers to rebuild.
void GXParticleSystemQuad::listenBackToForeground(GXObject*)
{
    if (!m_pBatchNode)
        setupVBOandVAO();
}

// Memory and GL objects

bool GXParticleSystemQuad::allocateMemory()
{
    // Lets a repeated initialisation replace the old arrays instead of leaking them.
    freeMemory();
    // Zeroed memory matters: updateQuadWithParticle writes only x and y, so z keeps the 0 set
    // here.
    m_pQuads = static_cast<gxV3F_C4B_T2F_Quad*>(std::calloc(m_uAllocatedParticles, kQuadSize));
    m_pIndices = static_cast<GLushort*>(std::calloc(m_uAllocatedParticles * kGXIndicesPerQuad, sizeof(GLushort)));
    if (!m_pQuads || !m_pIndices) {
        GXLog("out of memory for the quads of %u particles", m_uAllocatedParticles);
        freeMemory();
        return false;
    }
    return true;
}

void GXParticleSystemQuad::freeMemory()
{
    std::free(m_pQuads);
    std::free(m_pIndices);
    // Other methods test m_pQuads to see whether the system has its own quads, so the pointers
    // must not dangle.
    m_pQuads = nullptr;
    m_pIndices = nullptr;
}

void GXParticleSystemQuad::deleteBuffers()
{
    // One non-zero name is enough to make the call, because GL ignores zeros in the list.
    if (m_pBuffersVBO[0] != 0 || m_pBuffersVBO[1] != 0)
        glDeleteBuffers(2, m_pBuffersVBO);
    m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
    if (m_uVAOname != 0) {
        // Unbinds through the state cache first, so the cache does not go on believing that the
        // deleted array is bound.
        gxGLBindVAO(0);
        if (gxGLVertexArrayFunctions().deleteVertexArrays)
            gxGLVertexArrayFunctions().deleteVertexArrays(1, &m_uVAOname);
        m_uVAOname = 0;
    }
}

void GXParticleSystemQuad::setupVBOandVAO()
{
    // The old objects go first, even if no quads exist; the names are then 0 and drawing is
    // skipped.
    deleteBuffers();
    if (!m_pQuads)
        return;
    // Two position floats: the particles' z stays 0.
    gxSetupQuadBuffers(&m_uVAOname, m_pBuffersVBO, m_pQuads, m_pIndices, m_uTotalParticles, 2);
}

// Texture

void GXParticleSystemQuad::setTexture(GXTexture2D* texture)
{
    setTextureWithRect(texture, texture ? GXRect(0, 0, texture->getContentSize().width,
                                                  texture->getContentSize().height)
                                        : GXRectZero);
}

void GXParticleSystemQuad::setTextureWithRect(GXTexture2D* texture, const GXRect& rect)
{
    // The same GL texture keeps its object and the blending derived from it.
    if (!m_pTexture || !texture || texture->getName() != m_pTexture->getName())
        GXParticleSystem::setTexture(texture);
    // Runs even when the texture is unchanged, so a new rectangle on the same texture takes
    // effect. It must follow the texture change, because the coordinates are divided by the
    // current texture's pixel size.
    initTexCoordsWithRect(rect);
}

void GXParticleSystemQuad::setDisplayFrame(GXSpriteFrame* frame)
{
    if (!frame)
        return;
    GXTexture2D* texture = frame->getTexture();
    if (!m_pTexture || !texture || texture->getName() != m_pTexture->getName())
        setTexture(texture);
}

// Converts the rectangle from points to pixels and then to fractions of the texture. At scale 2, x
// 8 and width 16 become pixels 16 to 48, which on a texture 64 pixels wide is u 0.25 to 0.75.
void GXParticleSystemQuad::initTexCoordsWithRect(const GXRect& pointRect)
{
    const float scale = GXDirector::sharedDirector()->getContentScaleFactor();
    const GXRect rect(pointRect.origin.x * scale, pointRect.origin.y * scale, pointRect.size.width * scale,
                      pointRect.size.height * scale);
    float wide = rect.size.width;
    float high = rect.size.height;
    if (m_pTexture) {
        wide = static_cast<float>(m_pTexture->getPixelsWide());
        high = static_cast<float>(m_pTexture->getPixelsHigh());
    }
    // Texture rows run top down: the rectangle's top is its smaller v.
    const float left = rect.origin.x / wide;
    const float right = left + rect.size.width / wide;
    const float vTop = rect.origin.y / high;
    const float vBottom = vTop + rect.size.height / high;

    gxV3F_C4B_T2F_Quad* quads;
    unsigned int start;
    if (m_pBatchNode) {
        quads = m_pBatchNode->getTextureAtlas()->getQuads();
        start = m_uAtlasIndex;
    } else {
        quads = m_pQuads;
        start = 0;
    }
    if (!quads)
        return;
    // Covers every quad of the system, not just the live ones: updateQuadWithParticle never sets
    // texture coordinates, so particles born later depend on these.
    for (unsigned int i = start; i < start + m_uTotalParticles; ++i) {
        quads[i].tl.texCoords = {left, vTop};
        quads[i].tr.texCoords = {right, vTop};
        quads[i].bl.texCoords = {left, vBottom};
        quads[i].br.texCoords = {right, vBottom};
    }
}

// Size

void GXParticleSystemQuad::setTotalParticles(unsigned int totalParticles)
{
    if (totalParticles > kGXParticleMaxTotal) {
        GXLog("a particle system holds at most %u particles, not %u", kGXParticleMaxTotal, totalParticles);
        return;
    }
    if (m_pBatchNode && totalParticles != m_uTotalParticles) {
        GXLog("a particle system inside a batch node keeps its %u particles", m_uTotalParticles);
        return;
    }
    if (totalParticles > m_uAllocatedParticles) {
        // What did grow is kept when a later array cannot.
        sGXParticle* particles =
            static_cast<sGXParticle*>(std::realloc(m_pParticles, totalParticles * sizeof(sGXParticle)));
        // A failed realloc leaves the old block valid. The recorded sizes change only after all
        // three arrays have grown, so an early return leaves a usable system with its old count.
        if (!particles)
            return;
        m_pParticles = particles;
        gxV3F_C4B_T2F_Quad* quads =
            static_cast<gxV3F_C4B_T2F_Quad*>(std::realloc(m_pQuads, totalParticles * kQuadSize));
        if (!quads)
            return;
        m_pQuads = quads;
        GLushort* indices =
            static_cast<GLushort*>(std::realloc(m_pIndices, totalParticles * kGXIndicesPerQuad * sizeof(GLushort)));
        if (!indices)
            return;
        m_pIndices = indices;

        // Growing discards the running particles: everything is cleared and the live count set to
        // 0 before the new sizes are recorded.
        std::memset(static_cast<void*>(m_pParticles), 0, totalParticles * sizeof(sGXParticle));
        std::memset(static_cast<void*>(m_pQuads), 0, totalParticles * kQuadSize);
        std::memset(m_pIndices, 0, totalParticles * kGXIndicesPerQuad * sizeof(GLushort));
        m_uParticleCount = 0;
        m_uAllocatedParticles = totalParticles;
        m_uTotalParticles = totalParticles;
        gxFillQuadIndices(m_pIndices, m_uAllocatedParticles);
        // The GL buffers still have the old size and must be rebuilt before the next upload.
        setupVBOandVAO();
        // The cleared quads need their texture coordinates again.
        if (m_pTexture)
            initTexCoordsWithRect(GXRect(0, 0, m_pTexture->getContentSize().width,
                                         m_pTexture->getContentSize().height));
    } else {
        // Lowering the count keeps the memory: with 200 allocated, going to 50 and back to 150
        // needs no reallocation.
        m_uTotalParticles = totalParticles;
    }
    resetSystem();
}

// Batching

void GXParticleSystemQuad::setBatchNode(GXParticleBatchNode* batchNode)
{
    if (m_pBatchNode == batchNode)
        return;
    // Remembered before the base class replaces m_pBatchNode, because leaving needs the old
    // batch's texture.
    GXParticleBatchNode* oldBatch = m_pBatchNode;
    GXParticleSystem::setBatchNode(batchNode);
    if (!batchNode) {
        // Leaving: own quads again, on the texture the batch drew with.
        if (!allocateMemory())
            return;
        gxFillQuadIndices(m_pIndices, m_uAllocatedParticles);
        // Needs the new quads in place and m_pBatchNode already null, so that the coordinates go
        // into the system's own memory.
        setTexture(oldBatch->getTexture());
        setupVBOandVAO();
    } else if (!oldBatch) {
        // Entering: the quads move into the batch's atlas at this system's share.
        gxV3F_C4B_T2F_Quad* atlasQuads = batchNode->getTextureAtlas()->getQuads();
        // The batch must already have assigned m_uAtlasIndex and have room for m_uTotalParticles
        // quads from there on. The copy comes before freeMemory, which destroys the source.
        if (m_pQuads)
            std::memcpy(&atlasQuads[m_uAtlasIndex], m_pQuads, kQuadSize * m_uTotalParticles);
        freeMemory();
        deleteBuffers();
    }
}

// Drawing

void GXParticleSystemQuad::updateQuadWithParticle(sGXParticle* particle, const GXPoint& newPosition)
{
    gxV3F_C4B_T2F_Quad* quad;
    if (m_pBatchNode) {
        GXTextureAtlas* atlas = m_pBatchNode->getTextureAtlas();
        // In a batch the slot is the system's start plus the particle's own offset: 100 and 7 give
        // quad 107. Standalone, the slot is m_uParticleIdx. A slot beyond the storage is skipped.
        const unsigned int index = m_uAtlasIndex + particle->atlasIndex;
        if (index >= atlas->getCapacity())
            return;
        quad = &atlas->getQuads()[index];
    } else {
        if (!m_pQuads || m_uParticleIdx >= m_uAllocatedParticles)
            return;
        quad = &m_pQuads[m_uParticleIdx];
    }

    const gxColor4F& c = particle->color;
    // With m_bOpacityModifyRGB set, the colour is multiplied by its alpha before conversion: (1,
    // 0.5, 0, 0.5) becomes the bytes (127, 63, 0, 127).
    const gxColor4B colour = m_bOpacityModifyRGB
                                 ? gxColor4B{toByte(c.r * c.a), toByte(c.g * c.a), toByte(c.b * c.a), toByte(c.a)}
                                 : gxColor4B{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    quad->bl.colors = quad->br.colors = quad->tl.colors = quad->tr.colors = colour;

    const float s = particle->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    if (particle->rotation != 0) {
        // A positive rotation turns the square clockwise on screen.
        const float r = -particle->rotation * kDegreesToRadians;
        // For a rotation of 90, cr is about 0 and sr is -1, so the top-left corner (-s, s) lands
        // at (s, s), the top right.
        const float cr = std::cos(r);
        const float sr = std::sin(r);
        auto corner = [&](gxVertex3F& v, float dx, float dy) {
            v.x = x + dx * cr - dy * sr;
            v.y = y + dx * sr + dy * cr;
        };
        corner(quad->bl.vertices, -s, -s);
        corner(quad->br.vertices, s, -s);
        corner(quad->tr.vertices, s, s);
        corner(quad->tl.vertices, -s, s);
    } else {
        quad->bl.vertices.x = x - s;
        quad->bl.vertices.y = y - s;
        quad->br.vertices.x = x + s;
        quad->br.vertices.y = y - s;
        quad->tl.vertices.x = x - s;
        quad->tl.vertices.y = y + s;
        quad->tr.vertices.x = x + s;
        quad->tr.vertices.y = y + s;
    }
}

// Overwrites the existing buffer without resizing it, so m_uTotalParticles must fit what
// setupVBOandVAO created. It does nothing inside a batch node, where m_pQuads is null.
void GXParticleSystemQuad::postStep()
{
    if (!m_pQuads || m_pBuffersVBO[0] == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(kQuadSize * m_uTotalParticles), m_pQuads);
    // With a buffer left bound, later vertex pointers into main memory would be taken as offsets
    // into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GXParticleSystemQuad::draw()
{
    if (!m_pQuads || !m_pShaderProgram || m_pBuffersVBO[0] == 0)
        return;
    // A small system joins the quads drawn around it.
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    // The queue is given the quads from main memory, not the GL buffer, and this path leaves
    // g_uNumberOfDraws alone. Here m_uParticleIdx is the number of quads to draw, counted from the
    // first.
    if (m_uParticleIdx > 0 && m_uParticleIdx <= GXQuadQueue::kSmallBatchQuads && queue->accepts(m_pShaderProgram)) {
        queue->push(m_pShaderProgram, m_pTexture ? m_pTexture->getName() : 0, m_tBlendFunc, m_pQuads, m_uParticleIdx,
                    GXQuadQueue::Corners::Atlas);
        return;
    }
    gxGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    gxGLBindTexture2D(m_pTexture ? m_pTexture->getName() : 0);
    gxGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    gxUseQuadBuffers(m_uVAOname, m_pBuffersVBO, 2);
    // Three particles give 18 indices. The null pointer means offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uParticleIdx * kGXIndicesPerQuad), GL_UNSIGNED_SHORT,
                   nullptr);
    // Without a vertex array the buffers were bound globally and would affect whatever is drawn
    // next.
    if (m_uVAOname == 0) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ++g_uNumberOfDraws;
}

}  // namespace gx
