/*
 * Changes the depth of mesh vertices within a radius of a point. Both effects walk the grid
 * positions, start from originalVertex() and write with setVertex(), so a result builds on the
 * undeformed mesh and not on the previous update. GXLens3D ignores time and uses m_bDirty to skip
 * updates while its point stays put, whereas GXRipple3D computes its waves afresh from t.
 */
#include "gx/effects/GXLens3D.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"
#include "gx/support/GXPointExtension.h"

#include <cmath>

namespace gx {

GXLens3D* GXLens3D::create(float duration, const GXSize& gridSize, const GXPoint& position, float radius)
{
    return gxCreateEffect<GXLens3D>([&](GXLens3D* e) {
        if (!e->GXGridAction::initWithDuration(duration, gridSize))
            return false;
        // setPosition() ignores a point equal to the stored one. Passing (-1, -1) itself still
        // works, because it is already in place and the dirty flag is set below.
        e->m_position = GXPoint(-1, -1);
        e->setPosition(position);
        e->m_fRadius = radius;
        e->m_fLensEffect = 0.7f;
        e->m_bConcave = false;
        e->m_bDirty = true;
        return true;
    });
}

void GXLens3D::setPosition(const GXPoint& position)
{
    if (!position.equals(m_position)) {
        m_position = position;
        m_bDirty = true;
    }
}

GXObject* GXLens3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXLens3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->m_position = m_position;
    copy.get()->m_fRadius = m_fRadius;
    copy.get()->m_fLensEffect = 0.7f;
    copy.get()->m_bConcave = false;
    // The copy has a grid of its own to shape, so it starts dirty even when the source has already
    // done its work.
    copy.get()->m_bDirty = true;
    return copy.get();
}

void GXLens3D::update(float)
{
    // Without a usable mesh the flag stays set, so the bulge is computed once such a mesh is
    // there.
    if (!m_bDirty || !targetMesh())
        return;
    for (int i = 0; i <= m_sGridSize.width; ++i) {
        for (int j = 0; j <= m_sGridSize.height; ++j) {
            gxVertex3F v = originalVertex(GXPoint(i, j));
            GXPoint vect(m_position.x - v.x, m_position.y - v.y);
            const float r = gxpLength(vect);
            // At r = 0 the vector has no direction to normalise, so a vertex exactly on the point
            // keeps its original depth.
            if (r > 0 && r < m_fRadius) {
                const float pre = (m_fRadius - r) / m_fRadius;
                // This is pre raised to the power m_fLensEffect; pre is above 0 here, so the
                // logarithm is defined. With radius 100, r = 50 and effect 0.7, newR is about 61.6
                // and depth about 43.1.
                const float newR = std::exp(std::log(pre) * m_fLensEffect) * m_fRadius;
                vect = gxpNormalize(vect);
                vect = GXPoint(vect.x * newR, vect.y * newR);
                const float depth = gxpLength(vect) * m_fLensEffect;
                v.z += m_bConcave ? -depth : depth;
            }
            setVertex(GXPoint(i, j), v);
        }
    }
    m_bDirty = false;
}

GXRipple3D* GXRipple3D::create(float duration, const GXSize& gridSize, const GXPoint& position, float radius,
                               unsigned int waves, float amplitude)
{
    return gxCreateEffect<GXRipple3D>([&](GXRipple3D* e) {
        if (!e->GXGridAction::initWithDuration(duration, gridSize))
            return false;
        e->m_position = position;
        e->m_fRadius = radius;
        e->m_nWaves = waves;
        e->m_fAmplitude = amplitude;
        e->m_fAmplitudeRate = 1;
        return true;
    });
}

GXObject* GXRipple3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXRipple3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->m_position = m_position;
    copy.get()->m_fRadius = m_fRadius;
    copy.get()->m_nWaves = m_nWaves;
    copy.get()->m_fAmplitude = m_fAmplitude;
    copy.get()->m_fAmplitudeRate = 1;
    return copy.get();
}

void GXRipple3D::update(float t)
{
    if (!targetMesh())
        return;
    const float a = m_fAmplitude * m_fAmplitudeRate;
    for (int i = 0; i <= m_sGridSize.width; ++i) {
        for (int j = 0; j <= m_sGridSize.height; ++j) {
            gxVertex3F v = originalVertex(GXPoint(i, j));
            const float r = gxpLength(GXPoint(m_position.x - v.x, m_position.y - v.y));
            // r is never negative, so a radius of 0 fails this test and the division by it is not
            // reached.
            if (r < m_fRadius) {
                const float d = m_fRadius - r;
                const float rate = (d / m_fRadius) * (d / m_fRadius);
                // As t goes from 0 to 1 the phase makes m_nWaves full turns, and the d term makes
                // the rings travel outwards. With radius 100 and r = 50 that term is 5 radians and
                // rate is 0.25.
                v.z += std::sin(t * kGXEffectPi * m_nWaves * 2 + d * 0.1f) * a * rate;
            }
            setVertex(GXPoint(i, j), v);
        }
    }
}

}  // namespace gx
