#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYERMULTIPLEX_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYERMULTIPLEX_H

#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <cstdarg>
#include <vector>

namespace gx {

class GXArray;

// Holds several layers, of which the one at the enabled index is its child.
// The layers not shown are kept alive by the multiplex. A switch to an index
// past the end or to a released slot does nothing.
class GXLayerMultiplex : public GXLayer {
public:
    GXLayerMultiplex();
    ~GXLayerMultiplex() override;

    // No layers: addLayer adds them, a switch shows one.
    static GXLayerMultiplex* create();
    // The layers up to the first null, showing the first; null without one.
    static GXLayerMultiplex* create(GXLayer* layer, ...);
    static GXLayerMultiplex* createWithLayer(GXLayer* layer);
    // Null for a null or empty array.
    static GXLayerMultiplex* createWithArray(GXArray* layers);

    bool initWithLayers(GXLayer* layer, va_list layers);
    bool initWithArray(GXArray* layers);

    // Appends a layer without showing it.
    void addLayer(GXLayer* layer);
    // Removes the shown layer with clean-up and shows layer n.
    void switchTo(unsigned int n);
    // The same, and the multiplex lets go of the layer that was shown.
    void switchToAndReleaseMe(unsigned int n);

private:
    bool canSwitchTo(unsigned int n) const;
    void show(unsigned int n, bool releaseShown);

    unsigned int m_nEnabledLayer;
    std::vector<GXLayer*> m_layers;  // retained; null once released
};

}  // namespace gx

#endif
