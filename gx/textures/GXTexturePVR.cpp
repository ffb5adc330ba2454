/*
 * Turns the bytes of a PVR file into one GL texture. initWithContentsOfFile reads and unpacks the
 * file, offers the bytes to the version 2 parser and then to the version 3 parser, and lets
 * createGLTexture upload the result. The parsers upload nothing: they pick a kPixelFormats row,
 * set the size and alpha fields and cut the data into m_asMipmaps. Those entries point into the
 * file buffer, so the upload has to finish before the buffer is freed. Limits and format support
 * come from GXConfiguration.
 */
#include "gx/textures/GXTexturePVR.h"

#include "gx/GXConfiguration.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/support/zip_support/ZipUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gx {

namespace {

constexpr GLenum kGLBGRA = 0x80E1;
constexpr GLenum kGLPVRTC2RGB = 0x8C01;
constexpr GLenum kGLPVRTC2RGBA = 0x8C03;
constexpr GLenum kGLPVRTC4RGB = 0x8C00;
constexpr GLenum kGLPVRTC4RGBA = 0x8C02;

// The order of the rows matters: the code tables and Row refer to them by position, and the
// parsers recognise the BGRA row by its address. The 0xFFFFFFFF format and type of the compressed
// rows never reach GL, since glCompressedTexImage2D takes neither.
const gxPVRTexturePixelFormatInfo kPixelFormats[] = {
    {GL_RGBA, kGLBGRA, GL_UNSIGNED_BYTE, 32, false, true, kGXTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, kGXTexture2DPixelFormat_RGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true, kGXTexture2DPixelFormat_RGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true, kGXTexture2DPixelFormat_RGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, kGXTexture2DPixelFormat_RGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, kGXTexture2DPixelFormat_RGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, kGXTexture2DPixelFormat_A8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, kGXTexture2DPixelFormat_I8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true, kGXTexture2DPixelFormat_AI88},
    {kGLPVRTC2RGB, 0xFFFFFFFF, 0xFFFFFFFF, 2, true, false, kGXTexture2DPixelFormat_PVRTC2},
    {kGLPVRTC2RGBA, 0xFFFFFFFF, 0xFFFFFFFF, 2, true, true, kGXTexture2DPixelFormat_PVRTC2},
    {kGLPVRTC4RGB, 0xFFFFFFFF, 0xFFFFFFFF, 4, true, false, kGXTexture2DPixelFormat_PVRTC4},
    {kGLPVRTC4RGBA, 0xFFFFFFFF, 0xFFFFFFFF, 4, true, true, kGXTexture2DPixelFormat_PVRTC4},
};

enum Row { kBGRA8888 = 0, kPVRTC2RGB = 9, kPVRTC2RGBA = 10, kPVRTC4RGB = 11, kPVRTC4RGBA = 12 };

// Lookup tables in lookup order; without PVRTC support only the first nine
// entries are searched.
struct FormatCode {
    uint64_t code;
    int row;
};
// Holds only while both code tables list their nine uncompressed formats first. A PVRTC entry
// moved further up would be found even without PVRTC support.
constexpr unsigned int kUncompressedCodes = 9;

const FormatCode kV2Codes[] = {
    {0x1A, 0}, {0x12, 1}, {0x10, 2}, {0x11, 3}, {0x13, 4}, {0x15, 5},
    {0x1B, 6}, {0x16, 7}, {0x17, 8}, {0x18, kPVRTC2RGBA}, {0x19, kPVRTC4RGBA},
};

const FormatCode kV3Codes[] = {
    {0x0808080861726762ull, 0}, {0x0808080861626772ull, 1}, {0x0404040461626772ull, 2},
    {0x0105050561626772ull, 3}, {0x0005060500626772ull, 4}, {0x0008080800626772ull, 5},
    {0x0000000800000061ull, 6}, {0x000000080000006Cull, 7}, {0x000008080000616Cull, 8},
    {0, kPVRTC2RGB},            {1, kPVRTC2RGBA},           {2, kPVRTC4RGB},
    {3, kPVRTC4RGBA},
};

constexpr unsigned int kHeaderLength = 52;
constexpr uint32_t kV2Tag = 0x21525650;  // "PVR!"
constexpr unsigned int kV3FlagPremultiplied = 2;

uint32_t read32(const unsigned char* bytes)
{
    // Puts little-endian bytes together one by one, so the host's byte order and the alignment of
    // the data do not matter: 50 56 52 21 in hex gives 0x21525650, the version 2 tag.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

template <size_t N>
const gxPVRTexturePixelFormatInfo* lookUp(const FormatCode (&codes)[N], uint64_t code)
{
    const size_t searched = GXConfiguration::sharedConfiguration()->supportsPVRTC() ? N : kUncompressedCodes;
    for (size_t i = 0; i < searched; ++i) {
        if (codes[i].code == code)
            return &kPixelFormats[codes[i].row];
    }
    return nullptr;
}

bool isPowerOfTwo(uint32_t value)
{
    // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, but 6 & 5 is 4.
    // Zero is excluded by hand because it would pass the bit test.
    return value != 0 && (value & (value - 1)) == 0;
}

bool fitsMaxTextureSize(uint32_t width, uint32_t height)
{
    const int maxSize = GXConfiguration::sharedConfiguration()->getMaxTextureSize();
    // The limit is tested first because a negative one would turn into a huge unsigned number.
    // With a limit of zero every texture is refused.
    return maxSize > 0 && width <= uint32_t(maxSize) && height <= uint32_t(maxSize);
}

// Bytes a level of the row takes: PVRTC in 8 x 4 or 4 x 4 blocks, the rest in
// single pixels, at least 2 x 2 blocks.
uint64_t levelSize(const gxPVRTexturePixelFormatInfo* info, uint32_t width, uint32_t height)
{
    uint64_t blockWidth = 1, blockHeight = 1;
    if (info->compressed) {
        blockWidth = info->bpp == 2 ? 8 : 4;
        blockHeight = 4;
    }
    // A 256 x 256 level at 4 bits has 64 x 64 blocks of 8 bytes, 32768 in all. An 8 x 8 level at 2
    // bits has 1 x 2 blocks, raised to 2 x 2, so 32 bytes.
    const uint64_t wide = std::max<uint64_t>(width / blockWidth, 2);
    const uint64_t high = std::max<uint64_t>(height / blockHeight, 2);
    return wide * high * (blockWidth * blockHeight * info->bpp / 8);
}

// Bytes the upload of one level reads (unpack alignment 1).
uint64_t uploadSize(const gxPVRTexturePixelFormatInfo* info, uint32_t width, uint32_t height)
{
    // Differs from levelSize for small uncompressed levels: a 1 x 1 level of 32 bits counts as 16
    // bytes there, but its upload reads only 4.
    return info->compressed ? levelSize(info, width, height) : uint64_t(width) * height * info->bpp / 8;
}

uint32_t half(uint32_t value)
{
    // Stops at 1, so a 4 x 1 texture goes on to 2 x 1 and 1 x 1 and never reaches a zero side.
    return std::max<uint32_t>(value >> 1, 1);
}

void freeMalloced(unsigned char* data)
{
    std::free(data);
}

void freeNewed(unsigned char* data)
{
    delete[] data;
}

// The whole file, unpacked from a ".ccz" or gzip container as its name says:
// its length, or -1. *freeData frees *data.
long readPVRFile(const char* path, unsigned char** data, void (**freeData)(unsigned char*))
{
    std::string lowerCase = path;
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    *freeData = freeMalloced;
    if (lowerCase.find(".ccz") != std::string::npos)
        return ZipUtils::gxInflateGXZFile(path, data);
    if (lowerCase.find(".gz") != std::string::npos)
        return ZipUtils::gxInflateGZipFile(path, data);
    // This buffer is a new[] array, unlike the ones from the inflaters, so the matching free
    // function is swapped in with it.
    unsigned long size = 0;
    *data = GXFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
    *freeData = freeNewed;
    return *data ? static_cast<long>(size) : -1;
}

}  // namespace

GXTexturePVR::~GXTexturePVR()
{
    // With the name retained, whoever took it from getName has to delete the texture.
    if (m_uName != 0 && !m_bRetainName)
        gxGLDeleteTexture(m_uName);
}

void GXTexturePVR::reset()
{
    // m_uName is left out on purpose: createGLTexture deletes the old texture once the new levels
    // have passed its size check.
    std::memset(m_asMipmaps, 0, sizeof(m_asMipmaps));
    m_uNumberOfMipmaps = 0;
    m_uWidth = m_uHeight = 0;
    m_bHasAlpha = m_bHasPremultipliedAlpha = m_bForcePremultipliedAlpha = false;
    m_eFormat = kGXTexture2DPixelFormat_Default;
    m_pPixelFormatInfo = nullptr;
}

bool GXTexturePVR::initWithContentsOfFile(const char* path)
{
    unsigned char* data = nullptr;
    void (*freeData)(unsigned char*) = freeMalloced;
    const long length = path ? readPVRFile(path, &data, &freeData) : -1;
    if (length < 0 || length > long(UINT32_MAX) || !data) {
        if (data)
            freeData(data);
        release();
        return false;
    }

    reset();
    const unsigned int len = static_cast<unsigned int>(length);
    // The second parser runs only if the first refuses the data, and the upload only if one of
    // them accepts it.
    const bool loaded = (unpackPVRv2Data(data, len) || unpackPVRv3Data(data, len)) && createGLTexture();
    freeData(data);
    // The level addresses point into the buffer just freed, so they are wiped. The level count
    // stays for getNumberOfMipmaps.
    std::memset(m_asMipmaps, 0, sizeof(m_asMipmaps));
    if (!loaded) {
        release();
        return false;
    }
    return true;
}

bool GXTexturePVR::addLevel(const unsigned char* data, uint64_t available, uint64_t size)
{
    if (m_uNumberOfMipmaps >= GX_PVRMIPMAP_MAX)
        return false;
    m_asMipmaps[m_uNumberOfMipmaps].address = data;
    // The length is cut to the bytes that are left, so a level may be recorded short;
    // createGLTexture decides whether it is enough.
    m_asMipmaps[m_uNumberOfMipmaps].len = static_cast<unsigned int>(std::min(available, size));
    ++m_uNumberOfMipmaps;
    return true;
}

bool GXTexturePVR::unpackPVRv2Data(const unsigned char* data, unsigned int len)
{
    // The length test comes first: it keeps every header read in bounds and stops len -
    // kHeaderLength below from wrapping.
    if (len < kHeaderLength || read32(data + 44) != kV2Tag)
        return false;
    const uint32_t height = read32(data + 4);
    const uint32_t width = read32(data + 8);
    const uint32_t formatCode = read32(data + 16) & 0xFF;
    const uint32_t dataLength = read32(data + 20);
    const uint32_t alphaMask = read32(data + 40);

    if (!fitsMaxTextureSize(width, height))
        return false;
    if (!GXConfiguration::sharedConfiguration()->supportsNPOT() && (!isPowerOfTwo(width) || !isPowerOfTwo(height)))
        return false;
    const gxPVRTexturePixelFormatInfo* info = lookUp(kV2Codes, formatCode);
    if (!info || dataLength > len - kHeaderLength)
        return false;

    m_pPixelFormatInfo = info;
    m_uWidth = width;
    m_uHeight = height;
    // Alpha comes from the header's mask and not from the table row, unlike in version 3.
    m_bHasAlpha = alphaMask != 0;
    m_eFormat = info->gxPixelFormat;

    const unsigned char* bytes = data + kHeaderLength;
    uint64_t offset = 0;
    uint32_t levelWidth = width, levelHeight = height;
    // Levels are cut until the data is used up. For 4 x 4 pixels of 32 bits and 84 bytes, they
    // start at 0, 64 and 80; the last is sized at 16 bytes but gets the 4 that remain, just what a
    // 1 x 1 upload reads. A level takes at least 4 bytes, so the loop always advances.
    while (offset < dataLength) {
        if (info == &kPixelFormats[kBGRA8888] && !GXConfiguration::sharedConfiguration()->supportsBGRA8888())
            return false;
        const uint64_t size = levelSize(info, levelWidth, levelHeight);
        if (!addLevel(bytes + offset, dataLength - offset, size))
            return false;
        offset += size;
        levelWidth = half(levelWidth);
        levelHeight = half(levelHeight);
    }
    return true;
}

bool GXTexturePVR::unpackPVRv3Data(const unsigned char* data, unsigned int len)
{
    if (len < kHeaderLength || data[0] != 'P' || data[1] != 'V' || data[2] != 'R' || data[3] != 3)
        return false;
    const uint32_t flags = read32(data + 4);
    // The word at offset 12 is the upper half: 0x04040404 there and 0x61626772 at offset 8 make
    // 0x0404040461626772, which is row 2.
    const uint64_t formatCode = uint64_t(read32(data + 12)) << 32 | read32(data + 8);
    const gxPVRTexturePixelFormatInfo* info = lookUp(kV3Codes, formatCode);
    if (!info)
        return false;
    m_pPixelFormatInfo = info;
    m_eFormat = info->gxPixelFormat;
    m_bHasAlpha = info->alpha;
    m_bForcePremultipliedAlpha = true;
    m_bHasPremultipliedAlpha = (flags & kV3FlagPremultiplied) != 0;

    const uint32_t height = read32(data + 24);
    const uint32_t width = read32(data + 28);
    const uint32_t levels = read32(data + 44);
    const uint32_t metadata = read32(data + 48);
    // Bounding levels here is why the loop below can ignore what addLevel returns, and bounding
    // metadata keeps the start of the pixels within the file.
    if (!fitsMaxTextureSize(width, height) || levels > GX_PVRMIPMAP_MAX || metadata > len - kHeaderLength)
        return false;
    m_uWidth = width;
    m_uHeight = height;

    const uint64_t start = uint64_t(kHeaderLength) + metadata;
    uint64_t offset = start;
    uint32_t levelWidth = width, levelHeight = height;
    for (uint32_t i = 0; i < levels; ++i) {
        if (info == &kPixelFormats[kBGRA8888] && !GXConfiguration::sharedConfiguration()->supportsBGRA8888())
            return false;
        const uint64_t size = levelSize(info, levelWidth, levelHeight);
        // Once the offset passes the end, the level gets length 0 and an address clamped to the
        // end of the data, so no pointer is formed beyond the buffer.
        const uint64_t available = offset < len ? len - offset : 0;
        addLevel(data + std::min<uint64_t>(offset, len), available, size);
        offset += size;
        levelWidth = half(levelWidth);
        levelHeight = half(levelHeight);
    }
    return true;
}

bool GXTexturePVR::createGLTexture()
{
    // Without levels there is nothing to upload; this counts as success and m_uName keeps its
    // value.
    if (m_uNumberOfMipmaps == 0)
        return true;
    const gxPVRTexturePixelFormatInfo* info = m_pPixelFormatInfo;
    if (info->compressed && !GXConfiguration::sharedConfiguration()->supportsPVRTC())
        return false;
    // Every level must hold the bytes its upload reads.
    uint32_t width = m_uWidth, height = m_uHeight;
    for (unsigned int i = 0; i < m_uNumberOfMipmaps; ++i) {
        if (m_asMipmaps[i].len < uploadSize(info, width, height))
            return false;
        width = half(width);
        height = half(height);
    }

    if (m_uName != 0)
        gxGLDeleteTexture(m_uName);
    // Rows are packed without padding. A 24-bit row 3 pixels wide has 9 bytes, while GL's default
    // alignment of 4 would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_uName);
    gxGLBindTexture2D(m_uName);
    // A mipmap filter needs the full chain of levels, so a texture with a single level gets plain
    // linear filtering or it could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_uNumberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Errors left by earlier calls must not count against these uploads.
    while (glGetError() != GL_NO_ERROR) {
    }
    width = m_uWidth;
    height = m_uHeight;
    for (unsigned int i = 0; i < m_uNumberOfMipmaps; ++i) {
        const GLint level = static_cast<GLint>(i);
        if (info->compressed) {
            glCompressedTexImage2D(GL_TEXTURE_2D, level, info->internalFormat, static_cast<GLsizei>(width),
                                   static_cast<GLsizei>(height), 0, static_cast<GLsizei>(m_asMipmaps[i].len),
                                   m_asMipmaps[i].address);
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(info->internalFormat),
                         static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, info->format, info->type,
                         m_asMipmaps[i].address);
        }
        // The half-filled texture is not deleted here: m_uName already names it, and the
        // destructor deletes it when initWithContentsOfFile releases the object, unless the name
        // is retained.
        if (glGetError() != GL_NO_ERROR)
            return false;
        width = half(width);
        height = half(height);
    }
    return true;
}

}  // namespace gx
