#ifndef GX_EFFECTS_GXFLIPX3D_H
#define GX_EFFECTS_GXFLIPX3D_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// Turns the picture over about its vertical axis, on a grid of one cell.
class GXFlipX3D : public GXGrid3DAction {
public:
    static GXFlipX3D* create(float duration);

    virtual bool initWithDuration(float duration);
    // False for any grid other than 1 × 1.
    virtual bool initWithSize(const GXSize& gridSize, float duration);
    using GXGrid3DAction::initWithDuration;

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
};

// Turns the picture over about its horizontal axis.
class GXFlipY3D : public GXFlipX3D {
public:
    static GXFlipY3D* create(float duration);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
};

}  // namespace gx

#endif
