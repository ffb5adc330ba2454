#ifndef GX_ACTIONS_GXACTION_H
#define GX_ACTIONS_GXACTION_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXNode;

constexpr int kGXActionTagInvalid = -1;

// Changes a node over time: started on a target, stepped once per frame,
// asked whether it is done, stopped. The bare action is done at once.
class GXAction : public GXObject {
public:
    GXAction();

    static GXAction* create();

    // A copy carries the tag, never the targets: it has not started.
    GXObject* copyWithZone(GXZone* zone) override;
    // t is the progress of a finite action, 0 at the start and 1 at the end.
    void update(float t) override;

    virtual bool isDone();
    virtual void startWithTarget(GXNode* target);
    // Forgets the target; the original target stays.
    virtual void stop();
    // dt: the frame's time in seconds.
    virtual void step(float dt);

    GXNode* getTarget() const { return m_pTarget; }
    void setTarget(GXNode* target) { m_pTarget = target; }
    GXNode* getOriginalTarget() const { return m_pOriginalTarget; }
    void setOriginalTarget(GXNode* originalTarget) { m_pOriginalTarget = originalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    GXNode* m_pOriginalTarget;  // not retained; kept after stop
    GXNode* m_pTarget;          // not retained; null when stopped
    int m_nTag;
};

// An action with a duration in seconds. Never created by itself.
class GXFiniteTimeAction : public GXAction {
public:
    GXFiniteTimeAction();

    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

    // A new autoreleased action doing the opposite change over the same
    // duration; null for a class without one.
    virtual GXFiniteTimeAction* reverse();

protected:
    float m_fDuration;
};

}  // namespace gx

#endif
