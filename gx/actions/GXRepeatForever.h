#ifndef GX_ACTIONS_GXREPEATFOREVER_H
#define GX_ACTIONS_GXREPEATFOREVER_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Restarts an action whenever it is done, carrying the time that overran its
// end into the next run. Never done; it ends only when removed. It works
// through step only, so inside a sequence or spawn it does nothing.
class GXRepeatForever : public GXActionInterval {
public:
    GXRepeatForever();
    ~GXRepeatForever() override;

    // Null (logged) for a null action.
    static GXRepeatForever* create(GXActionInterval* action);

    bool initWithAction(GXActionInterval* action);

    GXObject* copyWithZone(GXZone* zone) override;
    bool isDone() override;
    void startWithTarget(GXNode* target) override;
    void step(float dt) override;
    // A repeat-forever of the inner action's reverse; null without one.
    GXFiniteTimeAction* reverse() override;

private:
    GXActionInterval* m_pInnerAction;  // retained
};

}  // namespace gx

#endif
