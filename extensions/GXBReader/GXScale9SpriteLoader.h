/*
 * Declares the loader for scale-9 sprite records, which overrides the base handlers for the
 * property types it treats differently. Each override passes names it does not know to
 * GXNodeLoader.
 */
#ifndef EXTENSIONS_GXBREADER_GXSCALE9SPRITELOADER_H
#define EXTENSIONS_GXBREADER_GXSCALE9SPRITELOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// "CCScale9Sprite" records: the size comes from "preferedSize" alone.
class GXScale9SpriteLoader : public GXNodeLoader {
public:
    // Autoreleased.
    static GXScale9SpriteLoader* create();

protected:
    // Both arguments are ignored.
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    // A frame that did not load changes nothing.
    void onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                     GXSpriteFrame* spriteFrame, GXBReader* reader) override;
    void onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName, gxColor3B color,
                                GXBReader* reader) override;
    void onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName, unsigned char byte,
                              GXBReader* reader) override;
    // Drops "blendFunc" without applying it; other names go to the base.
    void onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName, gxBlendFunc blendFunc,
                                   GXBReader* reader) override;
    // Ignores "contentSize" and refuses a preferred size with a non-finite side.
    void onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                              GXBReader* reader) override;
    // Takes the four insets, one per call, and refuses values that are not finite.
    void onHandlePropTypeFloat(GXNode* node, GXNode* parent, const char* propertyName, float value,
                               GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
