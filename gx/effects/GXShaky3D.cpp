/*
 * Jitters a vertex mesh: each update takes the original vertices, adds fresh random offsets and
 * writes the result back, so the shaking does not build up from frame to frame. The offset helper
 * is shared with the tile effects.
 */
#include "gx/effects/GXShaky3D.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"

#include <cmath>
#include <cstdlib>  // Required for: rand()

namespace gx {

int gxRandomOffset(int range)
{
    // The remainder needs a divisor of at least 2.
    if (range < 1)
        return 0;
    // With range 3 the remainder runs from 0 to 5 and the result from -3 to 2, so +range itself is
    // not reached.
    return std::rand() % (2 * range) - range;
}

GXShaky3D* GXShaky3D::create(float duration, const GXSize& gridSize, int range, bool shakeZ)
{
    return gxCreateEffect<GXShaky3D>([&](GXShaky3D* e) {
        if (!e->GXGridAction::initWithDuration(duration, gridSize))
            return false;
        e->m_nRandrange = range;
        e->m_bShakeZ = shakeZ;
        return true;
    });
}

GXObject* GXShaky3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXShaky3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->m_nRandrange = m_nRandrange;
    copy.get()->m_bShakeZ = m_bShakeZ;
    return copy.get();
}

void GXShaky3D::update(float)
{
    if (!targetMesh())
        return;
    // The bounds are inclusive because w by h cells have (w + 1) by (h + 1) vertices.
    for (int i = 0; i <= m_sGridSize.width; ++i) {
        for (int j = 0; j <= m_sGridSize.height; ++j) {
            gxVertex3F v = originalVertex(GXPoint(i, j));
            v.x += gxRandomOffset(m_nRandrange);
            v.y += gxRandomOffset(m_nRandrange);
            if (m_bShakeZ)
                v.z += gxRandomOffset(m_nRandrange);
            setVertex(GXPoint(i, j), v);
        }
    }
}

}  // namespace gx
