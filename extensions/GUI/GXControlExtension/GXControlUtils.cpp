/*
 * Offers stateless helpers for controls: the rectangle around two others, a sprite made from a
 * cached frame and added to a node, and conversion between RGB and HSV. Hue is in degrees, while
 * saturation and value share the 0 to 1 scale of the colour channels. The two conversions undo
 * each other for ordinary colours, except that alpha is not carried through HSV and comes back as
 * 1.
 */
#include "extensions/GUI/GXControlExtension/GXControlUtils.h"

#include "gx/base_nodes/GXNode.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <algorithm>

namespace gx {
namespace extension {

// Any gap between the two is covered too: x from 0 to 2 and from 5 to 6 gives a width of 6.
GXRect GXControlUtils::GXRectUnion(const GXRect& a, const GXRect& b)
{
    const float x = std::min(a.getMinX(), b.getMinX());
    const float y = std::min(a.getMinY(), b.getMinY());
    const float right = std::max(a.getMaxX(), b.getMaxX());
    const float top = std::max(a.getMaxY(), b.getMaxY());
    return GXRect(x, y, right - x, top - y);
}

GXSprite* GXControlUtils::addSpriteToTargetWithPosAndAnchor(const char* spriteName, GXNode* target, GXPoint pos,
                                                             GXPoint anchor)
{
    // An unknown frame name ends here with null, before a sprite is created. The target is used
    // unchecked and must not be null.
    if (!GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteName))
        return nullptr;
    GXSprite* sprite = GXSprite::createWithSpriteFrameName(spriteName);
    if (!sprite)
        return nullptr;
    sprite->setPosition(pos);
    sprite->setAnchorPoint(anchor);
    target->addChild(sprite);
    return sprite;
}

HSV GXControlUtils::HSVfromRGB(RGBA value)
{
    HSV out;
    const double min = std::min(std::min(value.r, value.g), value.b);
    const double max = std::max(std::max(value.r, value.g), value.b);
    out.v = max;
    const double delta = max - min;
    // Black has no hue or saturation, and dividing by max would fail. The hue of -1 marks this
    // case; RGBfromHSV never reads it, as the saturation is 0.
    if (max <= 0) {
        out.s = 0;
        out.h = -1;
        return out;
    }
    out.s = delta / max;
    // A grey has no hue: 0 rather than the division's NaN.
    if (delta <= 0) {
        out.h = 0;
        return out;
    }
    // The largest channel picks a 120 degree stretch of the circle and the other two shift within
    // it. For (1, 0, 0.5) that is -0.5, then -30, and finally 330 degrees.
    if (value.r >= max)
        out.h = (value.g - value.b) / delta;
    else if (value.g >= max)
        out.h = 2.0 + (value.b - value.r) / delta;
    else
        out.h = 4.0 + (value.r - value.g) / delta;
    out.h *= 60.0;
    if (out.h < 0.0)
        out.h += 360.0;
    return out;
}

RGBA GXControlUtils::RGBfromHSV(HSV value)
{
    RGBA out;
    out.a = 1;
    // Without saturation every hue is the same grey.
    if (value.s <= 0.0) {
        out.r = out.g = out.b = value.v;
        return out;
    }
    // A full turn is the same hue as 0; dividing by 60 then gives the sector i and the fraction ff
    // within it.
    double hh = value.h >= 360.0 ? 0.0 : value.h;
    hh /= 60.0;
    const long i = static_cast<long>(hh);
    const double ff = hh - static_cast<double>(i);
    // p is the lowest channel, q falls and t rises across a sector. Hue 90 at full saturation and
    // value has i = 1, ff = 0.5, p = 0 and q = 0.5, giving (0.5, 1, 0).
    const double p = value.v * (1.0 - value.s);
    const double q = value.v * (1.0 - value.s * ff);
    const double t = value.v * (1.0 - value.s * (1.0 - ff));
    switch (i) {
    case 0:
        out = RGBA{value.v, t, p, 1};
        break;
    case 1:
        out = RGBA{q, value.v, p, 1};
        break;
    case 2:
        out = RGBA{p, value.v, t, 1};
        break;
    case 3:
        out = RGBA{p, q, value.v, 1};
        break;
    case 4:
        out = RGBA{t, p, value.v, 1};
        break;
    default:
        out = RGBA{value.v, p, q, 1};
        break;
    }
    return out;
}

}  // namespace extension
}  // namespace gx
