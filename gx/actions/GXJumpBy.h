#ifndef GX_ACTIONS_GXJUMPBY_H
#define GX_ACTIONS_GXJUMPBY_H

#include "gx/actions/GXActionInterval.h"
#include "gx/cocoa/GXGeometry.h"

namespace gx {

// Moves the target by a delta in a number of parabolic hops of a height.
// Adds up with other moves of the node, as GXMoveBy does.
class GXJumpBy : public GXActionInterval {
public:
    static GXJumpBy* create(float duration, const GXPoint& delta, float height, unsigned int jumps);
    bool initWithDuration(float duration, const GXPoint& delta, float height, unsigned int jumps);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;

protected:
    GXPoint m_startPosition;
    GXPoint m_delta;
    float m_height = 0;
    unsigned int m_nJumps = 0;
    GXPoint m_previousPos;
};

// Jumps to a position: each start aims from where the node is to the end
// position, which the action keeps, so a repeat or a copy lands on it too.
class GXJumpTo : public GXJumpBy {
public:
    static GXJumpTo* create(float duration, const GXPoint& position, float height, int jumps);
    bool initWithDuration(float duration, const GXPoint& position, float height, unsigned int jumps);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;

protected:
    GXPoint m_endPosition;
};

}  // namespace gx

#endif
