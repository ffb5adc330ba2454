/*
 * Turns pixel data, decoded images, rendered text or PVR files into a GL texture and draws it as a
 * textured quad. Images and text pass through initPremultipliedATextureWithImage, which picks a
 * pixel format and converts the pixels, and then through initWithData, which creates the GL name,
 * uploads and records the sizes. PVR files bypass that path and take over a name their reader has
 * made. Two file-wide settings, the format for images with alpha and the premultiplied flag for
 * PVR files, are read at load time. One of the init methods has to succeed before the drawing and
 * filter methods have a texture to work on.
 */
#include "gx/textures/GXTexture2D.h"

#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXImage.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/textures/GXTextureETC.h"
#include "gx/textures/GXTexturePVR.h"

#include <cstdint>
#include <cstdlib>

namespace gx {

namespace {

// Read when an image with alpha is loaded, so a change affects later loads and leaves existing
// textures as they are.
GXTexture2DPixelFormat s_defaultAlphaPixelFormat = kGXTexture2DPixelFormat_Default;
// Copied into each texture that initWithPVRFile loads; it changes what the texture reports, not
// its pixels.
bool s_PVRHaveAlphaPremultiplied = false;

// The last two pixel arguments of glTexImage2D: which channels a pixel has, and how they are
// packed into bytes or 16-bit words.
struct UploadFormat {
    GLenum format;
    GLenum type;
};

// GL format and type of formats 0 to 7; the internal format equals the format.
const UploadFormat kUploadFormats[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE},          {GL_RGB, GL_UNSIGNED_BYTE},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5},    {GL_ALPHA, GL_UNSIGNED_BYTE},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE},     {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}, {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
};

// Indexed by the value of the pixel format, so the order must follow the enumeration.
const char* const kFormatNames[] = {"RGBA8888", "RGB888", "RGB565",   "A8",     "I8",
                                    "AI88",     "RGBA4444", "RGB5A1", "PVRTC4", "PVRTC2"};

// A maximum of zero or less rejects every size. The sign is tested first because a negative
// maximum cast to unsigned would become a huge limit.
bool fitsMaxTextureSize(unsigned int width, unsigned int height)
{
    const int maxSize = GXConfiguration::sharedConfiguration()->getMaxTextureSize();
    return maxSize > 0 && width <= unsigned(maxSize) && height <= unsigned(maxSize);
}

// Converts 32-bit (R, G, B, A) or 24-bit (R, G, B) pixels into the format;
// null when the image's own data is uploaded as it is.
void* convertPixels(const unsigned char* in, size_t pixels, bool hasAlpha, GXTexture2DPixelFormat format)
{
    // Only the RGB565 and RGB888 cases deal with input that lacks alpha. The other conversions
    // read in[3] and always advance by 4, so they need 32-bit input.
    const size_t step = hasAlpha ? 4 : 3;
    switch (format) {
    // Keeps the top 5, 6 and 5 bits of the channels. For example (255, 128, 0) gives 31 << 11 | 32
    // << 5 | 0, which is 0xFC00. The caller frees the buffer.
    case kGXTexture2DPixelFormat_RGB565: {
        uint16_t* out = static_cast<uint16_t*>(std::malloc(pixels * 2));
        for (size_t i = 0; out && i < pixels; ++i, in += step)
            out[i] = uint16_t((in[0] >> 3) << 11 | (in[1] >> 2) << 5 | in[2] >> 3);
        return out;
    }
    // Keeps the top four bits of each channel, red highest: (255, 128, 0, 255) becomes 0xF80F.
    case kGXTexture2DPixelFormat_RGBA4444: {
        uint16_t* out = static_cast<uint16_t*>(std::malloc(pixels * 2));
        for (size_t i = 0; out && i < pixels; ++i, in += 4)
            out[i] = uint16_t((in[0] >> 4) << 12 | (in[1] >> 4) << 8 | (in[2] >> 4) << 4 | in[3] >> 4);
        return out;
    }
    // Alpha shrinks to its top bit, so 127 becomes 0 and 128 becomes 1. For example (255, 128, 0,
    // 255) becomes 0xFC01.
    case kGXTexture2DPixelFormat_RGB5A1: {
        uint16_t* out = static_cast<uint16_t*>(std::malloc(pixels * 2));
        for (size_t i = 0; out && i < pixels; ++i, in += 4)
            out[i] = uint16_t((in[0] >> 3) << 11 | (in[1] >> 3) << 6 | (in[2] >> 3) << 1 | in[3] >> 7);
        return out;
    }
    // Keeps the alpha byte alone and drops the colour.
    case kGXTexture2DPixelFormat_A8: {
        unsigned char* out = static_cast<unsigned char*>(std::malloc(pixels));
        for (size_t i = 0; out && i < pixels; ++i, in += 4)
            out[i] = in[3];
        return out;
    }
    // Input without alpha is already three tight bytes per pixel and needs no copy; otherwise
    // every fourth byte is dropped.
    case kGXTexture2DPixelFormat_RGB888: {
        if (!hasAlpha)
            return nullptr;
        unsigned char* out = static_cast<unsigned char*>(std::malloc(pixels * 3));
        for (size_t i = 0; out && i < pixels; ++i, in += 4) {
            out[3 * i] = in[0];
            out[3 * i + 1] = in[1];
            out[3 * i + 2] = in[2];
        }
        return out;
    }
    default:
        return nullptr;
    }
}

}  // namespace

