#ifndef GX_ACTIONS_GXHIDE_H
#define GX_ACTIONS_GXHIDE_H

#include "gx/actions/GXActionInstant.h"

namespace gx {

// Hides its target.
class GXHide : public GXActionInstant {
public:
    static GXHide* create();

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    // A new GXShow.
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
