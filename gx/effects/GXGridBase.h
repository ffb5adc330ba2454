#ifndef GX_EFFECTS_GXGRIDBASE_H
#define GX_EFFECTS_GXGRIDBASE_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXNode;

// A grid effect of a node: while active, the node's subtree is drawn into
// the grid's texture between beforeDraw and afterDraw. The base draws
// straight to the screen; the grid classes render into their texture.
class GXGridBase : public GXObject {
public:
    GXGridBase() : m_bActive(false) {}

    bool isActive() const { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }

    virtual void beforeDraw() {}
    virtual void afterDraw(GXNode*) {}

protected:
    bool m_bActive;
};

}  // namespace gx

#endif
