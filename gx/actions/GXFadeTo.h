#ifndef GX_ACTIONS_GXFADETO_H
#define GX_ACTIONS_GXFADETO_H

#include "gx/actions/GXActionInterval.h"
#include "gx/actions/GXTargetAs.h"

namespace gx {

class GXRGBAProtocol;

// Fades and tints change only targets with a colour (GXRGBAProtocol); on
// other nodes they change nothing and still last their duration.

// Opacity 0 to 255.
class GXFadeIn : public GXActionInterval {
public:
    static GXFadeIn* create(float duration);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;

private:
    GXTargetAs<GXRGBAProtocol> m_rgba;
};

// Opacity 255 to 0.
class GXFadeOut : public GXActionInterval {
public:
    static GXFadeOut* create(float duration);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;

private:
    GXTargetAs<GXRGBAProtocol> m_rgba;
};

// From the target's opacity at the start to a given one.
class GXFadeTo : public GXActionInterval {
public:
    static GXFadeTo* create(float duration, unsigned char opacity);
    bool initWithDuration(float duration, unsigned char opacity);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

protected:
    unsigned char m_toOpacity = 0;
    unsigned char m_fromOpacity = 0;

private:
    GXTargetAs<GXRGBAProtocol> m_rgba;
};

}  // namespace gx

#endif
