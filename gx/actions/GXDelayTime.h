#ifndef GX_ACTIONS_GXDELAYTIME_H
#define GX_ACTIONS_GXDELAYTIME_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Waits: takes its duration and changes nothing.
class GXDelayTime : public GXActionInterval {
public:
    static GXDelayTime* create(float d);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    // A new delay of the same duration.
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
