#ifndef GX_ACTIONS_GXTINTTO_H
#define GX_ACTIONS_GXTINTTO_H

#include "gx/actions/GXActionInterval.h"
#include "gx/actions/GXTargetAs.h"
#include "gx/gxTypes.h"

namespace gx {

class GXRGBAProtocol;

// From the target's colour at the start to a given one; only targets with a
// colour change.
class GXTintTo : public GXActionInterval {
public:
    static GXTintTo* create(float duration, unsigned char red, unsigned char green, unsigned char blue);
    bool initWithDuration(float duration, unsigned char red, unsigned char green, unsigned char blue);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;

protected:
    gxColor3B m_to = {};
    gxColor3B m_from = {};

private:
    GXTargetAs<GXRGBAProtocol> m_rgba;
};

// Adds signed amounts to the target's colour channels. A channel leaving
// 0..255 wraps modulo 256, so the reverse undoes the tint exactly.
class GXTintBy : public GXActionInterval {
public:
    static GXTintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
    bool initWithDuration(float duration, short deltaRed, short deltaGreen, short deltaBlue);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;

protected:
    short m_deltaR = 0;
    short m_deltaG = 0;
    short m_deltaB = 0;
    short m_fromR = 0;
    short m_fromG = 0;
    short m_fromB = 0;

private:
    GXTargetAs<GXRGBAProtocol> m_rgba;
};

}  // namespace gx

#endif
