#ifndef GX_ACTIONS_GXREVERSETIME_H
#define GX_ACTIONS_GXREVERSETIME_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Runs an action backwards: its progress goes from 1 to 0.
class GXReverseTime : public GXActionInterval {
public:
    GXReverseTime();
    ~GXReverseTime() override;

    // Null (logged) for a null action.
    static GXReverseTime* create(GXFiniteTimeAction* action);

    bool initWithAction(GXFiniteTimeAction* action);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void stop() override;
    void update(float t) override;
    // A copy of the action run forwards.
    GXFiniteTimeAction* reverse() override;

private:
    GXFiniteTimeAction* m_pOther;  // retained
};

}  // namespace gx

#endif
