/*
 * Builds plain GXLayer nodes and gives layer loaders their shared handling of the input switches.
 * Other check properties, such as "visible", go on to GXNodeLoader.
 */
#include "extensions/GXBReader/GXLayerLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

namespace gx {
namespace extension {

GXLayerLoader* GXLayerLoader::create()
{
    GXLayerLoader* loader = new GXLayerLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXLayerLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXLayer::create();
}

void GXLayerLoader::onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                                          GXBReader* reader)
{
    GXLayer* layer = dynamic_cast<GXLayer*>(node);
    // The mouse and keyboard names below need their own empty branch: in the base handler they
    // would match nothing and be stored as custom properties.
    if (layer && propertyIs(propertyName, "isTouchEnabled")) {
        layer->setTouchEnabled(check);
    } else if (layer && propertyIs(propertyName, "isAccelerometerEnabled")) {
        layer->setAccelerometerEnabled(check);
    } else if (layer && (propertyIs(propertyName, "isMouseEnabled") || propertyIs(propertyName, "isKeyboardEnabled"))) {
        // No mouse or keyboard on the devices.
    } else {
        GXNodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

}  // namespace extension
}  // namespace gx
