#ifndef GX_ACTIONS_GXCARDINALSPLINETO_H
#define GX_ACTIONS_GXCARDINALSPLINETO_H

#include "gx/actions/GXActionInterval.h"
#include "gx/cocoa/GXGeometry.h"

namespace gx {

class GXPointArray;

// Moves the target along a cardinal spline through absolute control points,
// one segment per equal share of the time. The first segment takes the last
// point as the point before it. Movements others make to the node while it
// runs are added to the path. A spline of one point places the node on it;
// one of none does nothing. Copies share the points array.
class GXCardinalSplineTo : public GXActionInterval {
public:
    GXCardinalSplineTo() = default;
    ~GXCardinalSplineTo() override;

    static GXCardinalSplineTo* create(float duration, GXPointArray* points, float tension);
    bool initWithDuration(float duration, GXPointArray* points, float tension);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    // The same tension along the points in reverse order.
    GXFiniteTimeAction* reverse() override;

    virtual void updatePosition(GXPoint& newPosition);

    GXPointArray* getPoints() { return m_pPoints; }
    void setPoints(GXPointArray* points);
    float getTension() const { return m_fTension; }

protected:
    GXPointArray* m_pPoints = nullptr;  // retained
    float m_fDeltaT = 0;
    float m_fTension = 0;
    GXPoint m_previousPosition;
    GXPoint m_accumulatedDiff;
};

// The same along points relative to the target's start position.
class GXCardinalSplineBy : public GXCardinalSplineTo {
public:
    static GXCardinalSplineBy* create(float duration, GXPointArray* points, float tension);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void updatePosition(GXPoint& newPosition) override;
    // The same path walked back from its end.
    GXFiniteTimeAction* reverse() override;

protected:
    GXPoint m_startPosition;
};

// A cardinal spline of tension 0.5 through absolute points.
class GXCatmullRomTo : public GXCardinalSplineTo {
public:
    static GXCatmullRomTo* create(float duration, GXPointArray* points);
    GXObject* copyWithZone(GXZone* zone) override;
};

// A cardinal spline of tension 0.5 through points relative to the start.
class GXCatmullRomBy : public GXCardinalSplineBy {
public:
    static GXCatmullRomBy* create(float duration, GXPointArray* points);
    GXObject* copyWithZone(GXZone* zone) override;
};

}  // namespace gx

#endif
