#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLUTILS_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLUTILS_H

#include "gx/cocoa/GXGeometry.h"

namespace gx {

class GXNode;
class GXSprite;

namespace extension {

// A colour as hue (degrees, 0 to 360; -1 for black), saturation and value (0 to 1).
struct HSV {
    double h;
    double s;
    double v;
};

// A colour with channels from 0 to 1.
struct RGBA {
    double r;
    double g;
    double b;
    double a;
};

class GXControlUtils {
public:
    // A sprite of the named frame at pos with the anchor, added to target;
    // null when the frame cache has no such frame.
    static GXSprite* addSpriteToTargetWithPosAndAnchor(const char* spriteName, GXNode* target, GXPoint pos,
                                                       GXPoint anchor);
    // Greys get hue 0 and black hue -1.
    static HSV HSVfromRGB(RGBA value);
    // No saturation gives the grey of the value, whatever the hue.
    static RGBA RGBfromHSV(HSV value);

    // The smallest rectangle holding both; a zero rect counts as one at (0, 0).
    static GXRect GXRectUnion(const GXRect& a, const GXRect& b);
};

}  // namespace extension
}  // namespace gx

#endif
