#ifndef GX_EFFECTS_GXPAGETURN3D_H
#define GX_EFFECTS_GXPAGETURN3D_H

#include "gx/effects/GXGridAction.h"

namespace gx {

// Curls the picture like a page turned from its bottom-right corner: the
// mesh wraps around a cone whose apex sinks below the picture as it closes.
class GXPageTurn3D : public GXGrid3DAction {
public:
    static GXPageTurn3D* create(float duration, const GXSize& gridSize);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
};

}  // namespace gx

#endif
