#ifndef GX_ACTIONS_GXSPEED_H
#define GX_ACTIONS_GXSPEED_H

#include "gx/actions/GXAction.h"

namespace gx {

class GXActionInterval;

// Runs an interval action at a rate that may change while it runs: 0 holds
// it still, a negative rate runs its clock backwards.
class GXSpeed : public GXAction {
public:
    GXSpeed();
    ~GXSpeed() override;

    // Null (logged) for a null action.
    static GXSpeed* create(GXActionInterval* action, float speed);

    bool initWithAction(GXActionInterval* action, float speed);

    float getSpeed() const { return m_fSpeed; }
    // Takes effect at the next step.
    void setSpeed(float speed) { m_fSpeed = speed; }

    GXObject* copyWithZone(GXZone* zone) override;
    bool isDone() override;
    void startWithTarget(GXNode* target) override;
    void stop() override;
    void step(float dt) override;
    // The inner action's reverse at the same rate; null without one.
    virtual GXAction* reverse();

private:
    float m_fSpeed;
    GXActionInterval* m_pInnerAction;  // retained
};

}  // namespace gx

#endif
