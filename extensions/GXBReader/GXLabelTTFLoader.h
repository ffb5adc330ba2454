/*
 * Declares the loader for GXLabelTTF nodes. It overrides the handlers of the value types that
 * carry label properties and leaves the rest, such as position or rotation, to GXNodeLoader. Since
 * GXNodeLoader reads each value before it calls a handler, the overrides only choose a setter and
 * never touch the reader's position.
 */
#ifndef EXTENSIONS_GXBREADER_GXLABELTTFLOADER_H
#define EXTENSIONS_GXBREADER_GXLABELTTFLOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// "CCLabelTTF" records.
class GXLabelTTFLoader : public GXNodeLoader {
public:
    // Autoreleased.
    static GXLabelTTFLoader* create();

protected:
    // Ignores parent and reader; the properties arrive later through the handlers.
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    void onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName, gxColor3B color,
                                GXBReader* reader) override;
    void onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName, unsigned char byte,
                              GXBReader* reader) override;
    void onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName, gxBlendFunc blendFunc,
                                   GXBReader* reader) override;
    // Takes "fontName".
    void onHandlePropTypeFontTTF(GXNode* node, GXNode* parent, const char* propertyName, const char* fontTTF,
                                 GXBReader* reader) override;
    void onHandlePropTypeText(GXNode* node, GXNode* parent, const char* propertyName, const char* text,
                              GXBReader* reader) override;
    // Takes "fontSize", and only if it passes the text extent check.
    void onHandlePropTypeFloatScale(GXNode* node, GXNode* parent, const char* propertyName, float floatScale,
                                    GXBReader* reader) override;
    // Alignments outside their three values are refused.
    void onHandlePropTypeIntegerLabeled(GXNode* node, GXNode* parent, const char* propertyName, int integerLabeled,
                                        GXBReader* reader) override;
    // Takes "dimensions"; other sizes, such as "contentSize", are left to the base handler.
    void onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                              GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
