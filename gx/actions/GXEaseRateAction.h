#ifndef GX_ACTIONS_GXEASERATEACTION_H
#define GX_ACTIONS_GXEASERATEACTION_H

#include "gx/actions/GXActionEase.h"

namespace gx {

// An ease with an exponent; this base passes the progress unchanged.
class GXEaseRateAction : public GXActionEase {
public:
    static GXEaseRateAction* create(GXActionInterval* action, float rate);

    GXObject* copyWithZone(GXZone* zone) override;
    // The reciprocal rate around the reversed inner action.
    GXFiniteTimeAction* reverse() override;

    float getRate() const { return m_fRate; }
    void setRate(float rate) { m_fRate = rate; }

protected:
    float m_fRate = 0;
};

// t to the power rate.
class GXEaseIn : public GXEaseRateAction {
public:
    static GXEaseIn* create(GXActionInterval* action, float rate);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// t to the power 1 / rate.
class GXEaseOut : public GXEaseRateAction {
public:
    static GXEaseOut* create(GXActionInterval* action, float rate);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// The power curve on each half, meeting at (0.5, 0.5); its own reverse.
class GXEaseInOut : public GXEaseRateAction {
public:
    static GXEaseInOut* create(GXActionInterval* action, float rate);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
