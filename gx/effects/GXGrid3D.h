#ifndef GX_EFFECTS_GXGRID3D_H
#define GX_EFFECTS_GXGRID3D_H

#include "gx/effects/GXGridBase.h"
#include "gx/gxTypes.h"

#include <GLES2/gl2.h>

namespace gx {

// A mesh of shared vertices, (w + 1) × (h + 1) of them: a surface that
// waves, ripples or flips as one piece.
class GXGrid3D : public GXGridBase {
public:
    GXGrid3D() = default;
    ~GXGrid3D() override;

    // Autoreleased; null for a size below 1 × 1, one whose vertices do not
    // fit 16-bit indices ((w + 1) × (h + 1) above 65,536), or without a texture.
    static GXGrid3D* create(const GXSize& gridSize);

    // The vertex at grid position (x, y), x in 0..w and y in 0..h; outside
    // the grid they read zeros and write nothing.
    gxVertex3F vertex(const GXPoint& pos);
    gxVertex3F originalVertex(const GXPoint& pos);
    void setVertex(const GXPoint& pos, const gxVertex3F& vertex);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

    const gxVertex2F* getTexCoordinates() const { return m_pTexCoordinates; }
    const GLushort* getIndices() const { return m_pIndices; }
    // Vertices of the mesh, indices of its triangles.
    unsigned int vertexCount() const;
    unsigned int indexCount() const;

protected:
    bool sizeFits(const GXSize& gridSize) const override;

private:
    // The element of grid position pos, or -1 outside the grid.
    long elementAt(const GXPoint& pos) const;
    void freeBuffers();

    gxVertex2F* m_pTexCoordinates = nullptr;
    gxVertex3F* m_pVertices = nullptr;
    gxVertex3F* m_pOriginalVertices = nullptr;
    GLushort* m_pIndices = nullptr;
};

}  // namespace gx

#endif
