/*
 * Declares an instant action that holds one position, given through initWithPosition, and applies
 * it to the target when it is updated.
 */
#ifndef GX_ACTIONS_GXPLACE_H
#define GX_ACTIONS_GXPLACE_H

#include "gx/actions/GXActionInstant.h"
#include "gx/cocoa/GXGeometry.h"

namespace gx {

// Puts its target at a position.
class GXPlace : public GXActionInstant {
public:
    static GXPlace* create(const GXPoint& position);

    bool initWithPosition(const GXPoint& position);

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    GXPoint m_tPosition;
};

}  // namespace gx

#endif
