#ifndef GX_ACTIONS_GXEASEBOUNCE_H
#define GX_ACTIONS_GXEASEBOUNCE_H

#include "gx/actions/GXActionEase.h"

namespace gx {

// Eases that bounce like a dropped ball. This base passes the progress
// unchanged and is its own reverse.
class GXEaseBounce : public GXActionEase {
public:
    static GXEaseBounce* create(GXActionInterval* action);

    GXObject* copyWithZone(GXZone* zone) override;
    GXFiniteTimeAction* reverse() override;

    // The bounce curve from 0 to 1: four arcs, each lower than the last.
    static float bounceTime(float time);
};

// Bounces on 0 before leaving it.
class GXEaseBounceIn : public GXEaseBounce {
public:
    static GXEaseBounceIn* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// Bounces on 1 at the end.
class GXEaseBounceOut : public GXEaseBounce {
public:
    static GXEaseBounceOut* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// Both, each in half the time.
class GXEaseBounceInOut : public GXEaseBounce {
public:
    static GXEaseBounceInOut* create(GXActionInterval* action);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
