#ifndef GX_ACTIONS_GXSTACKEDPOSITION_H
#define GX_ACTIONS_GXSTACKEDPOSITION_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {

class GXNode;

// Places target at start + offset, after adding to start whatever moved the
// node since this action last placed it at previous (another action, the
// game), so that moves on one node add up.
void gxStackPosition(GXNode* target, GXPoint& start, GXPoint& previous, const GXPoint& offset);

}  // namespace gx

#endif
