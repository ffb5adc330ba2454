/*
 * Three grid actions that displace a mesh with sine waves: one in depth, two in the picture's
 * plane. Their update methods share one shape: return if there is no target mesh, scale the
 * amplitude by the amplitude rate, then read vertices with originalVertex, shift them and store
 * them with setVertex. The phase comes from t alone and no wave state is kept between calls, so an
 * update doesn't depend on the one before. Copies take over the wave settings but start at
 * amplitude rate 1.
 */
#include "gx/effects/GXWaves3D.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"

#include <cmath>

namespace gx {

GXWaves3D* GXWaves3D::create(float duration, const GXSize& gridSize, unsigned int waves, float amplitude)
{
    return gxCreateEffect<GXWaves3D>([&](GXWaves3D* e) {
        if (!e->GXGridAction::initWithDuration(duration, gridSize))
            return false;
        e->m_nWaves = waves;
        e->m_fAmplitude = amplitude;
        e->m_fAmplitudeRate = 1;
        return true;
    });
}

GXObject* GXWaves3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXWaves3D> copy(zone);
    // Passing copy.zone() on lets the base class do its part of the copy before the wave fields
    // are filled in here.
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->m_nWaves = m_nWaves;
    copy.get()->m_fAmplitude = m_fAmplitude;
    copy.get()->m_fAmplitudeRate = 1;
    return copy.get();
}

void GXWaves3D::update(float t)
{
    if (!targetMesh())
        return;
    const float a = m_fAmplitude * m_fAmplitudeRate;
    // Both loops include the upper bound because a grid of w × h cells has (w + 1) × (h + 1)
    // vertices; a 4 × 3 grid has 20.
    for (int i = 0; i <= m_sGridSize.width; ++i) {
        for (int j = 0; j <= m_sGridSize.height; ++j) {
            gxVertex3F v = originalVertex(GXPoint(i, j));
            // Time adds 2 × kGXEffectPi per wave as t goes from 0 to 1, while x + y adds 0.01
            // radian per unit. Vertices with equal x + y therefore rise together, and the crests
            // run diagonally.
            v.z += std::sin(t * kGXEffectPi * m_nWaves * 2 + (v.x + v.y) * 0.01f) * a;
            setVertex(GXPoint(i, j), v);
        }
    }
}

GXLiquid* GXLiquid::create(float duration, const GXSize& gridSize, unsigned int waves, float amplitude)
{
    return gxCreateEffect<GXLiquid>([&](GXLiquid* e) {
        if (!e->GXGridAction::initWithDuration(duration, gridSize))
            return false;
        e->m_nWaves = waves;
        e->m_fAmplitude = amplitude;
        e->m_fAmplitudeRate = 1;
        return true;
    });
}

GXObject* GXLiquid::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXLiquid> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->m_nWaves = m_nWaves;
    copy.get()->m_fAmplitude = m_fAmplitude;
    copy.get()->m_fAmplitudeRate = 1;
    return copy.get();
}

void GXLiquid::update(float t)
{
    if (!targetMesh())
        return;
    const float a = m_fAmplitude * m_fAmplitudeRate;
    const float phase = t * kGXEffectPi * m_nWaves * 2;
    // Starting at 1 and stopping before the bound leaves out the border vertices. A grid only one
    // cell wide or high has no inner vertex, so nothing moves.
    for (int i = 1; i < m_sGridSize.width; ++i) {
        for (int j = 1; j < m_sGridSize.height; ++j) {
            gxVertex3F v = originalVertex(GXPoint(i, j));
            // Each axis is shifted by a wave over its own coordinate, so these two lines don't
            // affect each other.
            v.x += std::sin(phase + v.x * 0.01f) * a;
            v.y += std::sin(phase + v.y * 0.01f) * a;
            setVertex(GXPoint(i, j), v);
        }
    }
}

// Both flags are bool, so a call that swaps them still compiles. With both false, update stores
// the vertices as it read them.
GXWaves* GXWaves::create(float duration, const GXSize& gridSize, unsigned int waves, float amplitude,
                         bool horizontal, bool vertical)
{
    return gxCreateEffect<GXWaves>([&](GXWaves* e) {
        if (!e->GXGridAction::initWithDuration(duration, gridSize))
            return false;
        e->m_nWaves = waves;
        e->m_fAmplitude = amplitude;
        e->m_fAmplitudeRate = 1;
        e->m_bHorizontal = horizontal;
        e->m_bVertical = vertical;
        return true;
    });
}

GXObject* GXWaves::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXWaves> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->m_nWaves = m_nWaves;
    copy.get()->m_fAmplitude = m_fAmplitude;
    copy.get()->m_fAmplitudeRate = 1;
    copy.get()->m_bHorizontal = m_bHorizontal;
    copy.get()->m_bVertical = m_bVertical;
    return copy.get();
}

void GXWaves::update(float t)
{
    if (!targetMesh())
        return;
    const float a = m_fAmplitude * m_fAmplitudeRate;
    const float phase = t * kGXEffectPi * m_nWaves * 2;
    // The border moves here too, unlike in GXLiquid.
    for (int i = 0; i <= m_sGridSize.width; ++i) {
        for (int j = 0; j <= m_sGridSize.height; ++j) {
            gxVertex3F v = originalVertex(GXPoint(i, j));
            if (m_bVertical)
                v.x += std::sin(phase + v.y * 0.01f) * a;
            // The horizontal wave follows the x the vertical one moved.
            if (m_bHorizontal)
                v.y += std::sin(phase + v.x * 0.01f) * a;
            setVertex(GXPoint(i, j), v);
        }
    }
}

}  // namespace gx
