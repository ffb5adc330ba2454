#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLHANDLER_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLHANDLER_H

#include "gx/cocoa/GXObject.h"

namespace gx {
namespace extension {

// A control's handler: a member function taking the sender and the event.
typedef void (GXObject::*SEL_GXControlHandler)(GXObject*, unsigned int);

}  // namespace extension
}  // namespace gx

#endif
