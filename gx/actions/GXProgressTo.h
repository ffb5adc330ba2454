#ifndef GX_ACTIONS_GXPROGRESSTO_H
#define GX_ACTIONS_GXPROGRESSTO_H

#include "gx/actions/GXActionInterval.h"
#include "gx/actions/GXTargetAs.h"

namespace gx {

class GXProgressTimer;

// The progress actions drive the percentage of a GXProgressTimer; other
// targets are left alone.

// From the timer's percentage at the start (a full timer counts as empty)
// to a given one.
class GXProgressTo : public GXActionInterval {
public:
    static GXProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

protected:
    float m_fTo = 0;
    float m_fFrom = 0;

private:
    GXTargetAs<GXProgressTimer> m_timer;
};

// From one given percentage to another.
class GXProgressFromTo : public GXActionInterval {
public:
    static GXProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;

protected:
    float m_fTo = 0;
    float m_fFrom = 0;

private:
    GXTargetAs<GXProgressTimer> m_timer;
};

}  // namespace gx

#endif