// A name of 0 means that no GL texture was made, as after an init that failed early. A GL context
// must still be current here when there is a name to delete.
GXTexture2D::~GXTexture2D()
{
    if (m_pShaderProgram)
        m_pShaderProgram->release();
    if (m_uName != 0)
        gxGLDeleteTexture(m_uName);
}

// With a scale factor of 2, a content width of 200 pixels is reported as 100 points.
GXSize GXTexture2D::getContentSize()
{
    const float scale = GXDirector::sharedDirector()->getContentScaleFactor();
    return GXSize(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

// Retains the new program before releasing the old one, so that setting the same program again
// cannot destroy it in between. Null just drops the current one.
void GXTexture2D::setShaderProgram(GXGLProgram* program)
{
    if (program)
        program->retain();
    if (m_pShaderProgram)
        m_pShaderProgram->release();
    m_pShaderProgram = program;
}

// Data must hold tightly packed rows in the given format. With null data GL still allocates the
// storage, but its contents are undefined. The new texture stays bound afterwards.
bool GXTexture2D::initWithData(const void* data, GXTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const GXSize& contentSize)
{
    // RGB888 is uploaded as three bytes per pixel, while bitsPerPixelForFormat reports 32 for it.
    // Using 32 here would give a wrong row length and so a wrong alignment.
    const unsigned int bitsPerPixel =
        pixelFormat == kGXTexture2DPixelFormat_RGB888 ? 24 : bitsPerPixelForFormat(pixelFormat);
    // GL assumes that each row starts at a multiple of the unpack alignment, so the largest one
    // that divides the row is chosen. An RGB888 row of 3 pixels has 9 bytes and needs 1; with 4,
    // GL would skip to byte 12 for the next row. Ten RGB565 pixels take 20 bytes and allow 4.
    const uint64_t bytesPerRow = uint64_t(pixelsWide) * bitsPerPixel / 8;
    GLint alignment = 1;
    if (bytesPerRow % 8 == 0)
        alignment = 8;
    else if (bytesPerRow % 4 == 0)
        alignment = 4;
    else if (bytesPerRow % 2 == 0)
        alignment = 2;
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

    glGenTextures(1, &m_uName);
    gxGLBindTexture2D(m_uName);
    // There are no mipmaps yet, and the default minifying filter of GL expects them; without this
    // change the texture would be incomplete. Clamping also lets OpenGL ES 2.0 accept sizes that
    // are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Keeps the index within the eight rows of kUploadFormats. The PVRTC formats have no row
    // there, so no pixels are uploaded for them.
    if (pixelFormat >= kGXTexture2DPixelFormat_RGBA8888 && pixelFormat <= kGXTexture2DPixelFormat_RGB5A1) {
        const UploadFormat& upload = kUploadFormats[pixelFormat];
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), static_cast<GLsizei>(pixelsWide),
                     static_cast<GLsizei>(pixelsHigh), 0, upload.format, upload.type, data);
    }

    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // The share of the texture that the content covers: 100 content pixels in a 128 pixel texture
    // give 0.78125. A zero size gives 0 instead of a division by zero.
    m_fMaxS = pixelsWide ? contentSize.width / static_cast<float>(pixelsWide) : 0;
    m_fMaxT = pixelsHigh ? contentSize.height / static_cast<float>(pixelsHigh) : 0;
    // Both flags go back to false on each call, so a caller that knows better must set them
    // afterwards.
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTexture));
    return true;
}

