#ifndef EXTENSIONS_GXBREADER_GXMENULOADER_H
#define EXTENSIONS_GXBREADER_GXMENULOADER_H

#include "extensions/GXBReader/GXLayerLoader.h"

namespace gx {
namespace extension {

// "CCMenu" records: the layer switches only.
class GXMenuLoader : public GXLayerLoader {
public:
    // Autoreleased.
    static GXMenuLoader* create();

protected:
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
