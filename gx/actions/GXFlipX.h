#ifndef GX_ACTIONS_GXFLIPX_H
#define GX_ACTIONS_GXFLIPX_H

#include "gx/actions/GXActionInstant.h"

namespace gx {

// Flips a sprite target horizontally; any other target is left alone.
class GXFlipX : public GXActionInstant {
public:
    GXFlipX();

    static GXFlipX* create(bool flipX);

    bool initWithFlipX(bool flipX);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    // A flip with the opposite flag.
    GXFiniteTimeAction* reverse() override;

private:
    bool m_bFlipX;
};

}  // namespace gx

#endif
