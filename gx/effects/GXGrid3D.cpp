/*
 * Builds and draws a mesh whose neighbouring cells share vertices, so moving one vertex bends the
 * cells around it. calculateVertexPoints() fills the arrays from the texture and the cell step;
 * vertex(), originalVertex() and setVertex() then find their element through elementAt(), and
 * blit() hands the arrays to GL. Vertices are stored column by column, element x * (h + 1) + y,
 * and the builder and elementAt() must agree on that order. After a failed allocation all the
 * arrays are null, which lookups, blit() and reuse() treat as an empty mesh.
 */
#include "gx/effects/GXGrid3D.h"

#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTexture2D.h"

#include <cstdlib>
#include <cstring>

namespace gx {

namespace {

// GLushort indices run from 0 to 65535, so they can address 65536 vertices at most.
constexpr unsigned long kMaxVertices = 65536;

}  // namespace

GXGrid3D::~GXGrid3D()
{
    freeBuffers();
}

GXGrid3D* GXGrid3D::create(const GXSize& gridSize)
{
    GXGrid3D* grid = new GXGrid3D();
    if (!grid->initWithSize(gridSize)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool GXGrid3D::sizeFits(const GXSize& gridSize) const
{
    // Bounding each side first keeps the casts below within the range of the integer type.
    if (!GXGridBase::sizeFits(gridSize) || gridSize.width > kMaxVertices || gridSize.height > kMaxVertices)
        return false;
    const unsigned long w = static_cast<unsigned long>(gridSize.width);
    const unsigned long h = static_cast<unsigned long>(gridSize.height);
    // A 255 × 255 grid has 256 × 256 = 65536 vertices and just fits; 256 × 255 has 65792 and does
    // not.
    return (w + 1) * (h + 1) <= kMaxVertices;
}

unsigned int GXGrid3D::vertexCount() const
{
    return (static_cast<unsigned int>(m_sGridSize.width) + 1) * (static_cast<unsigned int>(m_sGridSize.height) + 1);
}

unsigned int GXGrid3D::indexCount() const
{
    return static_cast<unsigned int>(m_sGridSize.width) * static_cast<unsigned int>(m_sGridSize.height) * 6;
}

void GXGrid3D::freeBuffers()
{
    std::free(m_pTexCoordinates);
    std::free(m_pVertices);
    std::free(m_pOriginalVertices);
    std::free(m_pIndices);
    m_pTexCoordinates = nullptr;
    m_pVertices = nullptr;
    m_pOriginalVertices = nullptr;
    m_pIndices = nullptr;
}

void GXGrid3D::calculateVertexPoints()
{
    const float width = static_cast<float>(m_pTexture->getPixelsWide());
    const float height = static_cast<float>(m_pTexture->getPixelsHigh());
    const float imageHeight = m_pTexture->getContentSizeInPixels().height;
    const unsigned int w = static_cast<unsigned int>(m_sGridSize.width);
    const unsigned int h = static_cast<unsigned int>(m_sGridSize.height);

    // Releasing the earlier arrays first lets the points be calculated again without a leak.
    freeBuffers();
    const size_t vertices = vertexCount();
    m_pVertices = static_cast<gxVertex3F*>(std::malloc(vertices * sizeof(gxVertex3F)));
    m_pOriginalVertices = static_cast<gxVertex3F*>(std::malloc(vertices * sizeof(gxVertex3F)));
    m_pTexCoordinates = static_cast<gxVertex2F*>(std::malloc(vertices * sizeof(gxVertex2F)));
    m_pIndices = static_cast<GLushort*>(std::malloc(indexCount() * sizeof(GLushort)));
    if (!m_pVertices || !m_pOriginalVertices || !m_pTexCoordinates || !m_pIndices) {
        freeBuffers();
        return;
    }

    for (unsigned int x = 0; x < w; ++x) {
        for (unsigned int y = 0; y < h; ++y) {
            // Cells are numbered row by row although vertices run by column. idx only picks the
            // slot for the cell's six indices, so the two orders need not match.
            const unsigned int idx = y * w + x;
            const float x1 = static_cast<float>(x) * m_obStep.x;
            const float x2 = x1 + m_obStep.x;
            const float y1 = static_cast<float>(y) * m_obStep.y;
            const float y2 = y1 + m_obStep.y;
            // Columns lie h + 1 elements apart. In a 2 × 3 grid, cell (1, 0) gets a = 4, b = 8, c
            // = 9, d = 5 and the triangles 4, 8, 5 and 8, 9, 5.
            const GLushort a = static_cast<GLushort>(x * (h + 1) + y);
            const GLushort b = static_cast<GLushort>((x + 1) * (h + 1) + y);
            const GLushort c = static_cast<GLushort>((x + 1) * (h + 1) + y + 1);
            const GLushort d = static_cast<GLushort>(x * (h + 1) + y + 1);
            const GLushort triangles[6] = {a, b, d, b, c, d};
            std::memcpy(&m_pIndices[6 * idx], triangles, sizeof(triangles));

            const GLushort corners[4] = {a, b, c, d};
            const gxVertex3F positions[4] = {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
            for (int i = 0; i < 4; ++i) {
                m_pVertices[corners[i]] = positions[i];
                // A flipped image counts v down from its own height, not from that of the padded
                // texture: with an image 320 high in a texture of 512, y = 0 gives v = 320 / 512 =
                // 0.625.
                const float v = m_bIsTextureFlipped ? imageHeight - positions[i].y : positions[i].y;
                m_pTexCoordinates[corners[i]] = gxVertex2F{positions[i].x / width, v / height};
            }
        }
    }
    // Effects read this copy as the undeformed shape, so it has to match the fresh mesh before the
    // first of them runs.
    std::memcpy(m_pOriginalVertices, m_pVertices, vertices * sizeof(gxVertex3F));
}

long GXGrid3D::elementAt(const GXPoint& pos) const
{
    // The negated test also turns away NaN coordinates, for which each comparison is false.
    if (!m_pVertices || !(pos.x >= 0 && pos.y >= 0 && pos.x <= m_sGridSize.width && pos.y <= m_sGridSize.height))
        return -1;
    const long element = static_cast<long>(pos.x * (m_sGridSize.height + 1) + pos.y);
    // This bound matters for fractional grid sizes, which vertexCount() truncates: 2.5 × 3 has 12
    // vertices, yet position (2.5, 3) passes the test above and gives element 13.
    return element < static_cast<long>(vertexCount()) ? element : -1;
}

gxVertex3F GXGrid3D::vertex(const GXPoint& pos)
{
    const long element = elementAt(pos);
    return element < 0 ? gxVertex3F{0, 0, 0} : m_pVertices[element];
}

gxVertex3F GXGrid3D::originalVertex(const GXPoint& pos)
{
    const long element = elementAt(pos);
    return element < 0 ? gxVertex3F{0, 0, 0} : m_pOriginalVertices[element];
}

void GXGrid3D::setVertex(const GXPoint& pos, const gxVertex3F& vertex)
{
    const long element = elementAt(pos);
    if (element >= 0)
        m_pVertices[element] = vertex;
}

void GXGrid3D::blit()
{
    if (!m_pVertices)
        return;
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position | kGXVertexAttribFlag_TexCoords);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    // With no array buffer bound, GL takes the attribute pointers below as addresses in client
    // memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kGXVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, m_pVertices);
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_pTexCoordinates);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount()), GL_UNSIGNED_SHORT, m_pIndices);
    ++g_uNumberOfDraws;
}

void GXGrid3D::reuse()
{
    if (m_nReuseGrid > 0) {
        if (m_pVertices)
            std::memcpy(m_pOriginalVertices, m_pVertices, vertexCount() * sizeof(gxVertex3F));
        // The count drops even when there are no vertices to copy, so each call uses up one reuse.
        --m_nReuseGrid;
    }
}

}  // namespace gx
