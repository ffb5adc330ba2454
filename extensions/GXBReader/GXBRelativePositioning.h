#ifndef EXTENSIONS_GXBREADER_GXBRELATIVEPOSITIONING_H
#define EXTENSIONS_GXBREADER_GXBRELATIVEPOSITIONING_H

#include "extensions/GXBReader/GXBFormat.h"
#include "gx/cocoa/GXGeometry.h"

namespace gx {

class GXNode;

namespace extension {

// The position in container coordinates (kinds kGXBPositionType...); an unknown kind gives the origin.
// Percentages are truncated toward zero to whole points.
GXPoint getAbsolutePosition(const GXPoint& pt, int kind, const GXSize& container, const char* propertyName);

// Sets the node's scale X and Y, times the resolution scale for kGXBScaleTypeMultiplyResolution.
void setRelativeScale(GXNode* node, float x, float y, int kind, const char* propertyName);

}  // namespace extension
}  // namespace gx

#endif
