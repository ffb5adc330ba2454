/*
 * Keeps an array of textured quads in main memory and draws runs of them from one texture with a
 * single GL call. The array is the master copy: edits change it and mark it dirty, and
 * drawNumberOfQuads sends it to the vertex buffer when needed. The index buffer depends only on
 * the capacity, so it is rebuilt on setup and on resizing. Throughout, the number of quads in use
 * stays within the capacity, and edits that would break this are logged and ignored.
 * initWithTexture has to succeed before the other operations are used.
 */
#include "gx/textures/GXTextureAtlas.h"

#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/gxGLMapBuffer.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "gx/textures/gxQuadBuffers.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gx {

namespace {

// The same name is needed to add the observer and to remove it.
constexpr const char* kForegroundEvent = "event_come_to_foreground";
constexpr size_t kQuadSize = sizeof(gxV3F_C4B_T2F_Quad);
// Bytes taken by the indices of one quad; also the step from one quad to the next in the index
// buffer when drawing.
constexpr size_t kIndexListSize = kGXIndicesPerQuad * sizeof(GLushort);

// Whether quads first .. first + count - 1 lie within limit; summed wide so
// that no index or count can wrap around.
bool fits(unsigned int first, unsigned int count, unsigned int limit)
{
    // With first at 4294967295 and count at 2, a 32-bit sum would wrap to 1 and pass. A count of 0
    // is accepted even when first equals limit.
    return static_cast<unsigned long long>(first) + count <= limit;
}

}  // namespace

// Also runs after a failed init: free accepts null, and glDeleteBuffers ignores names that are 0.
GXTextureAtlas::~GXTextureAtlas()
{
    std::free(m_pQuads);
    std::free(m_pIndices);
    glDeleteBuffers(2, m_pBuffersVBO);
    if (m_uVAOname != 0) {
        if (gxGLVertexArrayFunctions().deleteVertexArrays)
            gxGLVertexArrayFunctions().deleteVertexArrays(1, &m_uVAOname);
        gxGLBindVAO(0);
    }
    if (m_pTexture)
        m_pTexture->release();
    // Ends the registration made in initWithTexture, which refers to this object. A null centre
    // has nothing to remove.
    if (GXNotificationCenter* centre = GXNotificationCenter::currentNotificationCenter())
        centre->removeObserver(this, kForegroundEvent);
}

// Null when the image cannot be loaded or the atlas cannot be set up.
GXTextureAtlas* GXTextureAtlas::create(const char* file, unsigned int capacity)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(file);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

// The result is autoreleased, so a caller that wants to keep it must retain it.
GXTextureAtlas* GXTextureAtlas::createWithTexture(GXTexture2D* texture, unsigned int capacity)
{
    GXTextureAtlas* atlas = new GXTextureAtlas();
    if (atlas->initWithTexture(texture, capacity)) {
        atlas->autorelease();
        return atlas;
    }
    atlas->release();
    return nullptr;
}

bool GXTextureAtlas::initWithTexture(GXTexture2D* texture, unsigned int capacity)
{
    m_uTotalQuads = 0;
    // Indices are GLushort values and cannot name a vertex beyond 65535, so the number of quads
    // needs an upper limit.
    if (capacity > kGXTextureAtlasMaxCapacity) {
        GXLog("a texture atlas holds at most %u quads, not %u", kGXTextureAtlasMaxCapacity, capacity);
        return false;
    }
    m_uCapacity = capacity;
    setTexture(texture);

    m_pQuads = static_cast<gxV3F_C4B_T2F_Quad*>(std::calloc(capacity, kQuadSize));
    m_pIndices = static_cast<GLushort*>(std::calloc(capacity, kIndexListSize));
    // For a capacity of 0, calloc may return null without having failed, so null counts as an
    // error only for larger capacities.
    if (capacity != 0 && (!m_pQuads || !m_pIndices)) {
        std::free(m_pQuads);
        std::free(m_pIndices);
        // Cleared so that the destructor does not free the same memory twice.
        m_pQuads = nullptr;
        m_pIndices = nullptr;
        m_uCapacity = 0;
        setTexture(nullptr);
        return false;
    }

    GXNotificationCenter::sharedNotificationCenter()->addObserver(
        this, static_cast<ObjectSelector>(&GXTextureAtlas::listenBackToForeground), kForegroundEvent, nullptr);
    // Must precede setupVBOandVAO, which passes the index array on to the buffer setup.
    gxFillQuadIndices(m_pIndices, m_uCapacity);
    setupVBOandVAO();
    m_bDirty = true;
    return true;
}

