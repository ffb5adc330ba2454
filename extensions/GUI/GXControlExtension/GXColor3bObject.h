#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCOLOR3BOBJECT_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCOLOR3BOBJECT_H

#include "gx/cocoa/GXObject.h"
#include "gx/gxTypes.h"

namespace gx {
namespace extension {

// A colour that can be kept in a GXDictionary.
class GXColor3bObject : public GXObject {
public:
    explicit GXColor3bObject(const gxColor3B& colour) : value(colour) {}

    // Autoreleased.
    static GXColor3bObject* create(const gxColor3B& colour)
    {
        GXColor3bObject* object = new GXColor3bObject(colour);
        object->autorelease();
        return object;
    }

    gxColor3B value;
};

}  // namespace extension
}  // namespace gx

#endif
