/*
 * Places a node for a moving action while keeping moves made by others.
 */
#include "gx/actions/GXStackedPosition.h"

#include "gx/base_nodes/GXNode.h"

namespace gx {

void gxStackPosition(GXNode* target, GXPoint& start, GXPoint& previous, const GXPoint& offset)
{
    const GXPoint& current = target->getPosition();
    // With start 0 and previous 10, a node found at 13 shifts start to 3.
    start = start + (current - previous);
    const GXPoint position = start + offset;
    target->setPosition(position);
    previous = position;
}

}  // namespace gx
