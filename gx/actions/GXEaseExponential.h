#ifndef GX_ACTIONS_GXEASEEXPONENTIAL_H
#define GX_ACTIONS_GXEASEEXPONENTIAL_H

#include "gx/actions/GXActionEase.h"

namespace gx {

// Exponential eases, powers of 2; each ends exactly on 0 and 1.

// Starts slowly: 2^(10 (t - 1)) - 0.001 between the ends.
class GXEaseExponentialIn : public GXActionEase {
public:
    static GXEaseExponentialIn* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// Ends slowly: 1 - 2^(-10 t).
class GXEaseExponentialOut : public GXActionEase {
public:
    static GXEaseExponentialOut* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// Slow at both ends.
class GXEaseExponentialInOut : public GXActionEase {
public:
    static GXEaseExponentialInOut* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
