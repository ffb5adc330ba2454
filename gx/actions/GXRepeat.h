#ifndef GX_ACTIONS_GXREPEAT_H
#define GX_ACTIONS_GXREPEAT_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Runs an action a number of times; the inner action is updated with 1,
// stopped and started again at every repetition boundary. An instant action
// runs one time fewer than asked (never for 0 or 1).
class GXRepeat : public GXActionInterval {
public:
    GXRepeat();
    ~GXRepeat() override;

    // Null (logged) for a null action.
    static GXRepeat* create(GXFiniteTimeAction* action, unsigned int times);

    bool initWithAction(GXFiniteTimeAction* action, unsigned int times);

    // Copies the inner action; the copy repeats as often as this one.
    GXObject* copyWithZone(GXZone* zone) override;
    bool isDone() override;
    void startWithTarget(GXNode* target) override;
    void stop() override;
    void update(float t) override;
    // A repeat of the inner action's reverse as often; null without one.
    GXFiniteTimeAction* reverse() override;

private:
    void setInnerAction(GXFiniteTimeAction* action, unsigned int storedTimes);

    unsigned int m_uTimes;  // repetitions to run
    unsigned int m_uTotal;  // repetitions completed
    float m_fNextDt;        // the progress at which the current repetition ends
    bool m_bActionInstant;
    GXFiniteTimeAction* m_pInnerAction;  // retained
};

}  // namespace gx

#endif
