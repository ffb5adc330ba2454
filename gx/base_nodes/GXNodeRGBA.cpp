#include "gx/base_nodes/GXNodeRGBA.h"

#include "gx/cocoa/GXArray.h"

namespace gx {

namespace {

unsigned char scaled(unsigned char own, unsigned char parent)
{
    return static_cast<unsigned char>(static_cast<double>(own) * parent / 255.0);
}

// The child's own flag does not matter: a cascading parent always pushes.
template <typename Push>
void forEachRGBAChild(GXArray* children, Push push)
{
    if (!children) {
        return;
    }
    for (unsigned int i = 0; i < children->count(); ++i) {
        if (GXRGBAProtocol* item = dynamic_cast<GXRGBAProtocol*>(children->objectAtIndex(i))) {
            push(item);
        }
    }
}

}  // namespace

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
        unsigned char parentOpacity = 255;
        GXRGBAProtocol* parent = dynamic_cast<GXRGBAProtocol*>(m_pParent);
        if (parent && parent->isCascadeOpacityEnabled()) {
            parentOpacity = parent->getDisplayedOpacity();
        }
        updateDisplayedOpacity(parentOpacity);
    }
}

void GXNodeRGBA::updateDisplayedOpacity(unsigned char parentOpacity)
{
    m_cDisplayedOpacity = scaled(m_cRealOpacity, parentOpacity);
    if (m_bCascadeOpacityEnabled) {
        unsigned char displayed = m_cDisplayedOpacity;
        forEachRGBAChild(m_pChildren, [displayed](GXRGBAProtocol* child) { child->updateDisplayedOpacity(displayed); });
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
        gxColor3B parentColor = gxWHITE;
        GXRGBAProtocol* parent = dynamic_cast<GXRGBAProtocol*>(m_pParent);
        if (parent && parent->isCascadeColorEnabled()) {
            parentColor = parent->getDisplayedColor();
        }
        updateDisplayedColor(parentColor);
    }
}

void GXNodeRGBA::updateDisplayedColor(const gxColor3B& parentColor)
{
    m_tDisplayedColor.r = scaled(m_tRealColor.r, parentColor.r);
    m_tDisplayedColor.g = scaled(m_tRealColor.g, parentColor.g);
    m_tDisplayedColor.b = scaled(m_tRealColor.b, parentColor.b);
    if (m_bCascadeColorEnabled) {
        gxColor3B displayed = m_tDisplayedColor;
        forEachRGBAChild(m_pChildren, [displayed](GXRGBAProtocol* child) { child->updateDisplayedColor(displayed); });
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
