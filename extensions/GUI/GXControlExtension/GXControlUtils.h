#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLUTILS_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLUTILS_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {
namespace extension {

class GXControlUtils {
public:
    // The smallest rectangle holding both; a zero rect counts as one at (0, 0).
    static GXRect GXRectUnion(const GXRect& a, const GXRect& b);
};

}  // namespace extension
}  // namespace gx

#endif
