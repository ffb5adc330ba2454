#ifndef EXTENSIONS_GXBREADER_GXLAYERLOADER_H
#define EXTENSIONS_GXBREADER_GXLAYERLOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// "CCLayer" records, and the input switches of every layer loader.
class GXLayerLoader : public GXNodeLoader {
public:
    // Autoreleased.
    static GXLayerLoader* create();

protected:
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    void onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                               GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
