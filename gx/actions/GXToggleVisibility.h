#ifndef GX_ACTIONS_GXTOGGLEVISIBILITY_H
#define GX_ACTIONS_GXTOGGLEVISIBILITY_H

#include "gx/actions/GXActionInstant.h"

namespace gx {

// Shows a hidden target, hides a shown one.
class GXToggleVisibility : public GXActionInstant {
public:
    static GXToggleVisibility* create();

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
};

}  // namespace gx

#endif