bool GXTexture2D::initWithImage(GXImage* image)
{
    if (!image)
        return false;
    const unsigned int width = image->getWidth();
    const unsigned int height = image->getHeight();
    if (!fitsMaxTextureSize(width, height))
        return false;
    return initPremultipliedATextureWithImage(image, width, height);
}

// Image must not be null, and width times height must not exceed the pixels it holds, because that
// many are read. The size limit is checked by the callers, not here.
bool GXTexture2D::initPremultipliedATextureWithImage(GXImage* image, unsigned int width, unsigned int height)
{
    const bool hasAlpha = image->hasAlpha();
    GXTexture2DPixelFormat format;
    // The default format applies only to images with alpha. Opaque ones become RGB888 from 8 bits
    // per component upwards and RGB565 below that.
    if (hasAlpha)
        format = s_defaultAlphaPixelFormat;
    else
        format = image->getBitsPerComponent() >= 8 ? kGXTexture2DPixelFormat_RGB888 : kGXTexture2DPixelFormat_RGB565;

    unsigned char* pixels = image->getData();
    // Widening width before the multiplication keeps the product from wrapping at 32 bits where
    // size_t is larger.
    void* converted = pixels ? convertPixels(pixels, size_t(width) * height, hasAlpha, format) : nullptr;
    const GXSize contentSize(image->getWidth(), image->getHeight());
    initWithData(converted ? converted : pixels, format, width, height, contentSize);
    // GL has copied the pixels by the time glTexImage2D returns, so the buffer can go. Freeing
    // null does nothing.
    std::free(converted);

    // Has to follow initWithData, which resets this flag to false.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

// The text is rendered into a temporary image, which then takes the same route as a loaded one.
bool GXTexture2D::initWithString(const char* text, gxFontDefinition* textDefinition)
{
    // Rows are the vertical alignment and columns the horizontal one: bottom (2) with centre (1)
    // selects kAlignBottom.
    static const GXImage::ETextAlign kAlignments[3][3] = {
        {GXImage::kAlignTopLeft, GXImage::kAlignTop, GXImage::kAlignTopRight},
        {GXImage::kAlignLeft, GXImage::kAlignCenter, GXImage::kAlignRight},
        {GXImage::kAlignBottomLeft, GXImage::kAlignBottom, GXImage::kAlignBottomRight},
    };
    if (!textDefinition)
        return false;
    // The value serves as a row index below, so anything outside 0 to 2 is refused first.
    const int vertical = textDefinition->m_vertAlignment;
    if (vertical < kGXVerticalTextAlignmentTop || vertical > kGXVerticalTextAlignmentBottom)
        return false;
    const int horizontal = textDefinition->m_alignment;
    // Anything but left or centre counts as right, which keeps the column within the table.
    const int column = horizontal == kGXTextAlignmentLeft ? 0 : horizontal == kGXTextAlignmentCenter ? 1 : 2;
    const GXImage::ETextAlign alignment = kAlignments[vertical][column];

    const gxFontShadow& shadow = textDefinition->m_shadow;
    const gxFontStroke& stroke = textDefinition->m_stroke;
    const bool shadowEnabled = shadow.m_shadowEnabled;
    const bool strokeEnabled = stroke.m_strokeEnabled;

    GXImage* image = new GXImage();
    // Colour bytes are scaled to the range 0 to 1, so 128 becomes about 0.502. The values of a
    // disabled shadow or stroke are passed as 0, whatever the definition holds.
    const bool rendered = image->initWithStringShadowStroke(
        text, static_cast<int>(textDefinition->m_dimensions.width),
        static_cast<int>(textDefinition->m_dimensions.height), alignment, textDefinition->m_fontName.c_str(),
        textDefinition->m_fontSize, textDefinition->m_fontFillColor[0] / 255.0f,
        textDefinition->m_fontFillColor[1] / 255.0f, textDefinition->m_fontFillColor[2] / 255.0f, shadowEnabled,
        shadowEnabled ? shadow.m_shadowOffset.width : 0, shadowEnabled ? shadow.m_shadowOffset.height : 0,
        shadowEnabled ? shadow.m_shadowOpacity : 0, shadowEnabled ? shadow.m_shadowBlur : 0, strokeEnabled,
        strokeEnabled ? stroke.m_strokeColor[0] / 255.0f : 0, strokeEnabled ? stroke.m_strokeColor[1] / 255.0f : 0,
        strokeEnabled ? stroke.m_strokeColor[2] / 255.0f : 0, strokeEnabled ? stroke.m_strokeSize : 0);
    // The size is looked at only once rendering has succeeded, and the upload runs only if that
    // size fits.
    const bool made = rendered && fitsMaxTextureSize(image->getWidth(), image->getHeight()) &&
                      initPremultipliedATextureWithImage(image, image->getWidth(), image->getHeight());
    image->release();
    return made;
}

bool GXTexture2D::initWithPVRFile(const char* file)
{
    GXTexturePVR* pvr = new GXTexturePVR();
    if (!pvr->initWithContentsOfFile(file))
        return false;  // the reader has released itself
    // The reader is released below while its GL name lives on in this object, whose destructor
    // deletes it. The reader must therefore be told first to leave the name alone.
    pvr->setRetainName(true);
    m_uName = pvr->getName();
    // The content fills the whole texture, so both shares are 1 and the content size equals the
    // pixel size.
    m_fMaxS = 1;
    m_fMaxT = 1;
    m_uPixelsWide = pvr->getWidth();
    m_uPixelsHigh = pvr->getHeight();
    m_tContentSize = GXSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
    m_bHasPremultipliedAlpha = s_PVRHaveAlphaPremultiplied;
    m_ePixelFormat = pvr->getFormat();
    // A count of 1 is the base image alone, which the mipmap filters cannot use.
    m_bHasMipmaps = pvr->getNumberOfMipmaps() > 1;
    pvr->release();
    return true;
}

bool GXTexture2D::initWithETCFile(const char* file)
{
    GXTextureETC* etc = new GXTextureETC();
    etc->initWithFile(file);
    etc->release();
    return false;
}

void GXTexture2D::drawAtPoint(const GXPoint& point)
{
    // Pixel size times share gives back the content size: 128 * 0.78125 is 100. Changing the share
    // with setMaxS or setMaxT thus also changes the size drawn.
    const GLfloat width = static_cast<GLfloat>(m_uPixelsWide) * m_fMaxS;
    const GLfloat height = static_cast<GLfloat>(m_uPixelsHigh) * m_fMaxT;
    const GLfloat vertices[] = {point.x, point.y, point.x + width, point.y,
                                point.x, point.y + height, point.x + width, point.y + height};
    // The corners run lower left, lower right, upper left, upper right. T is at its maximum at the
    // bottom because the first row of the data, the top of an image, lies at T 0.
    const GLfloat coordinates[] = {0, m_fMaxT, m_fMaxS, m_fMaxT, 0, 0, m_fMaxS, 0};
    drawQuad(vertices, coordinates);
}

void GXTexture2D::drawInRect(const GXRect& rect)
{
    const GXPoint& o = rect.origin;
    const GXSize& s = rect.size;
    const GLfloat vertices[] = {o.x, o.y, o.x + s.width, o.y, o.x, o.y + s.height, o.x + s.width, o.y + s.height};
    const GLfloat coordinates[] = {0, m_fMaxT, m_fMaxS, m_fMaxT, 0, 0, m_fMaxS, 0};
    drawQuad(vertices, coordinates);
}

// Expects four x, y pairs and four s, t pairs in triangle strip order. Without a shader program
// nothing is drawn; initWithData sets one.
void GXTexture2D::drawQuad(const GLfloat* vertices, const GLfloat* coordinates)
{
    if (!m_pShaderProgram)
        return;
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position | kGXVertexAttribFlag_TexCoords);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    gxGLBindTexture2D(m_uName);
    // With no array buffer bound, GL takes the two pointers below as client memory; otherwise it
    // would read them as offsets into that buffer. The arrays need to live only until glDrawArrays
    // returns.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++g_uNumberOfDraws;
}

