#ifndef EXTENSIONS_GXBREADER_GXBSELECTORRESOLVER_H
#define EXTENSIONS_GXBREADER_GXBSELECTORRESOLVER_H

#include "extensions/GUI/GXControlExtension/GXControlHandler.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/support/GXNotificationCenter.h"

namespace gx {
namespace extension {

// Turns the handler names of a UI file into member functions of the target
// (the document root or the owner). A null result means "not resolved".
class GXBSelectorResolver {
public:
    virtual ~GXBSelectorResolver() = default;
    // A menu item's handler, taking the item; none by default.
    virtual ObjectSelector onResolveGXBGXMenuItemSelector(GXObject*, const char*) { return nullptr; }
    // A timeline callback, taking the document root.
    virtual CallFuncNSelector onResolveGXBGXCallFuncSelector(GXObject*, const char*) { return nullptr; }
    // A control's handler, taking the sender and the event.
    virtual SEL_GXControlHandler onResolveGXBGXControlSelector(GXObject* target, const char* name) = 0;
};

}  // namespace extension
}  // namespace gx

#endif
