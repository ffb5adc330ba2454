#ifndef GX_PLATFORM_GXIMAGESIZELIMIT_H
#define GX_PLATFORM_GXIMAGESIZELIMIT_H

namespace gx {

// Until the engine configuration knows the GL implementation's maximum
// texture size, images are limited to this many pixels a side.
constexpr int kDefaultMaxImageSize = 4096;
// Bytes of RGBA pixels a decoded image may take, whatever its file stores.
constexpr unsigned long long kMaxDecodedImageBytes = 64ull << 20;

// Largest width or height an image may have.
int gxMaxImageSize();

// True when the image may be decoded: both sides in 1..gxMaxImageSize() and
// width × height × 4 bytes representable.
bool gxImageSizeAllowed(unsigned long width, unsigned long height);

// True when a decoder may make the image: gxImageSizeAllowed and
// width × height × 4 within kMaxDecodedImageBytes.
bool gxDecodedImageAllowed(unsigned long width, unsigned long height);

}  // namespace gx

#endif
