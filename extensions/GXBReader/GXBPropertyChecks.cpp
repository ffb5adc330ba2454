/*
 * Tests property values before they are set, logging the first one refused and returning false.
 */
#include "extensions/GXBReader/GXBPropertyChecks.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/GXImageSizeLimit.h"

#include <cmath>

namespace gx {
namespace extension {

bool acceptsFinite(const char* propertyName, std::initializer_list<float> values)
{
    for (float value : values) {
        if (!std::isfinite(value)) {
            GXLog("the property '%s' refused a value that is not a finite number", propertyName);
            return false;
        }
    }
    return true;
}

bool acceptsRange(const char* propertyName, int value, int minimum, int maximum)
{
    // Both ends are included: with 0 to 255, 255 passes and 256 is refused.
    if (value < minimum || value > maximum) {
        GXLog("the property '%s' refused %d: it takes %d to %d", propertyName, value, minimum, maximum);
        return false;
    }
    return true;
}

bool acceptsTextExtent(const char* propertyName, std::initializer_list<float> values)
{
    // Has to come first, because NaN compares false with both bounds below and would pass them.
    // Infinities are refused here too, with the message about finite numbers.
    if (!acceptsFinite(propertyName, values)) {
        return false;
    }
    const float largest = static_cast<float>(gxMaxImageSize());
    for (float value : values) {
        if (value < 0 || value > largest) {
            GXLog("the property '%s' refused %g: it takes 0 to %g", propertyName, static_cast<double>(value),
                  static_cast<double>(largest));
            return false;
        }
    }
    return true;
}

}  // namespace extension
}  // namespace gx
