/*
 * Declares the loader for gradient layers. It inherits the input switches from GXLayerLoader and
 * adds handlers for the properties that describe the gradient, each of which falls back to the
 * base class for names it does not know.
 */
#ifndef EXTENSIONS_GXBREADER_GXLAYERGRADIENTLOADER_H
#define EXTENSIONS_GXBREADER_GXLAYERGRADIENTLOADER_H

#include "extensions/GXBReader/GXLayerLoader.h"

namespace gx {
namespace extension {

// "CCLayerGradient" records.
class GXLayerGradientLoader : public GXLayerLoader {
public:
    // Autoreleased.
    static GXLayerGradientLoader* create();

protected:
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    // Takes "startColor" and "endColor".
    void onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName, gxColor3B color,
                                GXBReader* reader) override;
    void onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName, unsigned char byte,
                              GXBReader* reader) override;
    void onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName, gxBlendFunc blendFunc,
                                   GXBReader* reader) override;
    // Takes "vector" if its components are finite; "anchorPoint" still reaches the node.
    void onHandlePropTypePoint(GXNode* node, GXNode* parent, const char* propertyName, GXPoint point,
                               GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
