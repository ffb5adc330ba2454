#ifndef GX_ACTIONS_GXFLIPY_H
#define GX_ACTIONS_GXFLIPY_H

#include "gx/actions/GXActionInstant.h"

namespace gx {

// Flips a sprite target vertically; any other target is left alone.
class GXFlipY : public GXActionInstant {
public:
    GXFlipY();

    static GXFlipY* create(bool flipY);

    bool initWithFlipY(bool flipY);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    // A flip with the opposite flag.
    GXFiniteTimeAction* reverse() override;

private:
    bool m_bFlipY;
};

}  // namespace gx

#endif
