/*
 * Declares the loader that makes control buttons and sets their titles, fonts, colours,
 * backgrounds and layout. It overrides a handler for each kind of value a button property can
 * have, and names it does not know continue to GXControlLoader, so general control properties
 * still work on buttons. The handlers receive the node as a plain GXNode and check its type
 * themselves.
 */
#ifndef EXTENSIONS_GXBREADER_GXCONTROLBUTTONLOADER_H
#define EXTENSIONS_GXBREADER_GXCONTROLBUTTONLOADER_H

#include "extensions/GXBReader/GXControlLoader.h"

namespace gx {
namespace extension {

// "CCControlButton" records. State properties end in "|1" (normal),
// "|2" (highlighted) or "|3" (disabled).
class GXControlButtonLoader : public GXControlLoader {
public:
    // Autoreleased.
    static GXControlButtonLoader* create();

protected:
    // Neither the parent nor the reader is used to build the button.
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    void onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                               GXBReader* reader) override;
    void onHandlePropTypeString(GXNode* node, GXNode* parent, const char* propertyName, const char* text,
                                GXBReader* reader) override;
    void onHandlePropTypeFontTTF(GXNode* node, GXNode* parent, const char* propertyName, const char* fontTTF,
                                 GXBReader* reader) override;
    // Handles the title font size per state; a size that fails the check leaves the button
    // unchanged.
    void onHandlePropTypeFloatScale(GXNode* node, GXNode* parent, const char* propertyName, float floatScale,
                                    GXBReader* reader) override;
    void onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName, gxColor3B color,
                                GXBReader* reader) override;
    // A frame that did not load changes nothing.
    void onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                     GXSpriteFrame* spriteFrame, GXBReader* reader) override;
    void onHandlePropTypePoint(GXNode* node, GXNode* parent, const char* propertyName, GXPoint point,
                               GXBReader* reader) override;
    // Width and height are accepted or refused as a pair.
    void onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                              GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
