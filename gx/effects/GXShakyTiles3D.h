#ifndef GX_EFFECTS_GXSHAKYTILES3D_H
#define GX_EFFECTS_GXSHAKYTILES3D_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// Every corner of every tile jitters by up to range points each frame, from
// the process-wide rand(): the tiles tear.
class GXShakyTiles3D : public GXTiledGrid3DAction {
public:
    // A range below 1 shakes nothing.
    static GXShakyTiles3D* create(float duration, const GXSize& gridSize, int range, bool shakeZ);
    virtual bool initWithDuration(float duration, const GXSize& gridSize, int range, bool shakeZ);
    using GXTiledGrid3DAction::initWithDuration;

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    int m_nRandrange = 0;
    bool m_bShakeZ = false;
};

// The corners jitter once, at the first update, and stay scattered.
class GXShatteredTiles3D : public GXTiledGrid3DAction {
public:
    static GXShatteredTiles3D* create(float duration, const GXSize& gridSize, int range, bool shatterZ);
    virtual bool initWithDuration(float duration, const GXSize& gridSize, int range, bool shatterZ);
    using GXTiledGrid3DAction::initWithDuration;

    // The copy shatters again.
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    int m_nRandrange = 0;
    bool m_bOnce = false;
    bool m_bShatterZ = false;
};

}  // namespace gx

#endif
