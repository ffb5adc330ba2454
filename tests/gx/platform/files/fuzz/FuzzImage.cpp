// Decodes arbitrary bytes through GXImage as the codec this target is built
// for (FUZZ_IMAGE_FORMAT); an image that loads must hold all of its pixels.
#include "gx/platform/GXImage.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > INT_MAX) {
        return 0;
    }
    std::vector<unsigned char> bytes(data, data + size);
    gx::GXImage* image = new gx::GXImage();
    if (image->initWithImageData(bytes.data(), static_cast<int>(size), gx::GXImage::FUZZ_IMAGE_FORMAT)) {
        const size_t length = size_t(image->getWidth()) * image->getHeight() * 4;
        if (length == 0 || !image->getData()) {
            std::abort();
        }
        // Touching both ends lets the address checker see a short buffer.
        volatile unsigned char edge = image->getData()[0] ^ image->getData()[length - 1];
        (void)edge;
    }
    image->release();
    return 0;
}
