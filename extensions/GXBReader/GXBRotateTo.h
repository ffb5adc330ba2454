#ifndef EXTENSIONS_GXBREADER_GXBROTATETO_H
#define EXTENSIONS_GXBREADER_GXBROTATETO_H

#include "gx/actions/GXActionInterval.h"

namespace gx {
namespace extension {

// Turns the target from its rotation at the start to an angle, the long way
// round when that is the way the numbers go: no wrapping to the shorter turn.
class GXBRotateTo : public GXActionInterval {
public:
    // Autoreleased.
    static GXBRotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

protected:
    virtual float getAngle(GXNode* target);
    virtual void setAngle(GXNode* target, float angle);

    float m_fStartAngle = 0;
    float m_fDstAngle = 0;
    float m_fDiffAngle = 0;
};

// The same on the X rotation.
class GXBRotateXTo : public GXBRotateTo {
public:
    static GXBRotateXTo* create(float duration, float angle);
    GXObject* copyWithZone(GXZone* zone) override;

protected:
    float getAngle(GXNode* target) override;
    void setAngle(GXNode* target, float angle) override;
};

// The same on the Y rotation.
class GXBRotateYTo : public GXBRotateTo {
public:
    static GXBRotateYTo* create(float duration, float angle);
    GXObject* copyWithZone(GXZone* zone) override;

protected:
    float getAngle(GXNode* target) override;
    void setAngle(GXNode* target, float angle) override;
};

}  // namespace extension
}  // namespace gx

#endif