// The arrays in main memory still hold everything, so the GL buffers can be set up afresh from
// them; the dirty flag makes the next draw upload the quads again.
void GXTextureAtlas::listenBackToForeground(GXObject*)
{
    setupVBOandVAO();
    m_bDirty = true;
}

// Retaining before releasing keeps the texture alive when the same one is set again.
void GXTextureAtlas::setTexture(GXTexture2D* texture)
{
    if (texture)
        texture->retain();
    if (m_pTexture)
        m_pTexture->release();
    m_pTexture = texture;
}

// Marks the quads dirty at the time of the call only. Fetch the pointer again for writes after a
// draw, and after resizeCapacity, which frees the array it points to.
gxV3F_C4B_T2F_Quad* GXTextureAtlas::getQuads()
{
    m_bDirty = true;
    return m_pQuads;
}

void GXTextureAtlas::setupVBOandVAO()
{
    gxSetupQuadBuffers(&m_uVAOname, m_pBuffersVBO, m_pQuads, m_pIndices, m_uCapacity, 3);
    m_uUploadedQuads = m_uCapacity;
}

void GXTextureAtlas::updateQuad(const gxV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    if (index >= m_uCapacity) {
        GXLog("texture atlas: cannot update quad %u of a capacity of %u", index, m_uCapacity);
        return;
    }
    // Writing past the end extends the count: with 3 quads, an update at 7 makes it 8, and quads 3
    // to 6 are then drawn with whatever the array holds.
    m_uTotalQuads = index + 1 > m_uTotalQuads ? index + 1 : m_uTotalQuads;
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

// An index equal to the count appends. The atlas does not grow by itself, so a full one refuses
// the quad. The source must not lie in the part of the array that is shifted, as it is copied
// after the shift.
void GXTextureAtlas::insertQuad(const gxV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    if (index > m_uTotalQuads || m_uTotalQuads >= m_uCapacity) {
        GXLog("texture atlas: cannot insert a quad at %u into %u quads of a capacity of %u", index, m_uTotalQuads,
              m_uCapacity);
        return;
    }
    // With 5 quads and index 2, the three quads 2 to 4 move to 3 to 5. The ranges overlap, hence
    // memmove.
    const unsigned int after = m_uTotalQuads - index;
    ++m_uTotalQuads;
    if (after > 0)
        std::memmove(&m_pQuads[index + 1], &m_pQuads[index], kQuadSize * after);
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

// Moves one quad and shifts those between the two places by one, so the others keep their order.
void GXTextureAtlas::insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex)
{
    if (oldIndex >= m_uTotalQuads || newIndex >= m_uTotalQuads) {
        GXLog("texture atlas: cannot move quad %u to %u among %u quads", oldIndex, newIndex, m_uTotalQuads);
        return;
    }
    if (oldIndex == newIndex)
        return;
    unsigned int howMany, destination, source;
    // In A B C D E, moving 1 to 3 shifts C and D down by one and puts B at 3, giving A C D B E. In
    // the other direction the quads between shift up.
    if (oldIndex < newIndex) {
        howMany = newIndex - oldIndex;
        destination = oldIndex;
        source = oldIndex + 1;
    } else {
        howMany = oldIndex - newIndex;
        destination = newIndex + 1;
        source = newIndex;
    }
    // Saved first, because the shift overwrites its place.
    const gxV3F_C4B_T2F_Quad moved = m_pQuads[oldIndex];
    std::memmove(&m_pQuads[destination], &m_pQuads[source], kQuadSize * howMany);
    m_pQuads[newIndex] = moved;
    m_bDirty = true;
}

void GXTextureAtlas::removeQuadAtIndex(unsigned int index)
{
    removeQuadsAtIndex(index, 1);
}

void GXTextureAtlas::removeQuadsAtIndex(unsigned int index, unsigned int amount)
{
    if (!fits(index, amount, m_uTotalQuads)) {
        GXLog("texture atlas: cannot remove %u quads at %u of %u quads", amount, index, m_uTotalQuads);
        return;
    }
    // Removing 2 of 6 quads at index 1 leaves 3 behind the gap, and quads 3 to 5 move to 1 to 3.
    // The slots past the new count keep their old contents.
    const unsigned int remaining = m_uTotalQuads - (index + amount);
    m_uTotalQuads -= amount;
    if (remaining > 0)
        std::memmove(&m_pQuads[index], &m_pQuads[index + amount], kQuadSize * remaining);
    m_bDirty = true;
}

// Raises the count alone. The quads gained are those already in the array, either zeros from
// calloc or leftovers, so callers fill them in themselves.
void GXTextureAtlas::increaseTotalQuadsWith(unsigned int amount)
{
    if (!fits(m_uTotalQuads, amount, m_uCapacity)) {
        GXLog("texture atlas: cannot add %u quads to %u of a capacity of %u", amount, m_uTotalQuads, m_uCapacity);
        return;
    }
    m_uTotalQuads += amount;
}

bool GXTextureAtlas::resizeCapacity(unsigned int newCapacity)
{
    if (newCapacity == m_uCapacity)
        return true;
    if (newCapacity > kGXTextureAtlasMaxCapacity) {
        GXLog("cannot resize a texture atlas to %u quads (at most %u)", newCapacity, kGXTextureAtlasMaxCapacity);
        return false;
    }
    // New storage first, so that a failure leaves the atlas as it was.
    gxV3F_C4B_T2F_Quad* quads = static_cast<gxV3F_C4B_T2F_Quad*>(std::calloc(newCapacity, kQuadSize));
    GLushort* indices = static_cast<GLushort*>(std::calloc(newCapacity, kIndexListSize));
    if (newCapacity != 0 && (!quads || !indices)) {
        std::free(quads);
        std::free(indices);
        GXLog("out of memory resizing a texture atlas to %u quads", newCapacity);
        return false;
    }
    // Copies up to the smaller capacity rather than the count, so slots prepared beyond the count
    // survive as well.
    const unsigned int kept = newCapacity < m_uCapacity ? newCapacity : m_uCapacity;
    if (kept > 0)
        std::memcpy(quads, m_pQuads, kQuadSize * kept);
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = quads;
    m_pIndices = indices;
    m_uCapacity = newCapacity;
    // Shrinking drops the quads at the end.
    if (m_uTotalQuads > newCapacity)
        m_uTotalQuads = newCapacity;
    gxFillQuadIndices(m_pIndices, m_uCapacity);

    // The element buffer binding belongs to the bound vertex array object, so binding and
    // unbinding it below would alter that object's state. The buffer names stay the same and only
    // their storage is replaced.
    gxGLBindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadSize * m_uCapacity), m_pQuads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kIndexListSize * m_uCapacity), m_pIndices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_uUploadedQuads = m_uCapacity;
    m_bDirty = true;
    return true;
}

