/*
 * Curls the mesh like a page around a cone whose apex lies on the line x = 0, below the origin.
 * Each update starts from the original vertices: t sets the apex height ay and the angle theta,
 * and a vertex then moves according to its distance R from the apex.
 */
#include "gx/effects/GXPageTurn3D.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"

#include <algorithm>
#include <cmath>

namespace gx {

GXPageTurn3D* GXPageTurn3D::create(float duration, const GXSize& gridSize)
{
    return gxCreateEffect<GXPageTurn3D>(
        [&](GXPageTurn3D* e) { return e->GXGridAction::initWithDuration(duration, gridSize); });
}

GXObject* GXPageTurn3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXPageTurn3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    return copy.get();
}

void GXPageTurn3D::update(float t)
{
    if (!targetMesh())
        return;
    constexpr float kHalfPi = 1.5707964f;
    constexpr double kPi = 3.141592653589793;
    const float tt = std::max(t - 0.25f, 0.0f);
    const float ay = -100 - 500 * tt * tt;
    // theta falls from a quarter turn at t = 0, where x and y stay as they were, through pi / 4 at
    // t = 0.25 to zero at t = 1.
    const float theta = kHalfPi - kHalfPi * std::sqrt(t);
    const float sinTheta = std::sin(theta);
    const float cosTheta = std::cos(theta);
    for (int i = 0; i <= m_sGridSize.width; ++i) {
        for (int j = 0; j <= m_sGridSize.height; ++j) {
            gxVertex3F p = originalVertex(GXPoint(i, j));
            const float R = std::sqrt(p.x * p.x + (p.y - ay) * (p.y - ay));
            // A zero sine would make the division for beta below fail.
            if (sinTheta == 0.0f) {
                // The closed cone: each vertex at its limit, on the spine.
                p.x = 0;
                p.y = R + ay;
                p.z = 0.5f;
                setVertex(GXPoint(i, j), p);
                continue;
            }
            const float r = R * sinTheta;
            // ay is at most -100, so R is at least 100 for y >= 0 and the division is defined.
            const float alpha = std::asin(p.x / R);
            const float beta = alpha / sinTheta;
            const float cosBeta = std::cos(beta);
            p.x = static_cast<double>(beta) <= kPi ? r * std::sin(beta) : 0.0f;
            p.y = R + ay - r * (1 - cosBeta) * sinTheta;
            p.z = std::max(0.5f, r * (1 - cosBeta) * cosTheta / 7);
            setVertex(GXPoint(i, j), p);
        }
    }
}

}  // namespace gx
