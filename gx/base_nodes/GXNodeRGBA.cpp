/*
 * Keeps two values each for colour and opacity: the one set on the node and the one displayed. A
 * setter stores both, then, if the matching cascade flag is on, fetches the parent's factor and
 * runs the update method. That method scales the set value by the factor and hands the result to
 * the coloured children, so a change travels down the tree until it meets a node whose flag is
 * off.
 */
#include "gx/base_nodes/GXNodeRGBA.h"

#include "gx/base_nodes/gxRGBACascade.h"

namespace gx {

GXNodeRGBA::GXNodeRGBA()
    : m_cDisplayedOpacity(255),
      m_cRealOpacity(255),
      m_tDisplayedColor(gxWHITE),
      m_tRealColor(gxWHITE),
      m_bCascadeColorEnabled(false),
      m_bCascadeOpacityEnabled(false)
{
}

GXNodeRGBA* GXNodeRGBA::create()
{
    GXNodeRGBA* node = new GXNodeRGBA();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool GXNodeRGBA::init()
{
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = gxWHITE;
    m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = false;
    return true;
}

unsigned char GXNodeRGBA::getOpacity()
{
    return m_cRealOpacity;
}

unsigned char GXNodeRGBA::getDisplayedOpacity()
{
    return m_cDisplayedOpacity;
}

void GXNodeRGBA::setOpacity(unsigned char opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (m_bCascadeOpacityEnabled) {
        // Without a coloured, cascading parent the factor is 255, which leaves the own value as it
        // is, but the call is still needed to reach the children.
        updateDisplayedOpacity(gxCascadedParentOpacity(m_pParent));
    }
}

void GXNodeRGBA::updateDisplayedOpacity(unsigned char parentOpacity)
{
    // Starts from the own value, not the last displayed one, so repeated pushes do not fade the
    // node further: own 200 under 128 gives 100 each time.
    m_cDisplayedOpacity = gxCascadedValue(m_cRealOpacity, parentOpacity);
    // The flag gates only the push to the children; this node takes the parent's value either way.
    if (m_bCascadeOpacityEnabled) {
        gxPushDisplayedOpacity(m_pChildren, m_cDisplayedOpacity);
    }
}

bool GXNodeRGBA::isCascadeOpacityEnabled()
{
    return m_bCascadeOpacityEnabled;
}

void GXNodeRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    m_bCascadeOpacityEnabled = cascadeOpacityEnabled;
}

const gxColor3B& GXNodeRGBA::getColor()
{
    return m_tRealColor;
}

const gxColor3B& GXNodeRGBA::getDisplayedColor()
{
    return m_tDisplayedColor;
}

void GXNodeRGBA::setColor(const gxColor3B& color)
{
    m_tDisplayedColor = m_tRealColor = color;
    if (m_bCascadeColorEnabled) {
        updateDisplayedColor(gxCascadedParentColor(m_pParent));
    }
}

void GXNodeRGBA::updateDisplayedColor(const gxColor3B& parentColor)
{
    // As with opacity, the own colour stays untouched, so a parent that returns to white brings it
    // back in full.
    m_tDisplayedColor = gxCascadedColor(m_tRealColor, parentColor);
    if (m_bCascadeColorEnabled) {
        gxPushDisplayedColor(m_pChildren, m_tDisplayedColor);
    }
}

bool GXNodeRGBA::isCascadeColorEnabled()
{
    return m_bCascadeColorEnabled;
}

void GXNodeRGBA::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    m_bCascadeColorEnabled = cascadeColorEnabled;
}

}  // namespace gx
