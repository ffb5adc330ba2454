/*
 * Fills an image with RGBA pixels from files, encoded bytes, raw pixels or rendered text, and
 * writes it back out as PNG or JPEG. The file initialisers load bytes and pass them to
 * initWithImageData, which picks the WebP path, the raw path or the general codec. Each path sets
 * the members only once its pixels are complete, so a failed call leaves the image empty and
 * another initialiser may still be tried. The pixel buffer belongs to the image, and saveToFile
 * works on a copy of it.
 */
#include "gx/platform/GXImage.h"

#include "gx/platform/GXFileUtils.h"
#include "gx/platform/GXImageSizeLimit.h"
#include "gx/platform/linux/GXImageCodec.h"
#include "gx/platform/linux/GXTextRenderer.h"

#include <webp/decode.h>

#include <cstring>
#include <new>
#include <string>

namespace gx {

GXImage::GXImage()
    : m_nWidth(0), m_nHeight(0), m_nBitsPerComponent(0), m_pData(nullptr), m_bHasAlpha(false), m_bPreMulti(false)
{
}

GXImage::~GXImage()
{
    // Every path that sets m_pData must hand over new[] memory, including the buffers taken from
    // the codec and the text renderer.
    delete[] m_pData;
}

bool GXImage::initWithImageFile(const char* strPath, EImageFormat imageType)
{
    if (!strPath)
        return false;
    std::string fullPath = GXFileUtils::sharedFileUtils()->fullPathForFilename(strPath);
    // The string must outlive this call, because only its character pointer is passed on.
    return initWithImageFileThreadSafe(fullPath.c_str(), imageType);
}

// Skips the search-path lookup, so fullpath has to be usable as it stands.
bool GXImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType)
{
    unsigned long size = 0;
    unsigned char* bytes = GXFileUtils::sharedFileUtils()->getFileData(fullpath, "rb", &size);
    bool ok = false;
    // The length is passed on as an int, so a file above that range is refused instead of being
    // given a wrong or negative length.
    if (bytes && size > 0 && size <= static_cast<unsigned long>(__INT_MAX__))
        ok = initWithImageData(bytes, static_cast<int>(size), imageType, 0, 0, 8);
    // Reached on failure too; the initialisers keep no pointer into these bytes, and deleting null
    // does nothing.
    delete[] bytes;
    return ok;
}

bool GXImage::initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, int nWidth, int nHeight,
                                int nBitsPerComponent)
{
    // An image is filled once; a second fill would lose the first one's pixels.
    if (!pData || nDataLen <= 0 || m_pData)
        return false;
    const unsigned char* bytes = static_cast<const unsigned char*>(pData);
    // WebP and raw data are chosen by the caller's format alone; every other value, even kFmtJpg
    // for PNG bytes, goes to the codec.
    if (eFmt == kFmtWebp)
        return initWithWebpData(bytes, nDataLen);
    if (eFmt == kFmtRawData)
        return initWithRawData(bytes, nDataLen, nWidth, nHeight, nBitsPerComponent);
    GXDecodedBitmap bitmap;
    if (!GXImageCodec::decode(bytes, static_cast<size_t>(nDataLen), &bitmap))
        return false;
    m_nWidth = static_cast<unsigned short>(bitmap.width);
    m_nHeight = static_cast<unsigned short>(bitmap.height);
    // Ownership of the decoded buffer passes to the image here; there is no second copy.
    m_pData = bitmap.data;
    m_bPreMulti = bitmap.premultiplied;
    m_bHasAlpha = true;
    m_nBitsPerComponent = 8;
    return true;
}

bool GXImage::initWithRawData(const unsigned char* data, int dataLen, int width, int height, int bitsPerComponent)
{
    // The size is checked before the multiplication below, so the byte length cannot overflow.
    // Unlike WebP, raw pixels are held only to the side limit, not to the byte cap for decoded
    // images.
    if (width <= 0 || height <= 0 || !gxImageSizeAllowed(static_cast<unsigned long>(width),
                                                         static_cast<unsigned long>(height)))
        return false;
    size_t length = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // A 2 × 3 image needs 24 bytes; fewer are refused and extra ones are ignored.
    if (static_cast<size_t>(dataLen) < length)
        return false;
    m_pData = new (std::nothrow) unsigned char[length];
    if (!m_pData)
        return false;
    // The pixels are copied, so the caller keeps its own buffer. m_bPreMulti stays false, which
    // makes saveToFile treat them as straight colours.
    std::memcpy(m_pData, data, length);
    m_nWidth = static_cast<unsigned short>(width);
    m_nHeight = static_cast<unsigned short>(height);
    m_nBitsPerComponent = bitsPerComponent;
    m_bHasAlpha = true;
    return true;
}

