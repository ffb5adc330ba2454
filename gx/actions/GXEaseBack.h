#ifndef GX_ACTIONS_GXEASEBACK_H
#define GX_ACTIONS_GXEASEBACK_H

#include "gx/actions/GXActionEase.h"

namespace gx {

// Eases that overshoot: they go back before starting or past the end before ending.

// Dips below 0 first.
class GXEaseBackIn : public GXActionEase {
public:
    static GXEaseBackIn* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// Passes 1 near the end.
class GXEaseBackOut : public GXActionEase {
public:
    static GXEaseBackOut* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// Both, with a larger overshoot.
class GXEaseBackInOut : public GXActionEase {
public:
    static GXEaseBackInOut* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
