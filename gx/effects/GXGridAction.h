#ifndef GX_EFFECTS_GXGRIDACTION_H
#define GX_EFFECTS_GXGRIDACTION_H

#include "gx/actions/GXActionInterval.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/effects/GXTiledGrid3D.h"
#include "gx/gxTypes.h"

namespace gx {

class GXGridBase;
class GXGrid3D;

// The float pi the effects compute their phases with.
constexpr float kGXEffectPi = 3.1415927f;

// An interval action that deforms its target through a grid: it installs a
// fresh grid of its kind when it starts, or continues the target's grid while
// that grid's reuse count lasts. The bare class needs no grid and installs
// nothing.
class GXGridAction : public GXActionInterval {
public:
    // Null when the initialisation fails.
    static GXGridAction* create(float duration, const GXSize& gridSize);

    virtual bool initWithDuration(float duration, const GXSize& gridSize);
    using GXActionInterval::initWithDuration;
    // A fresh autoreleased grid of this action's kind and size; null here
    // and when the grid cannot be made.
    virtual GXGridBase* getGrid();

    const GXSize& getGridSize() const { return m_sGridSize; }

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    // The same effect played backwards in time.
    GXFiniteTimeAction* reverse() override;

protected:
    GXSize m_sGridSize;
};

// Effects on a mesh of shared vertices.
class GXGrid3DAction : public GXGridAction {
public:
    GXGridBase* getGrid() override;

    // The target's vertex at grid position pos; zeros when the target's
    // grid is not a mesh this action can deform.
    gxVertex3F vertex(const GXPoint& pos);
    gxVertex3F originalVertex(const GXPoint& pos);
    void setVertex(const GXPoint& pos, const gxVertex3F& vertex);

protected:
    // The target's grid when it is a mesh at least as large as this
    // action's; otherwise null, and the effect leaves the picture alone.
    GXGrid3D* targetMesh() const;
};

// Effects on a mesh of independent tiles.
class GXTiledGrid3DAction : public GXGridAction {
public:
    GXGridBase* getGrid() override;

    // The target's tile at grid position pos; zeros when the target's grid
    // is not a tiled mesh this action can deform.
    gxQuad3 tile(const GXPoint& pos);
    gxQuad3 originalTile(const GXPoint& pos);
    void setTile(const GXPoint& pos, const gxQuad3& coords);
    // Shows tile pos undeformed.
    void turnOnTile(const GXPoint& pos);
    // Collapses tile pos to a point at the origin: nothing of it shows.
    void turnOffTile(const GXPoint& pos);

protected:
    // As GXGrid3DAction::targetMesh, for tiled grids.
    GXTiledGrid3D* targetTiles() const;
};

}  // namespace gx

#endif
