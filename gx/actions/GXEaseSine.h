#ifndef GX_ACTIONS_GXEASESINE_H
#define GX_ACTIONS_GXEASESINE_H

#include "gx/actions/GXActionEase.h"

namespace gx {

// Eases along a quarter or half period of a cosine.

// 1 - cos(t π/2).
class GXEaseSineIn : public GXActionEase {
public:
    static GXEaseSineIn* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// sin(t π/2).
class GXEaseSineOut : public GXActionEase {
public:
    static GXEaseSineOut* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// (1 - cos(π t)) / 2.
class GXEaseSineInOut : public GXActionEase {
public:
    static GXEaseSineInOut* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
