#ifndef GX_EFFECTS_GXGRIDBASE_H
#define GX_EFFECTS_GXGRIDBASE_H

#include "gx/GXDirector.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

namespace gx {

class GXGLProgram;
class GXGrabber;
class GXNode;
class GXTexture2D;

// A node captured as one picture and drawn on a mesh that grid actions
// deform. While the grid is active the node's visit draws the node and its
// children into the grid's texture (beforeDraw) and then the texture on the
// mesh, in window coordinates (afterDraw).
class GXGridBase : public GXObject {
public:
    GXGridBase() = default;
    ~GXGridBase() override;

    // Captures into a new texture the size of the window, each side rounded
    // up to a power of two. False when the grid size does not fit the mesh
    // or the texture cannot be made.
    bool initWithSize(const GXSize& gridSize);
    bool initWithSize(const GXSize& gridSize, GXTexture2D* texture, bool flipped);

    bool isActive() const { return m_bActive; }
    // Switching off (even when already off) puts the director's projection back.
    void setActive(bool active);
    // How many following grid actions continue from this grid's deformation.
    int getReuseGrid() const { return m_nReuseGrid; }
    void setReuseGrid(int reuseGrid) { m_nReuseGrid = reuseGrid; }
    const GXSize& getGridSize() const { return m_sGridSize; }
    // One cell in points.
    const GXPoint& getStep() const { return m_obStep; }
    bool isTextureFlipped() const { return m_bIsTextureFlipped; }
    GXTexture2D* getTexture() const { return m_pTexture; }

    // A projection of the window in pixels, for the capture.
    void set2DProjection();
    void beforeDraw();
    void afterDraw(GXNode* target);

    virtual void blit() {}
    // Takes the current vertices as the undeformed ones while the reuse count lasts.
    virtual void reuse() {}
    virtual void calculateVertexPoints() {}

protected:
    // Whether a mesh of this many cells fits: at least 1 × 1 here; the
    // subclasses add the limit of their 16-bit indices.
    virtual bool sizeFits(const GXSize& gridSize) const;

    bool m_bActive = false;
    int m_nReuseGrid = 0;
    GXSize m_sGridSize;
    GXTexture2D* m_pTexture = nullptr;  // retained
    GXPoint m_obStep;
    GXGrabber* m_pGrabber = nullptr;  // owned
    bool m_bIsTextureFlipped = false;
    GXGLProgram* m_pShaderProgram = nullptr;  // the shader cache's
    gxDirectorProjection m_directorProjection = kGXDirectorProjectionDefault;
};

}  // namespace gx

#endif