// Here newIndex is where the block starts after the move, so the block must fit at both places
// within the count.
void GXTextureAtlas::moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex)
{
    if (!fits(oldIndex, amount, m_uTotalQuads) || !fits(newIndex, amount, m_uTotalQuads)) {
        GXLog("texture atlas: cannot move %u quads from %u to %u among %u quads", amount, oldIndex, newIndex,
              m_uTotalQuads);
        return;
    }
    if (oldIndex == newIndex || amount == 0)
        return;
    // In A B C D E, moving 2 quads from 1 to 3 saves B C, shifts D E down to 1 and writes B C at
    // 3, giving A D E B C.
    const std::vector<gxV3F_C4B_T2F_Quad> block(m_pQuads + oldIndex, m_pQuads + oldIndex + amount);
    if (newIndex < oldIndex)
        std::memmove(&m_pQuads[newIndex + amount], &m_pQuads[newIndex], kQuadSize * (oldIndex - newIndex));
    else
        std::memmove(&m_pQuads[oldIndex], &m_pQuads[oldIndex + amount], kQuadSize * (newIndex - oldIndex));
    std::memcpy(&m_pQuads[newIndex], block.data(), kQuadSize * amount);
    m_bDirty = true;
}

// Moves everything from index to the end without changing the count, to open or close a gap. With
// 5 quads, moving from 2 to 4 puts quads 2 to 4 at 4 to 6. Raise the count by 2 only afterwards,
// since the length of the tail is worked out from it.
void GXTextureAtlas::moveQuadsFromIndex(unsigned int index, unsigned int newIndex)
{
    if (index > m_uTotalQuads || !fits(newIndex, m_uTotalQuads - index, m_uCapacity)) {
        GXLog("texture atlas: cannot move the quads from %u of %u to %u within a capacity of %u", index,
              m_uTotalQuads, newIndex, m_uCapacity);
        return;
    }
    if (index < m_uTotalQuads)
        std::memmove(&m_pQuads[newIndex], &m_pQuads[index], kQuadSize * (m_uTotalQuads - index));
}

