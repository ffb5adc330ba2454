#ifndef GX_EFFECTS_GXSHAKY3D_H
#define GX_EFFECTS_GXSHAKY3D_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// Every vertex jitters by up to range points each frame, from the
// process-wide rand().
class GXShaky3D : public GXGrid3DAction {
public:
    // A range below 1 shakes nothing.
    static GXShaky3D* create(float duration, const GXSize& gridSize, int range, bool shakeZ);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    int m_nRandrange = 0;
    bool m_bShakeZ = false;
};

// A whole offset from -range to range - 1 from the process-wide rand(); 0
// for a range below 1.
int gxRandomOffset(int range);

}  // namespace gx

#endif
