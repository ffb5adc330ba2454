#ifndef GX_ACTIONS_GXBLINK_H
#define GX_ACTIONS_GXBLINK_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Hides and shows the target a number of times (hidden for the first half of
// each slice), then gives it back the visibility it had at the start.
class GXBlink : public GXActionInterval {
public:
    static GXBlink* create(float duration, unsigned int times);
    bool initWithDuration(float duration, unsigned int times);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    void stop() override;
    GXFiniteTimeAction* reverse() override;

protected:
    unsigned int m_nTimes = 0;
    bool m_bOriginalState = false;
};

}  // namespace gx

#endif
