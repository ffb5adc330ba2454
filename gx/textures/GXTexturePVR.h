#ifndef GX_TEXTURES_GXTEXTUREPVR_H
#define GX_TEXTURES_GXTEXTUREPVR_H

#include "gx/cocoa/GXObject.h"
#include "gx/textures/GXTexture2D.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace gx {

// One supported PVR pixel layout and how GL takes it.
struct gxPVRTexturePixelFormatInfo {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    uint32_t bpp;
    bool compressed;
    bool alpha;
    GXTexture2DPixelFormat gxPixelFormat;
};

// One mipmap level: a pointer into the file data and its length in bytes.
struct gxPVRMipmap {
    const unsigned char* address;
    unsigned int len;
};

constexpr unsigned int GX_PVRMIPMAP_MAX = 16;

// Reads a PVR texture (version 2 or 3; plain, ".ccz" or gzip) and uploads all
// of its mipmap levels as one GL texture. Main thread only.
class GXTexturePVR : public GXObject {
public:
    GXTexturePVR() = default;
    ~GXTexturePVR() override;

    // Reads, unpacks and uploads. On failure the object releases itself:
    // the caller must neither use nor release it afterwards.
    bool initWithContentsOfFile(const char* path);

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool isForcePremultipliedAlpha() const { return m_bForcePremultipliedAlpha; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    GXTexture2DPixelFormat getFormat() const { return m_eFormat; }
    // When true the GL texture outlives the reader.
    void setRetainName(bool retainName) { m_bRetainName = retainName; }

private:
    bool unpackPVRv2Data(const unsigned char* data, unsigned int len);
    bool unpackPVRv3Data(const unsigned char* data, unsigned int len);
    // Cuts one level of the given size from the data; false when no slot is left.
    bool addLevel(const unsigned char* data, uint64_t available, uint64_t size);
    bool createGLTexture();
    void reset();

    gxPVRMipmap m_asMipmaps[GX_PVRMIPMAP_MAX] = {};
    unsigned int m_uNumberOfMipmaps = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
    GLuint m_uName = 0;
    bool m_bHasAlpha = false;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bForcePremultipliedAlpha = false;
    bool m_bRetainName = false;
    GXTexture2DPixelFormat m_eFormat = kGXTexture2DPixelFormat_Default;
    const gxPVRTexturePixelFormatInfo* m_pPixelFormatInfo = nullptr;
};

}  // namespace gx

#endif
