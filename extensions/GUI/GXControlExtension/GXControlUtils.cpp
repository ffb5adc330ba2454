#include "extensions/GUI/GXControlExtension/GXControlUtils.h"

#include <algorithm>

namespace gx {
namespace extension {

GXRect GXControlUtils::GXRectUnion(const GXRect& a, const GXRect& b)
{
    const float x = std::min(a.getMinX(), b.getMinX());
    const float y = std::min(a.getMinY(), b.getMinY());
    const float right = std::max(a.getMaxX(), b.getMaxX());
    const float top = std::max(a.getMaxY(), b.getMaxY());
    return GXRect(x, y, right - x, top - y);
}

}  // namespace extension
}  // namespace gx
