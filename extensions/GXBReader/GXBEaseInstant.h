#ifndef EXTENSIONS_GXBREADER_GXBEASEINSTANT_H
#define EXTENSIONS_GXBREADER_GXBEASEINSTANT_H

#include "gx/actions/GXActionEase.h"

namespace gx {
namespace extension {

// Jumps the inner action to its end as soon as it starts.
class GXBEaseInstant : public GXActionEase {
public:
    // Autoreleased; null for a null action.
    static GXBEaseInstant* create(GXActionInterval* action);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
};

}  // namespace extension
}  // namespace gx

#endif
