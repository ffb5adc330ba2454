/*
 * Builds GXLayerColor nodes and sets their colour, opacity and blend function. Whatever these
 * handlers do not take goes to GXLayerLoader, which supplies the input switches and inherits
 * everything else from GXNodeLoader. A layer property therefore passes through up to three
 * classes, the most specific first.
 */
#include "extensions/GXBReader/GXLayerColorLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"

namespace gx {
namespace extension {

GXLayerColorLoader* GXLayerColorLoader::create()
{
    GXLayerColorLoader* loader = new GXLayerColorLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXLayerColorLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXLayerColor::create();
}

void GXLayerColorLoader::onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName,
                                                gxColor3B color, GXBReader* reader)
{
    GXLayerColor* layer = dynamic_cast<GXLayerColor*>(node);
    // This is one colour for the whole layer; the gradient loader uses "startColor" and "endColor"
    // instead.
    if (layer && propertyIs(propertyName, "color")) {
        layer->setColor(color);
    } else {
        GXLayerLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
    }
}

void GXLayerColorLoader::onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName,
                                              unsigned char byte, GXBReader* reader)
{
    GXLayerColor* layer = dynamic_cast<GXLayerColor*>(node);
    if (layer && propertyIs(propertyName, "opacity")) {
        layer->setOpacity(byte);
    } else {
        // GXLayerLoader has no byte handler of its own, so this resolves to the GXNodeLoader one,
        // which logs the name.
        GXLayerLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
    }
}

void GXLayerColorLoader::onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName,
                                                   gxBlendFunc blendFunc, GXBReader* reader)
{
    GXLayerColor* layer = dynamic_cast<GXLayerColor*>(node);
    if (layer && propertyIs(propertyName, "blendFunc")) {
        layer->setBlendFunc(blendFunc);
    } else {
        GXLayerLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
    }
}

}  // namespace extension
}  // namespace gx
