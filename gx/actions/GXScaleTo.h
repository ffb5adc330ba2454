/*
 * Pairs an absolute scaling action with a relative one built on it. GXScaleBy inherits the fields,
 * initWithDuration and update, and replaces the start, the copy and the reverse.
 */
#ifndef GX_ACTIONS_GXSCALETO_H
#define GX_ACTIONS_GXSCALETO_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Scales the target to factors per axis.
class GXScaleTo : public GXActionInterval {
public:
    static GXScaleTo* create(float duration, float scale);
    static GXScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

protected:
    float m_fScaleX = 0;  // not used
    float m_fScaleY = 0;
    float m_fStartScaleX = 0;
    float m_fStartScaleY = 0;
    // In a GXScaleBy these hold the factors, not the final scale.
    float m_fEndScaleX = 0;
    float m_fEndScaleY = 0;
    // Set at each start from the scale the target has then; update only reads them.
    float m_fDeltaX = 0;
    float m_fDeltaY = 0;
};

// Multiplies the target's scale by factors per axis.
class GXScaleBy : public GXScaleTo {
public:
    static GXScaleBy* create(float duration, float scale);
    static GXScaleBy* create(float duration, float scaleX, float scaleY);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
