#ifndef GX_EFFECTS_GXACCELDECCELAMPLITUDE_H
#define GX_EFFECTS_GXACCELDECCELAMPLITUDE_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Runs an effect with an amplitude over its own duration while changing the
// effect's strength over time; rate is the exponent of that change. Each
// step passes the time on to the effect.
class GXAmplitudeAction : public GXActionInterval {
public:
    ~GXAmplitudeAction() override;

    // False for a null or untimed action.
    bool initWithAction(GXAction* action, float duration);

    float getRate() const { return m_fRate; }
    void setRate(float rate) { m_fRate = rate; }

    void startWithTarget(GXNode* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // The copy's own fields: a copy of the effect, the rate and the times.
    void copyInto(GXAmplitudeAction* copy);
    // The strength at time t, before the rate is applied.
    virtual float strength(float t) const = 0;

    float m_fRate = 1.0f;
    GXActionInterval* m_pOther = nullptr;  // retained
};

// Grows from nothing to the full strength.
class GXAccelAmplitude : public GXAmplitudeAction {
public:
    // Null for a null action.
    static GXAccelAmplitude* create(GXAction* action, float duration);
    GXObject* copyWithZone(GXZone* zone) override;
    // Around the effect's reverse, with rate 1.
    GXFiniteTimeAction* reverse() override;

protected:
    float strength(float t) const override { return t; }
};

// Fades from the full strength to nothing.
class GXDeccelAmplitude : public GXAmplitudeAction {
public:
    static GXDeccelAmplitude* create(GXAction* action, float duration);
    GXObject* copyWithZone(GXZone* zone) override;
    GXFiniteTimeAction* reverse() override;

protected:
    float strength(float t) const override { return 1 - t; }
};

// Grows to the full strength at half time, then fades back to nothing.
class GXAccelDeccelAmplitude : public GXAmplitudeAction {
public:
    static GXAccelDeccelAmplitude* create(GXAction* action, float duration);
    GXObject* copyWithZone(GXZone* zone) override;
    GXFiniteTimeAction* reverse() override;

protected:
    float strength(float t) const override;
};

}  // namespace gx

#endif