// Zeroed corners all fall on one point, so such quads cover no area. The range is checked against
// the capacity, and the count stays as it is.
void GXTextureAtlas::fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount)
{
    if (!fits(index, amount, m_uCapacity)) {
        GXLog("texture atlas: cannot empty %u quads at %u of a capacity of %u", amount, index, m_uCapacity);
        return;
    }
    std::memset(&m_pQuads[index], 0, kQuadSize * amount);
}

void GXTextureAtlas::drawQuads()
{
    drawNumberOfQuads(m_uTotalQuads, 0);
}

// The limit is the capacity, not the count, so a caller may draw slots beyond the quads in use.
void GXTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start)
{
    if (n == 0)
        return;
    if (!fits(start, n, m_uCapacity)) {
        GXLog("texture atlas: cannot draw %u quads from %u of a capacity of %u", n, start, m_uCapacity);
        return;
    }
    gxGLBindTexture2D(m_pTexture ? m_pTexture->getName() : 0);

    // The buffer holds only the quads of the last upload; a longer draw
    // uploads again rather than read past them.
    const unsigned int needed = start + n;
    // The upload always begins at quad 0: drawing 3 quads from 4 sends quads 0 to 6, and start is
    // applied later as an offset into the indices.
    if (m_bDirty || needed > m_uUploadedQuads) {
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(kQuadSize * needed);
        glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
        // Null data gives the buffer new storage, so the driver need not wait for earlier draws
        // that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
        void* mapped = gxGLMapBuffer(GL_ARRAY_BUFFER, kGXGLWriteOnly);
        bool uploaded;
        if (mapped) {
            std::memcpy(mapped, m_pQuads, static_cast<size_t>(bytes));
            // Unmapping may report that the contents were lost. The flag then stays dirty and the
            // uploaded count becomes 0, so the next draw tries again.
            uploaded = gxGLUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            // Used when the buffer cannot be mapped.
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_pQuads);
            uploaded = true;
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_uUploadedQuads = uploaded ? needed : 0;
        m_bDirty = !uploaded;
    }

    gxUseQuadBuffers(m_uVAOname, m_pBuffersVBO, 3);
    // The last argument is a byte offset into the element buffer, not a pointer to memory.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * kGXIndicesPerQuad), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(start * kIndexListSize));
    ++g_uNumberOfDraws;
}

}  // namespace gx
