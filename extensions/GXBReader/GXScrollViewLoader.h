#ifndef EXTENSIONS_GXBREADER_GXSCROLLVIEWLOADER_H
#define EXTENSIONS_GXBREADER_GXSCROLLVIEWLOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// "CCScrollView" records: "contentSize" is the view's size, "container"
// a nested file whose root becomes the container.
class GXScrollViewLoader : public GXNodeLoader {
public:
    // Autoreleased.
    static GXScrollViewLoader* create();

protected:
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    void onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                              GXBReader* reader) override;
    void onHandlePropTypeGXBFile(GXNode* node, GXNode* parent, const char* propertyName, GXNode* fileNode,
                                 GXBReader* reader) override;
    void onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                               GXBReader* reader) override;
    void onHandlePropTypeFloat(GXNode* node, GXNode* parent, const char* propertyName, float value,
                               GXBReader* reader) override;
    // Directions outside -1 to 2 are refused.
    void onHandlePropTypeIntegerLabeled(GXNode* node, GXNode* parent, const char* propertyName, int integerLabeled,
                                        GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
