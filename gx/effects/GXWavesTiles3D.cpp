/*
 * Two tile effects that move the tiles of a grid in depth by a sine of the time. Each update
 * returns early without target tiles, then takes every tile from originalTile, gives its four
 * corners the same depth shift and stores it with setTile, so tiles stay whole and may part from
 * their neighbours. One takes its phase from the tile's position, the other from the parity of its
 * cell.
 */
#include "gx/effects/GXWavesTiles3D.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"

#include <cmath>

namespace gx {

GXWavesTiles3D* GXWavesTiles3D::create(float duration, const GXSize& gridSize, unsigned int waves, float amplitude)
{
    return gxCreateEffect<GXWavesTiles3D>(
        [&](GXWavesTiles3D* e) { return e->initWithDuration(duration, gridSize, waves, amplitude); });
}

bool GXWavesTiles3D::initWithDuration(float duration, const GXSize& gridSize, unsigned int waves, float amplitude)
{
    if (!GXGridAction::initWithDuration(duration, gridSize))
        return false;
    m_nWaves = waves;
    m_fAmplitude = amplitude;
    m_fAmplitudeRate = 1;
    return true;
}

GXObject* GXWavesTiles3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXWavesTiles3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    // Runs the full init again with this action's values, which also puts the copy's amplitude
    // rate back to 1.
    copy.get()->initWithDuration(m_fDuration, m_sGridSize, m_nWaves, m_fAmplitude);
    return copy.get();
}

void GXWavesTiles3D::update(float t)
{
    if (!targetTiles())
        return;
    const float a = m_fAmplitude * m_fAmplitudeRate;
    // Tiles are counted by cell, so the bounds are exclusive, unlike loops over mesh vertices.
    for (int i = 0; i < m_sGridSize.width; ++i) {
        for (int j = 0; j < m_sGridSize.height; ++j) {
            gxQuad3 coords = originalTile(GXPoint(i, j));
            // The bottom left corner alone sets the phase for the tile; a phase per corner would
            // tilt it.
            const float z = std::sin(t * kGXEffectPi * m_nWaves * 2 + (coords.bl.x + coords.bl.y) * 0.01f) * a;
            coords.bl.z = coords.br.z = coords.tl.z = coords.tr.z = z;
            setTile(GXPoint(i, j), coords);
        }
    }
}

GXJumpTiles3D* GXJumpTiles3D::create(float duration, const GXSize& gridSize, unsigned int jumps, float amplitude)
{
    return gxCreateEffect<GXJumpTiles3D>([&](GXJumpTiles3D* e) {
        if (!e->GXGridAction::initWithDuration(duration, gridSize))
            return false;
        e->m_nJumps = jumps;
        e->m_fAmplitude = amplitude;
        e->m_fAmplitudeRate = 1;
        return true;
    });
}

GXObject* GXJumpTiles3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXJumpTiles3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->m_nJumps = m_nJumps;
    copy.get()->m_fAmplitude = m_fAmplitude;
    copy.get()->m_fAmplitudeRate = 1;
    return copy.get();
}

void GXJumpTiles3D::update(float t)
{
    if (!targetTiles())
        return;
    const float a = m_fAmplitude * m_fAmplitudeRate;
    const float z1 = std::sin(kGXEffectPi * t * m_nJumps * 2) * a;
    // The + 1 adds half a turn to the angle, so z2 mirrors z1: with one jump at t = 0.25, z1 is
    // about a and z2 about -a.
    const float z2 = std::sin(kGXEffectPi * (t * m_nJumps * 2 + 1)) * a;
    for (int i = 0; i < m_sGridSize.width; ++i) {
        for (int j = 0; j < m_sGridSize.height; ++j) {
            gxQuad3 coords = originalTile(GXPoint(i, j));
            // Cells that share an edge differ by one in i + j, so they get opposite shifts.
            const float z = (i + j) % 2 == 0 ? z1 : z2;
            coords.bl.z += z;
            coords.br.z += z;
            coords.tl.z += z;
            coords.tr.z += z;
            setTile(GXPoint(i, j), coords);
        }
    }
}

}  // namespace gx
