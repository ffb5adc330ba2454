/*
 * Keeps a list of retained layers and makes one of them at a time its child. The initialisers fill
 * the list through addLayer and show slot 0; later switches check the target with canSwitchTo
 * before show swaps the child. Slots are never erased, so a layer's index stays valid for the
 * multiplex's whole life.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayerMultiplex.h"

#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXCommon.h"

namespace gx {

GXLayerMultiplex::GXLayerMultiplex() : m_nEnabledLayer(0) {}

GXLayerMultiplex::~GXLayerMultiplex()
{
    for (GXLayer* layer : m_layers) {
        if (layer) {
            layer->release();
        }
    }
}

GXLayerMultiplex* GXLayerMultiplex::create()
{
    GXLayerMultiplex* multiplex = new GXLayerMultiplex();
    if (!multiplex->init()) {
        delete multiplex;
        return nullptr;
    }
    multiplex->autorelease();
    return multiplex;
}

// The arguments must end with a null pointer, as initWithLayers reads on until it meets one.
// va_end runs before the result is checked so that both outcomes pass through it.
GXLayerMultiplex* GXLayerMultiplex::create(GXLayer* layer, ...)
{
    va_list layers;
    va_start(layers, layer);
    GXLayerMultiplex* multiplex = new GXLayerMultiplex();
    bool made = multiplex->initWithLayers(layer, layers);
    va_end(layers);
    if (!made) {
        delete multiplex;
        return nullptr;
    }
    multiplex->autorelease();
    return multiplex;
}

GXLayerMultiplex* GXLayerMultiplex::createWithLayer(GXLayer* layer)
{
    return create(layer, nullptr);
}

GXLayerMultiplex* GXLayerMultiplex::createWithArray(GXArray* layers)
{
    GXLayerMultiplex* multiplex = new GXLayerMultiplex();
    if (!multiplex->initWithArray(layers)) {
        delete multiplex;
        return nullptr;
    }
    multiplex->autorelease();
    return multiplex;
}

bool GXLayerMultiplex::initWithLayers(GXLayer* layer, va_list layers)
{
    if (!layer) {
        GXLog("a multiplex needs at least one layer");
        return false;
    }
    if (!GXLayer::init()) {
        return false;
    }
    // Only spare capacity, not a limit on the number of layers.
    m_layers.reserve(5);
    addLayer(layer);
    while (GXLayer* next = va_arg(layers, GXLayer*)) {
        addLayer(next);
    }
    m_nEnabledLayer = 0;
    addChild(m_layers[0]);
    return true;
}

bool GXLayerMultiplex::initWithArray(GXArray* layers)
{
    if (!layers || layers->count() == 0) {
        GXLog("a multiplex needs at least one layer, got %s array", layers ? "an empty" : "a null");
        return false;
    }
    if (!GXLayer::init()) {
        return false;
    }
    m_layers.reserve(layers->count());
    for (unsigned int i = 0; i < layers->count(); ++i) {
        // The cast is unchecked: the array's elements have to be GXLayer objects.
        addLayer(static_cast<GXLayer*>(layers->objectAtIndex(i)));
    }
    m_nEnabledLayer = 0;
    addChild(m_layers[0]);
    return true;
}

// The retain is paid back by the destructor or by show when it releases the slot. As null is
// refused here, a null slot can only mean a released layer.
void GXLayerMultiplex::addLayer(GXLayer* layer)
{
    if (!layer) {
        GXLog("a multiplex cannot hold a null layer");
        return;
    }
    layer->retain();
    m_layers.push_back(layer);
}

bool GXLayerMultiplex::canSwitchTo(unsigned int n) const
{
    // The index is unsigned, so a negative argument wraps to a huge value and is refused too. An
    // empty multiplex refuses every index.
    if (n >= m_layers.size()) {
        GXLog("a multiplex of %u layers has no layer %u", static_cast<unsigned int>(m_layers.size()), n);
        return false;
    }
    if (!m_layers[n]) {
        GXLog("layer %u of a multiplex was released", n);
        return false;
    }
    return true;
}

// Expects an n that canSwitchTo accepted. With releaseShown, n must also differ from the enabled
// index, or the slot emptied here would be added as a child.
void GXLayerMultiplex::show(unsigned int n, bool releaseShown)
{
    if (m_nEnabledLayer < m_layers.size()) {
        GXLayer* shown = m_layers[m_nEnabledLayer];
        // After create() and addLayer the enabled slot may never have been shown, so its parent is
        // checked before removal.
        if (shown && shown->getParent() == this) {
            removeChild(shown, true);
        }
        if (releaseShown && shown) {
            // The slot is cleared rather than erased: releasing layer 0 of three while switching
            // to 2 leaves null, 1, 2, and a later switch to 0 is refused.
            m_layers[m_nEnabledLayer] = nullptr;
            shown->release();
        }
    }
    m_nEnabledLayer = n;
    addChild(m_layers[n]);
}

void GXLayerMultiplex::switchTo(unsigned int n)
{
    if (canSwitchTo(n)) {
        show(n, false);
    }
}

void GXLayerMultiplex::switchToAndReleaseMe(unsigned int n)
{
    if (n == m_nEnabledLayer) {
        GXLog("a multiplex cannot release the layer %u it is switching to", n);
        return;
    }
    if (canSwitchTo(n)) {
        show(n, true);
    }
}

}  // namespace gx