// The parameters go to whichever texture is bound, hence the bind first. texParams must not be
// null. A minifying filter that uses mipmaps needs a full set of levels, or the texture is
// incomplete.
void GXTexture2D::setTexParameters(gxTexParams* texParams)
{
    gxGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(texParams->minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(texParams->magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(texParams->wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(texParams->wrapT));
}

void GXTexture2D::setAntiAliasTexParameters()
{
    gxGLBindTexture2D(m_uName);
    // Mipmaps are used only if they exist, so this choice reflects the moment of the call; call it
    // again after generateMipmap to benefit from them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_bHasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GXTexture2D::setAliasTexParameters()
{
    gxGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Leaves the filters unchanged, so the new levels are not sampled until a mipmap filter is set.
// Core OpenGL ES 2.0 requires both sides to be powers of two.
void GXTexture2D::generateMipmap()
{
    gxGLBindTexture2D(m_uName);
    glGenerateMipmap(GL_TEXTURE_2D);
    m_bHasMipmaps = true;
}

unsigned int GXTexture2D::bitsPerPixelForFormat(GXTexture2DPixelFormat format)
{
    // One entry for each format, in enumeration order. A value outside the table yields
    // 0xFFFFFFFF, which callers must not use as a size.
    static const unsigned int kBits[] = {32, 32, 16, 8, 8, 16, 16, 16, 4, 2};
    const unsigned int index = static_cast<unsigned int>(format);
    return index < sizeof(kBits) / sizeof(kBits[0]) ? kBits[index] : 0xFFFFFFFFu;
}

const char* GXTexture2D::stringForFormat() const
{
    // A negative value turns into a large unsigned one, so a single comparison covers both ends.
    const unsigned int index = static_cast<unsigned int>(m_ePixelFormat);
    return index < sizeof(kFormatNames) / sizeof(kFormatNames[0]) ? kFormatNames[index] : nullptr;
}

void GXTexture2D::setDefaultAlphaPixelFormat(GXTexture2DPixelFormat format)
{
    s_defaultAlphaPixelFormat = format;
}

GXTexture2DPixelFormat GXTexture2D::defaultAlphaPixelFormat()
{
    return s_defaultAlphaPixelFormat;
}

void GXTexture2D::PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    s_PVRHaveAlphaPremultiplied = haveAlphaPremultiplied;
}

// The memory must come from malloc or a related function, since it goes to free.
void GXTexture2D::releaseData(void* data)
{
    std::free(data);
}

// Hands the same pointer back without copying it, so ownership does not change.
void* GXTexture2D::keepData(void* data, unsigned int)
{
    return data;
}

}  // namespace gx
