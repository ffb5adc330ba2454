#ifndef EXTENSIONS_GXBREADER_GXBFILELOADER_H
#define EXTENSIONS_GXBREADER_GXBFILELOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// "CCBFile" records: a GXBFile holding the root of the file its "ccbFile" names.
class GXBFileLoader : public GXNodeLoader {
public:
    // Autoreleased.
    static GXBFileLoader* create();

protected:
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    void onHandlePropTypeGXBFile(GXNode* node, GXNode* parent, const char* propertyName, GXNode* fileNode,
                                 GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
