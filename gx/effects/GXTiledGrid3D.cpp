/*
 * Keeps a mesh of separate quads in plain memory and draws it with one indexed call.
 * calculateVertexPoints builds four arrays: current vertices, original vertices, texture
 * coordinates and indices. Effects read the originals and write the current vertices, which blit
 * draws; reuse turns the current shape into the new originals. Tiles lie column by column with
 * four vertices each, so a tile is copied as one block.
 */
#include "gx/effects/GXTiledGrid3D.h"

#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTexture2D.h"

#include <cstdlib>
#include <cstring>

namespace gx {

namespace {

// A 16-bit index runs from 0 to 65535, which reaches 65536 vertices.
constexpr unsigned long kMaxVertices = 65536;

// The tile accessors copy a whole gxQuad3 to or from four array vertices, so padding would shift
// the corners.
static_assert(sizeof(gxQuad3) == 4 * sizeof(gxVertex3F), "a tile is four packed vertices");

}  // namespace

GXTiledGrid3D::~GXTiledGrid3D()
{
    freeBuffers();
}

GXTiledGrid3D* GXTiledGrid3D::create(const GXSize& gridSize)
{
    // The new object carries one reference: a failed init gives it up at once, a successful one
    // leaves it to the autorelease pool.
    GXTiledGrid3D* grid = new GXTiledGrid3D();
    if (!grid->initWithSize(gridSize)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool GXTiledGrid3D::sizeFits(const GXSize& gridSize) const
{
    // The sides are compared as floats first, because casting a float too large for the integer
    // type is undefined.
    if (!GXGridBase::sizeFits(gridSize) || gridSize.width > kMaxVertices || gridSize.height > kMaxVertices)
        return false;
    const unsigned long w = static_cast<unsigned long>(gridSize.width);
    const unsigned long h = static_cast<unsigned long>(gridSize.height);
    // 128 by 128 tiles need exactly 65536 vertices and pass; 128 by 129 need 66048 and fail.
    return 4 * w * h <= kMaxVertices;
}

unsigned int GXTiledGrid3D::vertexCount() const
{
    return 4 * static_cast<unsigned int>(m_sGridSize.width) * static_cast<unsigned int>(m_sGridSize.height);
}

unsigned int GXTiledGrid3D::indexCount() const
{
    return 6 * static_cast<unsigned int>(m_sGridSize.width) * static_cast<unsigned int>(m_sGridSize.height);
}

void GXTiledGrid3D::freeBuffers()
{
    std::free(m_pTexCoordinates);
    std::free(m_pVertices);
    std::free(m_pOriginalVertices);
    std::free(m_pIndices);
    // Clearing the pointers makes a second call harmless and lets the other methods use a null
    // m_pVertices as the sign that there is no mesh.
    m_pTexCoordinates = nullptr;
    m_pVertices = nullptr;
    m_pOriginalVertices = nullptr;
    m_pIndices = nullptr;
}

void GXTiledGrid3D::calculateVertexPoints()
{
    const float width = static_cast<float>(m_pTexture->getPixelsWide());
    const float height = static_cast<float>(m_pTexture->getPixelsHigh());
    // The image may fill only part of its texture, so flipping is measured from the image height,
    // while the coordinates are divided by the full texture size.
    const float imageHeight = m_pTexture->getContentSizeInPixels().height;
    const unsigned int w = static_cast<unsigned int>(m_sGridSize.width);
    const unsigned int h = static_cast<unsigned int>(m_sGridSize.height);
    const unsigned int quads = w * h;

    // The old arrays go first, so the mesh can be built again without leaking them.
    freeBuffers();
    const size_t vertices = vertexCount();
    m_pVertices = static_cast<gxVertex3F*>(std::malloc(vertices * sizeof(gxVertex3F)));
    m_pOriginalVertices = static_cast<gxVertex3F*>(std::malloc(vertices * sizeof(gxVertex3F)));
    m_pTexCoordinates = static_cast<gxVertex2F*>(std::malloc(vertices * sizeof(gxVertex2F)));
    m_pIndices = static_cast<GLushort*>(std::malloc(indexCount() * sizeof(GLushort)));
    // One failed allocation drops all four arrays. With m_pVertices null, blit draws nothing and
    // the tile accessors read zeros.
    if (!m_pVertices || !m_pOriginalVertices || !m_pTexCoordinates || !m_pIndices) {
        freeBuffers();
        return;
    }

    gxVertex3F* vertex = m_pVertices;
    gxVertex2F* texCoord = m_pTexCoordinates;
    for (unsigned int x = 0; x < w; ++x) {
        for (unsigned int y = 0; y < h; ++y) {
            const float x1 = static_cast<float>(x) * m_obStep.x;
            const float x2 = x1 + m_obStep.x;
            const float y1 = static_cast<float>(y) * m_obStep.y;
            const float y2 = y1 + m_obStep.y;
            // For an image 320 high in a texture 512 high with a step of 32, the flipped bottom
            // tile runs from 320 to 288, giving 0.625 and 0.5625.
            const float ny1 = m_bIsTextureFlipped ? imageHeight - y1 : y1;
            const float ny2 = m_bIsTextureFlipped ? imageHeight - y2 : y2;
            *vertex++ = {x1, y1, 0};
            *vertex++ = {x2, y1, 0};
            *vertex++ = {x1, y2, 0};
            *vertex++ = {x2, y2, 0};
            *texCoord++ = {x1 / width, ny1 / height};
            *texCoord++ = {x2 / width, ny1 / height};
            *texCoord++ = {x1 / width, ny2 / height};
            *texCoord++ = {x2 / width, ny2 / height};
        }
    }
    for (unsigned int i = 0; i < quads; ++i) {
        // Tile 2 starts at vertex 8 and gets the triangles 8, 9, 10 and 9, 10, 11, which share the
        // edge from bottom right to top left.
        const GLushort first = static_cast<GLushort>(4 * i);
        const GLushort triangles[6] = {first, static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                       static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                       static_cast<GLushort>(first + 3)};
        std::memcpy(&m_pIndices[6 * i], triangles, sizeof(triangles));
    }
    std::memcpy(m_pOriginalVertices, m_pVertices, vertices * sizeof(gxVertex3F));
}

long GXTiledGrid3D::firstVertexOf(const GXPoint& pos) const
{
    // The range test is written as a negated "inside", so a NaN coordinate is refused as well.
    if (!m_pVertices || !(pos.x >= 0 && pos.y >= 0 && pos.x < m_sGridSize.width && pos.y < m_sGridSize.height))
        return -1;
    // In a grid 4 wide and 3 high, tile (2, 1) starts at 4 * (2 * 3 + 1) = 28 and owns vertices 28
    // to 31. This has to match the loop order in calculateVertexPoints.
    const long first = 4 * static_cast<long>(pos.x * m_sGridSize.height + pos.y);
    // A fractional position can pass the test above and still land past the end: (3.9, 2.9) in
    // that grid gives 4 * 14 = 56, beyond its 48 vertices.
    return first + 3 < static_cast<long>(vertexCount()) ? first : -1;
}

gxQuad3 GXTiledGrid3D::tile(const GXPoint& pos)
{
    gxQuad3 quad = {};
    const long first = firstVertexOf(pos);
    if (first >= 0)
        std::memcpy(&quad, &m_pVertices[first], sizeof(quad));
    return quad;
}

gxQuad3 GXTiledGrid3D::originalTile(const GXPoint& pos)
{
    gxQuad3 quad = {};
    const long first = firstVertexOf(pos);
    if (first >= 0)
        std::memcpy(&quad, &m_pOriginalVertices[first], sizeof(quad));
    return quad;
}

void GXTiledGrid3D::setTile(const GXPoint& pos, const gxQuad3& coords)
{
    const long first = firstVertexOf(pos);
    if (first >= 0)
        std::memcpy(&m_pVertices[first], &coords, sizeof(coords));
}

void GXTiledGrid3D::blit()
{
    if (!m_pVertices)
        return;
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position | kGXVertexAttribFlag_TexCoords);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    // With no array buffer bound, GL takes the attribute pointers below as memory addresses, not
    // as offsets into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kGXVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, m_pVertices);
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_pTexCoordinates);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount()), GL_UNSIGNED_SHORT, m_pIndices);
    ++g_uNumberOfDraws;
}

void GXTiledGrid3D::reuse()
{
    // Each call uses up one pending reuse. The current shape becomes the original, so the next
    // effect bends the mesh from where the last one left it.
    if (m_nReuseGrid > 0) {
        if (m_pVertices)
            std::memcpy(m_pOriginalVertices, m_pVertices, vertexCount() * sizeof(gxVertex3F));
        --m_nReuseGrid;
    }
}

}  // namespace gx
