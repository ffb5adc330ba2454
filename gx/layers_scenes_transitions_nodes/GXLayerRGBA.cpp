/*
 * Keeps an own and a displayed value for both colour and opacity. A setter writes both and, if
 * cascading is on, recomputes the displayed one from the parent and passes it to the children. The
 * update methods do the same when the parent's value is handed in, and leave the own value alone.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayerRGBA.h"

#include "gx/base_nodes/gxRGBACascade.h"

namespace gx {

GXLayerRGBA::GXLayerRGBA()
    : m_cDisplayedOpacity(255),
      m_cRealOpacity(255),
      m_tDisplayedColor(gxWHITE),
      m_tRealColor(gxWHITE),
      m_bCascadeOpacityEnabled(false),
      m_bCascadeColorEnabled(false)
{
}

GXLayerRGBA* GXLayerRGBA::create()
{
    GXLayerRGBA* layer = new GXLayerRGBA();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GXLayerRGBA::init()
{
    if (!GXLayer::init()) {
        return false;
    }
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = gxWHITE;
    // The flags go through virtual setters, so a subclass's override runs during init.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

unsigned char GXLayerRGBA::getOpacity()
{
    return m_cRealOpacity;
}

unsigned char GXLayerRGBA::getDisplayedOpacity()
{
    return m_cDisplayedOpacity;
}

// With cascading off, the displayed opacity is simply the new value and the children are not
// touched.
void GXLayerRGBA::setOpacity(unsigned char opacity)
{
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (m_bCascadeOpacityEnabled) {
        updateDisplayedOpacity(gxCascadedParentOpacity(m_pParent));
    }
}

// Starts from the own opacity each time, so repeated updates do not add up: 200 under a parent at
// 128 shows about 100, and 200 again once the parent is back at 255. The flag decides only whether
// the result goes on to the children.
void GXLayerRGBA::updateDisplayedOpacity(unsigned char parentOpacity)
{
    m_cDisplayedOpacity = gxCascadedValue(m_cRealOpacity, parentOpacity);
    if (m_bCascadeOpacityEnabled) {
        gxPushDisplayedOpacity(m_pChildren, m_cDisplayedOpacity);
    }
}

bool GXLayerRGBA::isCascadeOpacityEnabled()
{
    return m_bCascadeOpacityEnabled;
}

void GXLayerRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    m_bCascadeOpacityEnabled = cascadeOpacityEnabled;
}

const gxColor3B& GXLayerRGBA::getColor()
{
    return m_tRealColor;
}

const gxColor3B& GXLayerRGBA::getDisplayedColor()
{
    return m_tDisplayedColor;
}

// Follows the same path as setOpacity, with its own flag, so colour can cascade while opacity does
// not.
void GXLayerRGBA::setColor(const gxColor3B& color)
{
    m_tDisplayedColor = m_tRealColor = color;
    if (m_bCascadeColorEnabled) {
        updateDisplayedColor(gxCascadedParentColor(m_pParent));
    }
}

void GXLayerRGBA::updateDisplayedColor(const gxColor3B& parentColor)
{
    m_tDisplayedColor = gxCascadedColor(m_tRealColor, parentColor);
    if (m_bCascadeColorEnabled) {
        gxPushDisplayedColor(m_pChildren, m_tDisplayedColor);
    }
}

bool GXLayerRGBA::isCascadeColorEnabled()
{
    return m_bCascadeColorEnabled;
}

void GXLayerRGBA::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    m_bCascadeColorEnabled = cascadeColorEnabled;
}

}  // namespace gx
