#ifndef GX_ACTIONS_GXMOVEBY_H
#define GX_ACTIONS_GXMOVEBY_H

#include "gx/actions/GXActionInterval.h"
#include "gx/cocoa/GXGeometry.h"

namespace gx {

// Moves the target by a delta in points. Moves on one node add up: what
// moved the node since the last update is kept.
class GXMoveBy : public GXActionInterval {
public:
    static GXMoveBy* create(float duration, const GXPoint& delta);
    bool initWithDuration(float duration, const GXPoint& delta);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;

protected:
    GXPoint m_positionDelta;
    GXPoint m_startPosition;
    GXPoint m_previousPosition;
};

// Moves the target to a position; the delta is taken at each start.
class GXMoveTo : public GXMoveBy {
public:
    static GXMoveTo* create(float duration, const GXPoint& position);
    bool initWithDuration(float duration, const GXPoint& position);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;

protected:
    GXPoint m_endPosition;
};

}  // namespace gx

#endif
