#ifndef GX_ACTIONS_GXROTATETO_H
#define GX_ACTIONS_GXROTATETO_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// Turns the target to an angle in degrees, the shorter way round from the
// rotation it has at the start.
class GXRotateTo : public GXActionInterval {
public:
    static GXRotateTo* create(float duration, float angle);
    virtual bool initWithDuration(float duration, float angleX, float angleY);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

protected:
    float m_fDstAngleX = 0;
    float m_fStartAngleX = 0;
    float m_fDiffAngleX = 0;
    float m_fDstAngleY = 0;
    float m_fStartAngleY = 0;
    float m_fDiffAngleY = 0;
};

// Turns the target by an angle in degrees, per axis.
class GXRotateBy : public GXActionInterval {
public:
    static GXRotateBy* create(float duration, float angle);
    static GXRotateBy* create(float duration, float angleX, float angleY);
    bool initWithDuration(float duration, float angleX, float angleY);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;

protected:
    float m_fAngleX = 0;
    float m_fStartAngleX = 0;
    float m_fAngleY = 0;
    float m_fStartAngleY = 0;
};

}  // namespace gx

#endif
