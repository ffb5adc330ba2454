/*
 * Binds the handler of a menu item and sets its enabled switch, for the item loaders that derive
 * from this class. Other names go to GXNodeLoader.
 */
#include "extensions/GXBReader/GXMenuItemLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/menu_nodes/GXMenuItem.h"

namespace gx {
namespace extension {

void GXMenuItemLoader::onHandlePropTypeBlock(GXNode* node, GXNode* parent, const char* propertyName,
                                             BlockData* blockData, GXBReader* reader)
{
    GXMenuItem* item = dynamic_cast<GXMenuItem*>(node);
    if (item && propertyIs(propertyName, "block")) {
        if (blockData) {
            // Target and handler are passed on as separate values, because applyProperty() deletes
            // the BlockData once this handler returns.
            item->setTarget(blockData->m_pTarget, blockData->m_menuHandler);
        }
    } else {
        GXNodeLoader::onHandlePropTypeBlock(node, parent, propertyName, blockData, reader);
    }
}

void GXMenuItemLoader::onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                                             GXBReader* reader)
{
    GXMenuItem* item = dynamic_cast<GXMenuItem*>(node);
    if (item && propertyIs(propertyName, "isEnabled")) {
        item->setEnabled(check);
    } else {
        // Sets "visible", or stores an unknown switch as a custom property.
        GXNodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

}  // namespace extension
}  // namespace gx
