/*
 * Builds GXMenu nodes; with only node creation defined here, their properties go through the
 * handlers inherited from GXLayerLoader.
 */
#include "extensions/GXBReader/GXMenuLoader.h"

#include "gx/menu_nodes/GXMenu.h"

namespace gx {
namespace extension {

GXMenuLoader* GXMenuLoader::create()
{
    GXMenuLoader* loader = new GXMenuLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXMenuLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXMenu::create();
}

}  // namespace extension
}  // namespace gx
