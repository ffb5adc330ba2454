#ifndef GX_ACTIONS_GXACTIONINSTANT_H
#define GX_ACTIONS_GXACTIONINSTANT_H

#include "gx/actions/GXAction.h"

namespace gx {

// An action that does all its work in one update: duration 0, done as soon
// as it has been stepped once.
class GXActionInstant : public GXFiniteTimeAction {
public:
    GXActionInstant();

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;
    bool isDone() override;
    // Updates with 1 whatever dt is.
    void step(float dt) override;
    // An autoreleased copy: most instant actions are their own reverse.
    GXFiniteTimeAction* reverse() override;
};

}  // namespace gx

#endif
