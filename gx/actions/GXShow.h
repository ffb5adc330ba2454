#ifndef GX_ACTIONS_GXSHOW_H
#define GX_ACTIONS_GXSHOW_H

#include "gx/actions/GXActionInstant.h"

namespace gx {

// Shows its target.
class GXShow : public GXActionInstant {
public:
    static GXShow* create();

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    // A new GXHide.
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
