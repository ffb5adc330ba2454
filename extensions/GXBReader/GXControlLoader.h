#ifndef EXTENSIONS_GXBREADER_GXCONTROLLOADER_H
#define EXTENSIONS_GXBREADER_GXCONTROLLOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// The switches and handlers of every control; creates no node itself.
class GXControlLoader : public GXNodeLoader {
protected:
    void onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                               GXBReader* reader) override;
    // One invocation of the handler per event bit of the record.
    void onHandlePropTypeBlockGXControl(GXNode* node, GXNode* parent, const char* propertyName,
                                        BlockGXControlData* blockGXControlData, GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
