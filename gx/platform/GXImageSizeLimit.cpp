/*
 * Decides how large an image may be, using the GL texture limit once it is known and a fixed
 * default until then.
 */
#include "gx/platform/GXImageSizeLimit.h"

#include "gx/GXConfiguration.h"

#include <cstddef>
#include <limits>

namespace gx {

int gxMaxImageSize()
{
    const GXConfiguration* conf = GXConfiguration::currentConfiguration();
    const int glLimit = conf ? conf->getMaxTextureSize() : 0;
    return glLimit > 0 ? glLimit : kDefaultMaxImageSize;
}

bool gxImageSizeAllowed(unsigned long width, unsigned long height)
{
    unsigned long limit = static_cast<unsigned long>(gxMaxImageSize());
    if (width == 0 || height == 0 || width > limit || height > limit)
        return false;
    // Divides instead of multiplying, so the test itself cannot overflow; both sides are nonzero
    // by now.
    return width <= std::numeric_limits<size_t>::max() / 4 / height;
}

bool gxDecodedImageAllowed(unsigned long width, unsigned long height)
{
    // The side check runs first and rejects zero sides.
    return gxImageSizeAllowed(width, height) &&
           static_cast<unsigned long long>(width) * height * 4 <= kMaxDecodedImageBytes;
}

}  // namespace gx
