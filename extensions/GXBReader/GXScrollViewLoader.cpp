/*
 * Builds scroll views from UI-file records and applies the properties that differ from a plain
 * node's. A handler acts when the node is a scroll view and the name matches; everything else goes
 * to GXNodeLoader. Refused numbers and a null container are consumed here, so the view keeps its
 * earlier state.
 */
#include "extensions/GXBReader/GXScrollViewLoader.h"

#include "extensions/GUI/GXScrollView/GXScrollView.h"
#include "extensions/GXBReader/GXBPropertyChecks.h"

namespace gx {
namespace extension {

GXScrollViewLoader* GXScrollViewLoader::create()
{
    GXScrollViewLoader* loader = new GXScrollViewLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXScrollViewLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXScrollView::create();
}

void GXScrollViewLoader::onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                                              GXBReader* reader)
{
    GXScrollView* view = dynamic_cast<GXScrollView*>(node);
    // The record's size becomes the visible area, not the size of the scrolled content: 320 x 200
    // here calls setViewSize with 320 x 200.
    if (view && propertyIs(propertyName, "contentSize")) {
        if (acceptsFinite(propertyName, {size.width, size.height})) {
            view->setViewSize(size);
        }
    } else {
        GXNodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
    }
}

void GXScrollViewLoader::onHandlePropTypeGXBFile(GXNode* node, GXNode* parent, const char* propertyName,
                                                 GXNode* fileNode, GXBReader* reader)
{
    GXScrollView* view = dynamic_cast<GXScrollView*>(node);
    if (view && propertyIs(propertyName, "container")) {
        // A nested file that could not be read leaves the view's own container.
        if (fileNode) {
            view->setContainer(fileNode);
            // Comes after setContainer so that the inset is updated with the new container in
            // place.
            view->updateInset();
        }
    } else {
        GXNodeLoader::onHandlePropTypeGXBFile(node, parent, propertyName, fileNode, reader);
    }
}

void GXScrollViewLoader::onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                                               GXBReader* reader)
{
    GXScrollView* view = dynamic_cast<GXScrollView*>(node);
    // The two flags share one handler and are independent; a false is applied as well as a true.
    if (view && propertyIs(propertyName, "clipsToBounds")) {
        view->setClippingToBounds(check);
    } else if (view && propertyIs(propertyName, "bounces")) {
        view->setBounceable(check);
    } else {
        GXNodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

void GXScrollViewLoader::onHandlePropTypeFloat(GXNode* node, GXNode* parent, const char* propertyName, float value,
                                               GXBReader* reader)
{
    GXScrollView* view = dynamic_cast<GXScrollView*>(node);
    if (view && propertyIs(propertyName, "scale")) {
        // A NaN or infinite scale is dropped and the view's present scale stays.
        if (acceptsFinite(propertyName, {value})) {
            view->setScale(value);
        }
    } else {
        GXNodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
    }
}

void GXScrollViewLoader::onHandlePropTypeIntegerLabeled(GXNode* node, GXNode* parent, const char* propertyName,
                                                        int integerLabeled, GXBReader* reader)
{
    GXScrollView* view = dynamic_cast<GXScrollView*>(node);
    if (view && propertyIs(propertyName, "direction")) {
        // The bounds are -1 and 2, so -1, 0, 1 and 2 pass. Checking before the cast keeps a number
        // such as 3 from becoming a direction that the enum does not name.
        if (acceptsRange(propertyName, integerLabeled, kGXScrollViewDirectionNone, kGXScrollViewDirectionBoth)) {
            view->setDirection(static_cast<GXScrollViewDirection>(integerLabeled));
        }
    } else {
        GXNodeLoader::onHandlePropTypeIntegerLabeled(node, parent, propertyName, integerLabeled, reader);
    }
}

}  // namespace extension
}  // namespace gx
