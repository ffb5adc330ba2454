#ifndef GX_ACTIONS_GXTARGETEDACTION_H
#define GX_ACTIONS_GXTARGETEDACTION_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Runs an action on another node than the one it is run on: getTarget is the
// node the manager runs it on, the inner action changes the forced target.
// Without a forced target it changes nothing. It has no reverse.
class GXTargetedAction : public GXActionInterval {
public:
    GXTargetedAction();
    ~GXTargetedAction() override;

    // The target may be null; null (logged) for a null action.
    static GXTargetedAction* create(GXNode* target, GXFiniteTimeAction* action);

    bool initWithTarget(GXNode* target, GXFiniteTimeAction* action);

    // Copies the action; the forced target is shared.
    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    // Stops the inner action only: the own target stays set.
    void stop() override;
    void update(float t) override;

    virtual GXNode* getForcedTarget();
    // Retains the new node and releases the old one.
    virtual void setForcedTarget(GXNode* forcedTarget);

private:
    GXNode* m_pForcedTarget;         // retained
    GXFiniteTimeAction* m_pAction;   // retained
    bool m_bActionStarted;
};

}  // namespace gx

#endif
