/*
 * Builds GXLayerGradient nodes and sets the two end colours, their opacities, the blend function
 * and the gradient's direction vector. The class extends GXLayerLoader, not the loader for plain
 * colour layers, so "color" and "opacity" are not taken here and end up logged as unexpected. The
 * input switches still work through the inherited check handler.
 */
#include "extensions/GXBReader/GXLayerGradientLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerGradient.h"

namespace gx {
namespace extension {

GXLayerGradientLoader* GXLayerGradientLoader::create()
{
    GXLayerGradientLoader* loader = new GXLayerGradientLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXLayerGradientLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXLayerGradient::create();
}

void GXLayerGradientLoader::onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName,
                                                   gxColor3B color, GXBReader* reader)
{
    GXLayerGradient* layer = dynamic_cast<GXLayerGradient*>(node);
    // Both ends share one record type, so only the name tells them apart, and a record changes one
    // end without touching the other.
    if (layer && propertyIs(propertyName, "startColor")) {
        layer->setStartColor(color);
    } else if (layer && propertyIs(propertyName, "endColor")) {
        layer->setEndColor(color);
    } else {
        GXLayerLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
    }
}

void GXLayerGradientLoader::onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName,
                                                 unsigned char byte, GXBReader* reader)
{
    GXLayerGradient* layer = dynamic_cast<GXLayerGradient*>(node);
    // Opacity is separate from the colour because gxColor3B carries no alpha.
    if (layer && propertyIs(propertyName, "startOpacity")) {
        layer->setStartOpacity(byte);
    } else if (layer && propertyIs(propertyName, "endOpacity")) {
        layer->setEndOpacity(byte);
    } else {
        GXLayerLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
    }
}

void GXLayerGradientLoader::onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName,
                                                      gxBlendFunc blendFunc, GXBReader* reader)
{
    GXLayerGradient* layer = dynamic_cast<GXLayerGradient*>(node);
    if (layer && propertyIs(propertyName, "blendFunc")) {
        layer->setBlendFunc(blendFunc);
    } else {
        GXLayerLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
    }
}

void GXLayerGradientLoader::onHandlePropTypePoint(GXNode* node, GXNode* parent, const char* propertyName,
                                                  GXPoint point, GXBReader* reader)
{
    GXLayerGradient* layer = dynamic_cast<GXLayerGradient*>(node);
    if (layer && propertyIs(propertyName, "vector")) {
        // Both components must pass together; otherwise the old vector stays and nothing goes to
        // the base handler.
        if (acceptsFinite(propertyName, {point.x, point.y})) {
            layer->setVector(point);
        }
    } else {
        // "anchorPoint" is a point record too and is set at the end of this path, in GXNodeLoader.
        GXLayerLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
    }
}

}  // namespace extension
}  // namespace gx