bool GXImage::initWithWebpData(const unsigned char* data, int dataLen)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return false;
    // Reads only the header, so the dimensions can be judged before memory is allocated for them.
    if (WebPGetFeatures(data, static_cast<size_t>(dataLen), &config.input) != VP8_STATUS_OK)
        return false;
    int width = config.input.width;
    int height = config.input.height;
    if (width <= 0 || height <= 0 ||
        !gxDecodedImageAllowed(static_cast<unsigned long>(width), static_cast<unsigned long>(height)))
        return false;
    size_t stride = static_cast<size_t>(width) * 4;
    // 4096 × 4096 gives 67,108,864 bytes, exactly the cap, and passes; 8192 × 4096 is refused even
    // where the GL limit allows such a side.
    size_t size = stride * static_cast<size_t>(height);
    unsigned char* pixels = new (std::nothrow) unsigned char[size];
    if (!pixels)
        return false;
    config.output.colorspace = MODE_RGBA;
    // Makes the decoder write straight into pixels, which therefore stays ours to free or keep.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = static_cast<int>(stride);
    config.output.u.RGBA.size = size;
    if (WebPDecode(data, static_cast<size_t>(dataLen), &config) != VP8_STATUS_OK) {
        delete[] pixels;
        return false;
    }
    m_pData = pixels;
    m_nWidth = static_cast<unsigned short>(width);
    m_nHeight = static_cast<unsigned short>(height);
    m_nBitsPerComponent = 8;
    m_bHasAlpha = true;
    m_bPreMulti = false;
    return true;
}

bool GXImage::initWithString(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask,
                             const char* pFontName, int nSize)
{
    // Plain text is the styled case in white, with no shadow and no stroke.
    return initWithStringShadowStroke(pText, nWidth, nHeight, eAlignMask, pFontName, nSize, 1, 1, 1, false, 0, 0,
                                      0, 0, false, 1, 1, 1, 1);
}

bool GXImage::initWithStringShadowStroke(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask,
                                         const char* pFontName, int nSize, float textTintR, float textTintG,
                                         float textTintB, bool shadow, float shadowOffsetX, float shadowOffsetY,
                                         float, float shadowBlur, bool stroke, float strokeR, float strokeG,
                                         float strokeB, float strokeSize)
{
    if (!pText || m_pData)
        return false;
    GXTextStyle style;
    style.fontName = pFontName ? pFontName : "";
    style.fontSize = nSize;
    style.fill[0] = textTintR;
    style.fill[1] = textTintG;
    style.fill[2] = textTintB;
    style.shadow = shadow;
    style.shadowOffsetX = shadowOffsetX;
    style.shadowOffsetY = shadowOffsetY;
    style.shadowBlur = shadowBlur;
    style.stroke = stroke;
    style.strokeColor[0] = strokeR;
    style.strokeColor[1] = strokeG;
    style.strokeColor[2] = strokeB;
    style.strokeSize = strokeSize;
    GXDecodedBitmap bitmap;
    if (!GXTextRenderer::render(pText, nWidth, nHeight, static_cast<int>(eAlignMask), style, &bitmap))
        return false;
    m_nWidth = static_cast<unsigned short>(bitmap.width);
    m_nHeight = static_cast<unsigned short>(bitmap.height);
    m_pData = bitmap.data;
    m_nBitsPerComponent = 8;
    m_bHasAlpha = true;
    // Rendered text holds premultiplied colours; saveToFile relies on this flag to undo that for a
    // PNG with alpha.
    m_bPreMulti = true;
    return true;
}

bool GXImage::saveToFile(const char* pszFilePath, bool bIsToRGB)
{
    if (!pszFilePath || !m_pData || m_nWidth == 0 || m_nHeight == 0)
        return false;
    std::string path = pszFilePath;
    // The match is case-sensitive and may be anywhere in the path: "a.png.bak" is written as PNG,
    // "A.PNG" as JPEG.
    bool png = path.find(".png") != std::string::npos;
    size_t pixels = static_cast<size_t>(m_nWidth) * m_nHeight;
    // Alpha survives only in a PNG saved with bIsToRGB false. Otherwise the colours are written as
    // stored, so premultiplied pixels look as if laid over black.
    bool keepAlpha = png && m_bHasAlpha && !bIsToRGB;
    unsigned char* copy = new (std::nothrow) unsigned char[pixels * (keepAlpha ? 4 : 3)];
    if (!copy)
        return false;
    const unsigned char* source = m_pData;
    unsigned char* target = copy;
    for (size_t i = 0; i < pixels; ++i, source += 4) {
        unsigned int alpha = source[3];
        // PNG stores straight colours: undo the premultiplication.
        bool straighten = keepAlpha && m_bPreMulti && alpha > 0 && alpha < 255;
        // Alpha 0 is left out of the straightening because it would divide by zero, and 255
        // because it changes nothing.
        for (int c = 0; c < 3; ++c) {
            unsigned int value = source[c];
            // Rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 = 128. A colour at
            // or above its alpha is held at 255 so that it fits a byte.
            if (straighten)
                value = value >= alpha ? 255 : (value * 255 + alpha / 2) / alpha;
            *target++ = static_cast<unsigned char>(value);
        }
        if (keepAlpha)
            *target++ = source[3];
    }
    bool ok = png ? GXImageCodec::writePng(path, copy, m_nWidth, m_nHeight, keepAlpha)
                  : GXImageCodec::writeJpeg(path, copy, m_nWidth, m_nHeight);
    delete[] copy;
    return ok;
}

}  // namespace gx
