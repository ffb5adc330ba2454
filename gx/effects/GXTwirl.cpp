/*
 * Twists a mesh around a point: every update turns each original vertex about m_position by an
 * angle that grows with its distance from the middle of the grid and swings back and forth over
 * time.
 */
#include "gx/effects/GXTwirl.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"

#include <cmath>

namespace gx {

GXTwirl* GXTwirl::create(float duration, const GXSize& gridSize, GXPoint position, unsigned int twirls,
                         float amplitude)
{
    return gxCreateEffect<GXTwirl>([&](GXTwirl* e) {
        if (!e->GXGridAction::initWithDuration(duration, gridSize))
            return false;
        e->m_position = position;
        e->m_nTwirls = twirls;
        e->m_fAmplitude = amplitude;
        e->m_fAmplitudeRate = 1;
        return true;
    });
}

GXObject* GXTwirl::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXTwirl> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    copy.get()->m_position = m_position;
    copy.get()->m_nTwirls = m_nTwirls;
    copy.get()->m_fAmplitude = m_fAmplitude;
    // The copy begins at the full rate, whatever rate this action has reached.
    copy.get()->m_fAmplitudeRate = 1;
    return copy.get();
}

void GXTwirl::update(float t)
{
    if (!targetMesh())
        return;
    const GXPoint c = m_position;
    const float amp = 0.1f * m_fAmplitude * m_fAmplitudeRate;
    // cos(pi/2 + x) equals -sin(x), so the turn is about 0 at t = 0 and, with a whole number of
    // twirls, again at t = 1: the picture starts and ends untwisted.
    const float turn = std::cos(kGXEffectPi / 2 + t * kGXEffectPi * m_nTwirls * 2);
    for (int i = 0; i <= m_sGridSize.width; ++i) {
        for (int j = 0; j <= m_sGridSize.height; ++j) {
            gxVertex3F v = originalVertex(GXPoint(i, j));
            // Measured in cells from the middle of the grid, not from m_position: in a 10 by 10
            // grid vertex (0, 0) has r = 7.07 and vertex (5, 5) has 0.
            const float r = std::hypot(i - m_sGridSize.width / 2, j - m_sGridSize.height / 2);
            const float a = r * turn * amp;
            const float dx = v.x - c.x;
            const float dy = v.y - c.y;
            // A plain rotation, which keeps the distance to c. It works from the saved dx and dy
            // because v.x is overwritten before v.y is computed.
            v.x = c.x + std::cos(a) * dx + std::sin(a) * dy;
            v.y = c.y + std::cos(a) * dy - std::sin(a) * dx;
            setVertex(GXPoint(i, j), v);
        }
    }
}

}  // namespace gx
