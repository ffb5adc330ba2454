#ifndef GX_COCOA_GXGEOMETRYPARSER_H
#define GX_COCOA_GXGEOMETRYPARSER_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {

// Readers of the text forms used by sprite-sheet property lists. A null or
// malformed text gives the zero value; text around the braces is ignored.

// "{{x,y},{w,h}}"
GXRect GXRectFromString(const char* text);
// "{x,y}"
GXPoint GXPointFromString(const char* text);
// "{w,h}"
GXSize GXSizeFromString(const char* text);

}  // namespace gx

#endif
