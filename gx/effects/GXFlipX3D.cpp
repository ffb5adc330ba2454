/*
 * Turns the target over like a card by moving the four corners of a 1 x 1 grid mesh. One pair of
 * corners crosses to the other side while the opposite pair comes back, and a sine moves the pairs
 * apart in depth on the way. GXFlipX3D does this along x; GXFlipY3D inherits its initialisation
 * and copying and does the same along y. New positions are worked out from the original vertices,
 * so steps do not add up.
 */
#include "gx/effects/GXFlipX3D.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/effects/GXEffectCreate.h"

#include <cmath>
#include <initializer_list>

namespace gx {

GXFlipX3D* GXFlipX3D::create(float duration)
{
    return gxCreateEffect<GXFlipX3D>([&](GXFlipX3D* e) { return e->initWithDuration(duration); });
}

bool GXFlipX3D::initWithDuration(float duration)
{
    return GXGridAction::initWithDuration(duration, GXSize(1, 1));
}

bool GXFlipX3D::initWithSize(const GXSize& gridSize, float duration)
{
    // update moves only the vertices with indices 0 and 1, so a finer grid would have vertices it
    // never touches.
    if (gridSize.width != 1 || gridSize.height != 1)
        return false;
    return GXGridAction::initWithDuration(duration, gridSize);
}

GXObject* GXFlipX3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFlipX3D> copy(zone);
    GXGridAction::copyWithZone(copy.zone());
    // Sets the copy up through the size check, with this action's own grid size and duration.
    copy.get()->initWithSize(m_sGridSize, m_fDuration);
    return copy.get();
}

void GXFlipX3D::update(float t)
{
    if (!targetMesh())
        return;
    const float angle = kGXEffectPi * t;
    const float mz = std::sin(angle);
    // The half angle takes the cosine from 1 to 0 over the run, so the corners travel one way,
    // while the sine above rises and falls again.
    const float my = std::cos(angle / 2);
    const gxVertex3F p = originalVertex(GXPoint(1, 1));
    const gxVertex3F q = originalVertex(GXPoint(0, 0));
    GXPoint a(0, 0), b(0, 1), c(1, 0), d(1, 1);
    float x = p.x;
    // Vertex (1, 1) is normally on the right. This choice makes a and b the left pair, c and d the
    // right pair, and x the right edge in either layout.
    if (p.x <= q.x) {
        // A mirrored grid: the corners change sides.
        a = GXPoint(1, 0);
        b = GXPoint(1, 1);
        c = GXPoint(0, 0);
        d = GXPoint(0, 1);
        x = q.x;
    }
    // For x = 400: at t = 0 diffX is 0; at t = 0.5 it is about 400 - 283 = 117, with diffZ 100; at
    // t = 1 it is about 400, so the two sides have changed places.
    const float diffX = x - x * my;
    const float diffZ = std::fabs(std::floor(x * mz / 4));
    for (const GXPoint& corner : {a, b}) {
        gxVertex3F v = originalVertex(corner);
        // Assigned, not added, so the left edge is taken to lie at x = 0. The right pair below
        // subtracts from its original x instead.
        v.x = diffX;
        v.z += diffZ;
        setVertex(corner, v);
    }
    for (const GXPoint& corner : {c, d}) {
        gxVertex3F v = originalVertex(corner);
        v.x -= diffX;
        v.z -= diffZ;
        setVertex(corner, v);
    }
}

// initWithDuration is the inherited one, which fixes the grid at 1 x 1.
GXFlipY3D* GXFlipY3D::create(float duration)
{
    return gxCreateEffect<GXFlipY3D>([&](GXFlipY3D* e) { return e->initWithDuration(duration); });
}

GXObject* GXFlipY3D::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFlipY3D> copy(zone);
    // Going through GXFlipX3D's copy also runs its initWithSize on the new object.
    GXFlipX3D::copyWithZone(copy.zone());
    return copy.get();
}

void GXFlipY3D::update(float t)
{
    if (!targetMesh())
        return;
    const float angle = kGXEffectPi * t;
    const float mz = std::sin(angle);
    const float my = std::cos(angle / 2);
    const gxVertex3F p = originalVertex(GXPoint(1, 1));
    const gxVertex3F q = originalVertex(GXPoint(0, 0));
    GXPoint a(0, 0), b(0, 1), c(1, 0), d(1, 1);
    float y = p.y;
    // After this a and c are the lower pair, b and d the upper pair, and y is the upper edge, also
    // when the grid is upside down.
    if (p.y <= q.y) {
        a = GXPoint(0, 1);
        b = GXPoint(0, 0);
        c = GXPoint(1, 1);
        d = GXPoint(1, 0);
        y = q.y;
    }
    const float diffY = y - y * my;
    const float diffZ = std::fabs(std::floor(y * mz / 4));
    // The pairs differ from the x flip: a and c share the lower edge. Their y is assigned, which
    // takes that edge to lie at y = 0.
    for (const GXPoint& corner : {a, c}) {
        gxVertex3F v = originalVertex(corner);
        v.y = diffY;
        v.z += diffZ;
        setVertex(corner, v);
    }
    for (const GXPoint& corner : {b, d}) {
        gxVertex3F v = originalVertex(corner);
        v.y -= diffY;
        v.z -= diffZ;
        setVertex(corner, v);
    }
}

}  // namespace gx
