#ifndef GX_ACTIONS_GXEASEELASTIC_H
#define GX_ACTIONS_GXEASEELASTIC_H

#include "gx/actions/GXActionEase.h"

namespace gx {

// Eases that oscillate with a period, exact at 0 and 1. A period of 0 is
// replaced (and kept) at the first update between the ends: 0.3 for in and
// out, 0.45 for in-out. This base passes the progress unchanged and has no
// reverse.
class GXEaseElastic : public GXActionEase {
public:
    static GXEaseElastic* create(GXActionInterval* action, float period);

    GXObject* copyWithZone(GXZone* zone) override;
    GXFiniteTimeAction* reverse() override;

    float getPeriod() const { return m_fPeriod; }
    void setPeriod(float period) { m_fPeriod = period; }

protected:
    float m_fPeriod = 0;
};

// Oscillates before leaving 0.
class GXEaseElasticIn : public GXEaseElastic {
public:
    static GXEaseElasticIn* create(GXActionInterval* action, float period);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// Oscillates about 1 at the end.
class GXEaseElasticOut : public GXEaseElastic {
public:
    static GXEaseElasticOut* create(GXActionInterval* action, float period);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

// Both.
class GXEaseElasticInOut : public GXEaseElastic {
public:
    static GXEaseElasticInOut* create(GXActionInterval* action, float period);
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
