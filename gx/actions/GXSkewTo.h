#ifndef GX_ACTIONS_GXSKEWTO_H
#define GX_ACTIONS_GXSKEWTO_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Skews the target to angles in degrees, the shorter way round. The start
// skew x is reduced modulo 180, the start skew y modulo 360.
class GXSkewTo : public GXActionInterval {
public:
    static GXSkewTo* create(float duration, float skewX, float skewY);
    virtual bool initWithDuration(float duration, float skewX, float skewY);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

protected:
    float m_fSkewX = 0;  // the deltas of a GXSkewBy
    float m_fSkewY = 0;
    float m_fStartSkewX = 0;
    float m_fStartSkewY = 0;
    float m_fEndSkewX = 0;
    float m_fEndSkewY = 0;
    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
};

// Skews the target by angles in degrees from the (reduced) start skew.
class GXSkewBy : public GXSkewTo {
public:
    static GXSkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    bool initWithDuration(float duration, float deltaSkewX, float deltaSkewY) override;

    // Of its own class with the same deltas, so a copy stays relative.
    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
