#include "gx/platform/GXImageSizeLimit.h"

#include <cstddef>
#include <limits>

namespace gx {

int gxMaxImageSize()
{
    return kDefaultMaxImageSize;
}

bool gxImageSizeAllowed(unsigned long width, unsigned long height)
{
    unsigned long limit = static_cast<unsigned long>(gxMaxImageSize());
    if (width == 0 || height == 0 || width > limit || height > limit)
        return false;
    return width <= std::numeric_limits<size_t>::max() / 4 / height;
}

}  // namespace gx
