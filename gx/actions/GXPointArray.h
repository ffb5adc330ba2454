#ifndef GX_ACTIONS_GXPOINTARRAY_H
#define GX_ACTIONS_GXPOINTARRAY_H

#include <vector>

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

namespace gx {

// The control points of a spline. Indexes past the end are refused (logged)
// by the changing operations; reads are clamped to the last point, and an
// empty array reads (0, 0).
class GXPointArray : public GXObject {
public:
    // Autoreleased and empty; the capacity is only a hint.
    static GXPointArray* create(unsigned int capacity);
    bool initWithCapacity(unsigned int capacity);

    void addControlPoint(GXPoint controlPoint);
    // Before position index, 0 <= index <= count.
    void insertControlPoint(GXPoint& controlPoint, unsigned int index);
    // index < count.
    void replaceControlPoint(GXPoint& controlPoint, unsigned int index);
    // index < count.
    void removeControlPointAtIndex(unsigned int index);
    // The point at min(index, count - 1).
    GXPoint getControlPointAtIndex(unsigned int index) const;
    unsigned int count() const { return static_cast<unsigned int>(m_controlPoints.size()); }

    // A new autoreleased array of the points in reverse order.
    GXPointArray* reverse() const;
    void reverseInline();

    const std::vector<GXPoint>& getControlPoints() const { return m_controlPoints; }
    // Replaces every point by the given ones.
    void setControlPoints(std::vector<GXPoint> controlPoints);

    // A new array of the same points, owned by the caller.
    GXObject* copyWithZone(GXZone* zone) override;

private:
    std::vector<GXPoint> m_controlPoints;
};

// The point at t (0 at p1, 1 at p2) of the cardinal spline segment from p1 to p2.
GXPoint gxCardinalSplineAt(GXPoint& p0, GXPoint& p1, GXPoint& p2, GXPoint& p3, float tension, float t);

}  // namespace gx

#endif
