#ifndef GX_ACTIONS_GXBEZIERBY_H
#define GX_ACTIONS_GXBEZIERBY_H

#include "gx/actions/GXActionInterval.h"
#include "gx/cocoa/GXGeometry.h"

namespace gx {

// A cubic Bézier curve: it starts at the node's position and ends at
// endPosition, shaped by the two control points.
typedef struct _gxBezierConfig {
    GXPoint endPosition;
    GXPoint controlPoint_1;
    GXPoint controlPoint_2;
} gxBezierConfig;

// Moves the target along a curve whose points are relative to its start.
// Adds up with other moves of the node, as GXMoveBy does.
class GXBezierBy : public GXActionInterval {
public:
    static GXBezierBy* create(float duration, const gxBezierConfig& config);
    bool initWithDuration(float duration, const gxBezierConfig& config);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    // The same curve walked back from its end.
    GXFiniteTimeAction* reverse() override;

protected:
    gxBezierConfig m_sConfig = {};
    GXPoint m_startPosition;
    GXPoint m_previousPosition;
};

// Moves the target along a curve of absolute points.
class GXBezierTo : public GXBezierBy {
public:
    static GXBezierTo* create(float duration, const gxBezierConfig& config);
    bool initWithDuration(float duration, const gxBezierConfig& config);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;

protected:
    gxBezierConfig m_sToConfig = {};
};

}  // namespace gx

#endif
