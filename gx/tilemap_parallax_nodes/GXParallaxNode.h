#ifndef GX_TILEMAP_PARALLAX_NODES_GXPARALLAXNODE_H
#define GX_TILEMAP_PARALLAX_NODES_GXPARALLAXNODE_H

#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/gxCArray.h"

namespace gx {

// Moves each child by its own ratio of the node's absolute movement, so that
// layers behind each other scroll at different speeds: a child of ratio
// (1, 1) moves with the node, one of ratio (0, 0) stays fixed on screen.
class GXParallaxNode : public GXNode {
public:
    GXParallaxNode();
    ~GXParallaxNode() override;

    // Autoreleased.
    static GXParallaxNode* create();

    // The only way in: the child placed at offset + ratio × the node's position.
    virtual void addChild(GXNode* child, unsigned int z, const GXPoint& ratio, const GXPoint& offset);
    // Children need a ratio and an offset: this form adds nothing.
    virtual void addChild(GXNode* child, unsigned int z, int tag);
    using GXNode::addChild;
    void removeChild(GXNode* child, bool cleanup) override;
    using GXNode::removeChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Places the children when the absolute position changed, then visits.
    void visit() override;

    virtual gxArray* getParallaxArray() { return m_pParallaxArray; }
    virtual void setParallaxArray(gxArray* parallaxArray) { m_pParallaxArray = parallaxArray; }

private:
    // The node's position plus those of its ancestors (no scale or rotation).
    GXPoint absolutePosition();

    gxArray* m_pParallaxArray;  // owned; retains its point objects
    GXPoint m_tLastPosition;
};

}  // namespace gx

#endif
