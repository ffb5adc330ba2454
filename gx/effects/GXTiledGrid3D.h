#ifndef GX_EFFECTS_GXTILEDGRID3D_H
#define GX_EFFECTS_GXTILEDGRID3D_H

#include "gx/effects/GXGridBase.h"
#include "gx/gxTypes.h"

#include <GLES2/gl2.h>

namespace gx {

// One tile of a tiled grid: bottom left, bottom right, top left, top right.
typedef struct _gxQuad3 {
    gxVertex3F bl;
    gxVertex3F br;
    gxVertex3F tl;
    gxVertex3F tr;
} gxQuad3;

// A mesh of independent quads, one per cell: tiles that move, shrink or
// vanish one by one.
class GXTiledGrid3D : public GXGridBase {
public:
    GXTiledGrid3D() = default;
    ~GXTiledGrid3D() override;

    // Autoreleased; null for a size below 1 × 1, one whose vertices do not
    // fit 16-bit indices (4 × w × h above 65,536), or without a texture.
    static GXTiledGrid3D* create(const GXSize& gridSize);

    // Tile (x, y), x in 0..w - 1 and y in 0..h - 1; outside the grid they
    // read zeros and write nothing.
    gxQuad3 tile(const GXPoint& pos);
    gxQuad3 originalTile(const GXPoint& pos);
    void setTile(const GXPoint& pos, const gxQuad3& coords);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

    const gxVertex2F* getTexCoordinates() const { return m_pTexCoordinates; }
    const GLushort* getIndices() const { return m_pIndices; }
    unsigned int vertexCount() const;
    unsigned int indexCount() const;

protected:
    bool sizeFits(const GXSize& gridSize) const override;

private:
    // The first vertex of tile pos, or -1 outside the grid.
    long firstVertexOf(const GXPoint& pos) const;
    void freeBuffers();

    gxVertex2F* m_pTexCoordinates = nullptr;
    gxVertex3F* m_pVertices = nullptr;
    gxVertex3F* m_pOriginalVertices = nullptr;
    GLushort* m_pIndices = nullptr;
};

}  // namespace gx

#endif
