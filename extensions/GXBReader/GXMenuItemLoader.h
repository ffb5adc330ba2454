#ifndef EXTENSIONS_GXBREADER_GXMENUITEMLOADER_H
#define EXTENSIONS_GXBREADER_GXMENUITEMLOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// The handler and switch of every menu item; creates no node itself.
class GXMenuItemLoader : public GXNodeLoader {
protected:
    // An unresolved handler binds nothing.
    void onHandlePropTypeBlock(GXNode* node, GXNode* parent, const char* propertyName, BlockData* blockData,
                               GXBReader* reader) override;
    void onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                               GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
