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
    : _displayedOpacity(255),
      _realOpacity(255),
      _displayedColor(gxWHITE),
      _realColor(gxWHITE),
      _cascadeColorEnabled(false),
      _cascadeOpacityEnabled(false)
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
    _displayedOpacity = _realOpacity = 255;
    _displayedColor = _realColor = gxWHITE;
    _cascadeOpacityEnabled = _cascadeColorEnabled = false;
    return true;
}

unsigned char GXNodeRGBA::getOpacity()
{
    return _realOpacity;
}

unsigned char GXNodeRGBA::getDisplayedOpacity()
{
    return _displayedOpacity;
}

void GXNodeRGBA::setOpacity(unsigned char opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    if (_cascadeOpacityEnabled) {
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
    _displayedOpacity = scaled(_realOpacity, parentOpacity);
    if (_cascadeOpacityEnabled) {
        unsigned char displayed = _displayedOpacity;
        forEachRGBAChild(m_pChildren, [displayed](GXRGBAProtocol* child) { child->updateDisplayedOpacity(displayed); });
    }
}

bool GXNodeRGBA::isCascadeOpacityEnabled()
{
    return _cascadeOpacityEnabled;
}

void GXNodeRGBA::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
}

const gxColor3B& GXNodeRGBA::getColor()
{
    return _realColor;
}

const gxColor3B& GXNodeRGBA::getDisplayedColor()
{
    return _displayedColor;
}

void GXNodeRGBA::setColor(const gxColor3B& color)
{
    _displayedColor = _realColor = color;
    if (_cascadeColorEnabled) {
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
    _displayedColor.r = scaled(_realColor.r, parentColor.r);
    _displayedColor.g = scaled(_realColor.g, parentColor.g);
    _displayedColor.b = scaled(_realColor.b, parentColor.b);
    if (_cascadeColorEnabled) {
        gxColor3B displayed = _displayedColor;
        forEachRGBAChild(m_pChildren, [displayed](GXRGBAProtocol* child) { child->updateDisplayedColor(displayed); });
    }
}

bool GXNodeRGBA::isCascadeColorEnabled()
{
    return _cascadeColorEnabled;
}

void GXNodeRGBA::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    _cascadeColorEnabled = cascadeColorEnabled;
}

}  // namespace gx
