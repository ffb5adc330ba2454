#ifndef GX_TILEMAP_PARALLAX_NODES_GXPOINTOBJECT_H
#define GX_TILEMAP_PARALLAX_NODES_GXPOINTOBJECT_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

namespace gx {

class GXNode;

// How a parallax child follows its parallax node: its ratio of the node's
// movement and its offset.
class GXPointObject : public GXObject {
public:
    // Autoreleased.
    static GXPointObject* pointWithGXPoint(const GXPoint& ratio, const GXPoint& offset);
    bool initWithGXPoint(const GXPoint& ratio, const GXPoint& offset);

    virtual const GXPoint& getRatio() { return m_tRatio; }
    virtual void setRatio(const GXPoint& ratio) { m_tRatio = ratio; }
    virtual const GXPoint& getOffset() { return m_tOffset; }
    virtual void setOffset(const GXPoint& offset) { m_tOffset = offset; }
    virtual GXNode* getChild() { return m_pChild; }
    virtual void setChild(GXNode* child) { m_pChild = child; }

private:
    GXPoint m_tRatio;
    GXPoint m_tOffset;
    GXNode* m_pChild = nullptr;  // not retained
};

}  // namespace gx

#endif
