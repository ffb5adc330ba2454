/*
 * Declares the loader for bitmap-font labels, which adds handlers for colour, opacity, blending,
 * font file and text to those of GXNodeLoader. Position, scale, tag and other common properties
 * still reach the inherited handlers, since no override here covers their types.
 */
#ifndef EXTENSIONS_GXBREADER_GXLABELBMFONTLOADER_H
#define EXTENSIONS_GXBREADER_GXLABELBMFONTLOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// "CCLabelBMFont" records.
class GXLabelBMFontLoader : public GXNodeLoader {
public:
    // Autoreleased.
    static GXLabelBMFontLoader* create();

protected:
    // Both arguments go unused, so the new label is not attached to the parent here.
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    void onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName, gxColor3B color,
                                GXBReader* reader) override;
    void onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName, unsigned char byte,
                              GXBReader* reader) override;
    // A name other than "blendFunc" goes on to the base handler, which logs it.
    void onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName, gxBlendFunc blendFunc,
                                   GXBReader* reader) override;
    // A font file that does not load changes nothing.
    void onHandlePropTypeFntFile(GXNode* node, GXNode* parent, const char* propertyName, const char* fntFile,
                                 GXBReader* reader) override;
    void onHandlePropTypeText(GXNode* node, GXNode* parent, const char* propertyName, const char* text,
                              GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
