/*
 * Scrolls children at fractions of this node's own movement by rewriting their positions when the
 * node is visited. Adding a child also stores a point object with its ratio and offset in an array
 * kept beside the normal child list. Drawing walks that array only after the absolute position has
 * changed, so a still scene costs one comparison. Both removal methods update the array and the
 * child list together.
 */
#include "gx/tilemap_parallax_nodes/GXParallaxNode.h"

#include "gx/tilemap_parallax_nodes/GXPointObject.h"

namespace gx {

// The starting last position lets the first visit place the children, unless the node stands at
// exactly (-100, -100).
GXParallaxNode::GXParallaxNode() : m_pParallaxArray(gxArrayNew(5)), m_tLastPosition(-100, -100) {}

GXParallaxNode::~GXParallaxNode()
{
    if (m_pParallaxArray)
        gxArrayFree(m_pParallaxArray);
}

GXParallaxNode* GXParallaxNode::create()
{
    GXParallaxNode* node = new GXParallaxNode();
    node->autorelease();
    return node;
}

void GXParallaxNode::addChild(GXNode*, unsigned int, int) {}

void GXParallaxNode::addChild(GXNode* child, unsigned int z, const GXPoint& ratio, const GXPoint& offset)
{
    GXPointObject* point = GXPointObject::pointWithGXPoint(ratio, offset);
    point->setChild(child);
    gxArrayAppendObjectWithResize(m_pParallaxArray, point);
    child->setPosition(GXPoint(offset.x + ratio.x * m_obPosition.x, offset.y + ratio.y * m_obPosition.y));
    GXNode::addChild(child, static_cast<int>(z), child->getTag());
}

void GXParallaxNode::removeChild(GXNode* child, bool cleanup)
{
    for (unsigned int i = 0; i < m_pParallaxArray->count; ++i) {
        GXPointObject* point = static_cast<GXPointObject*>(m_pParallaxArray->items[i]);
        if (point->getChild() && point->getChild()->isEqual(child)) {
            // The point object does not retain its child, so its entry goes before the child does.
            gxArrayRemoveObjectAtIndex(m_pParallaxArray, i, true);
            break;
        }
    }
    GXNode::removeChild(child, cleanup);
}

void GXParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    gxArrayRemoveAllObjects(m_pParallaxArray);
    GXNode::removeAllChildrenWithCleanup(cleanup);
}

GXPoint GXParallaxNode::absolutePosition()
{
    GXPoint position = m_obPosition;
    // Ancestors count too, so moving a parent also triggers a new placement.
    for (GXNode* node = m_pParent; node; node = node->getParent())
        position = position + node->getPosition();
    return position;
}

void GXParallaxNode::visit()
{
    const GXPoint position = absolutePosition();
    if (!position.equals(m_tLastPosition)) {
        for (unsigned int i = 0; i < m_pParallaxArray->count; ++i) {
            GXPointObject* point = static_cast<GXPointObject*>(m_pParallaxArray->items[i]);
            // The node's own transform adds its position again, so it is subtracted here. With
            // position 100, ratio 0.5 and offset 10, x is -100 + 50 + 10 = -40, which shows at 60.
            const float x = -position.x + position.x * point->getRatio().x + point->getOffset().x;
            const float y = -position.y + position.y * point->getRatio().y + point->getOffset().y;
            point->getChild()->setPosition(GXPoint(x, y));
        }
        m_tLastPosition = position;
    }
    GXNode::visit();
}

}  // namespace gx
