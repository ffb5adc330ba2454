/*
 * Declares the loader for plain sprite records. The overrides cover the property types a sprite
 * adds or treats differently, and each sends unknown names to GXNodeLoader.
 */
#ifndef EXTENSIONS_GXBREADER_GXSPRITELOADER_H
#define EXTENSIONS_GXBREADER_GXSPRITELOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// "CCSprite" records.
class GXSpriteLoader : public GXNodeLoader {
public:
    // Autoreleased.
    static GXSpriteLoader* create();

protected:
    // The new sprite has no frame from the record yet; that comes through the sprite-frame
    // handler.
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    // A frame that did not load changes nothing.
    void onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                     GXSpriteFrame* spriteFrame, GXBReader* reader) override;
    // Element 0 is the X flip and element 1 the Y flip.
    void onHandlePropTypeFlip(GXNode* node, GXNode* parent, const char* propertyName,
                              const std::array<bool, 2>& flip, GXBReader* reader) override;
    void onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName, gxColor3B color,
                                GXBReader* reader) override;
    void onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName, unsigned char byte,
                              GXBReader* reader) override;
    // Applies "blendFunc" as read, without checking the factors.
    void onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName, gxBlendFunc blendFunc,
                                   GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
