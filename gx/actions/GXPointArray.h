#ifndef GX_ACTIONS_GXPOINTARRAY_H
#define GX_ACTIONS_GXPOINTARRAY_H

#include <vector>

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

namespace gx {

// The control points of a spline.
class GXPointArray : public GXObject {
public:
    // Autoreleased and empty; the capacity is only a hint.
    static GXPointArray* create(unsigned int capacity);
    bool initWithCapacity(unsigned int capacity);

    void addControlPoint(GXPoint controlPoint);
    // The point at min(index, count - 1); the array must hold at least one point.
    GXPoint getControlPointAtIndex(unsigned int index) const;
    unsigned int count() const { return static_cast<unsigned int>(m_controlPoints.size()); }

private:
    std::vector<GXPoint> m_controlPoints;
};

// The point at t (0 at p1, 1 at p2) of the cardinal spline segment from p1 to p2.
GXPoint gxCardinalSplineAt(GXPoint& p0, GXPoint& p1, GXPoint& p2, GXPoint& p3, float tension, float t);

}  // namespace gx

#endif
