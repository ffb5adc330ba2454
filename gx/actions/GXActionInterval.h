#ifndef GX_ACTIONS_GXACTIONINTERVAL_H
#define GX_ACTIONS_GXACTIONINTERVAL_H

#include "gx/actions/GXAction.h"

namespace gx {

// Base of every action that takes time: step turns the frame times into a
// progress between 0 and 1 and hands it to update. Subclasses usually
// implement only startWithTarget and update.
class GXActionInterval : public GXFiniteTimeAction {
public:
    GXActionInterval();

    // A plain interval action whose update does nothing, autoreleased.
    static GXActionInterval* create(float d);

    // d of 0 becomes FLT_EPSILON so the progress never divides by zero.
    bool initWithDuration(float d);

    float getElapsed() const { return m_elapsed; }

    // Copies the duration; the copy has not started.
    GXObject* copyWithZone(GXZone* zone) override;
    bool isDone() override;
    void startWithTarget(GXNode* target) override;
    // The first step after a start counts no time and updates with 0.
    void step(float dt) override;
    // Null: the plain interval action has no reverse.
    GXFiniteTimeAction* reverse() override;

    // Only the actions that deform with an amplitude use these.
    virtual void setAmplitudeRate(float amp);
    virtual float getAmplitudeRate();

protected:
    float m_elapsed;
    bool m_bFirstTick;
};

}  // namespace gx

#endif
