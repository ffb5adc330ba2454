#ifndef EXTENSIONS_GXBREADER_GXMENUITEMIMAGELOADER_H
#define EXTENSIONS_GXBREADER_GXMENUITEMIMAGELOADER_H

#include "extensions/GXBReader/GXMenuItemLoader.h"

namespace gx {
namespace extension {

// "CCMenuItemImage" records.
class GXMenuItemImageLoader : public GXMenuItemLoader {
public:
    // Autoreleased.
    static GXMenuItemImageLoader* create();

protected:
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    // A frame that did not load changes nothing.
    void onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                     GXSpriteFrame* spriteFrame, GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
