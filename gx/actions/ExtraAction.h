#ifndef GX_ACTIONS_EXTRAACTION_H
#define GX_ACTIONS_EXTRAACTION_H

#include "gx/actions/GXAction.h"

namespace gx {

// The filler that pairs a single action in a sequence or spawn: no duration,
// does nothing, done at once.
class ExtraAction : public GXFiniteTimeAction {
public:
    static ExtraAction* create();

    // A new ExtraAction; not even the tag is copied.
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    void step(float dt) override;
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
