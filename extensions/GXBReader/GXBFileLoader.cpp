/*
 * Creates the node for a nested UI file record and passes the nested root to it, leaving other
 * file properties to the base loader.
 */
#include "extensions/GXBReader/GXBFileLoader.h"

#include "extensions/GXBReader/GXBFile.h"

#include <cstring>

namespace gx {
namespace extension {

GXBFileLoader* GXBFileLoader::create()
{
    GXBFileLoader* loader = new GXBFileLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXBFileLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXBFile::create();
}

void GXBFileLoader::onHandlePropTypeGXBFile(GXNode* node, GXNode* parent, const char* propertyName, GXNode* fileNode,
                                           GXBReader* reader)
{
    GXBFile* file = dynamic_cast<GXBFile*>(node);
    // A node that is not a GXBFile makes the cast null, so it also goes to the base.
    if (file && std::strcmp(propertyName, "ccbFile") == 0) {
        file->setGXBFileNode(fileNode);
    } else {
        GXNodeLoader::onHandlePropTypeGXBFile(node, parent, propertyName, fileNode, reader);
    }
}

}  // namespace extension
}  // namespace gx
