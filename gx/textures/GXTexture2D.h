#ifndef GX_TEXTURES_GXTEXTURE2D_H
#define GX_TEXTURES_GXTEXTURE2D_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

#include <GLES2/gl2.h>

#include <string>

namespace gx {

class GXGLProgram;
class GXImage;

typedef enum {
    kGXTexture2DPixelFormat_RGBA8888 = 0,
    kGXTexture2DPixelFormat_RGB888 = 1,
    kGXTexture2DPixelFormat_RGB565 = 2,
    kGXTexture2DPixelFormat_A8 = 3,
    kGXTexture2DPixelFormat_I8 = 4,
    kGXTexture2DPixelFormat_AI88 = 5,
    kGXTexture2DPixelFormat_RGBA4444 = 6,
    kGXTexture2DPixelFormat_RGB5A1 = 7,
    kGXTexture2DPixelFormat_PVRTC4 = 8,
    kGXTexture2DPixelFormat_PVRTC2 = 9,
    kGXTexture2DPixelFormat_Default = kGXTexture2DPixelFormat_RGBA8888,
} GXTexture2DPixelFormat;

typedef struct _gxTexParams {
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
} gxTexParams;

typedef enum {
    kGXTextAlignmentLeft = 0,
    kGXTextAlignmentCenter = 1,
    kGXTextAlignmentRight = 2,
} GXTextAlignment;

typedef enum {
    kGXVerticalTextAlignmentTop = 0,
    kGXVerticalTextAlignmentCenter = 1,
    kGXVerticalTextAlignmentBottom = 2,
} GXVerticalTextAlignment;

typedef struct _gxFontShadow {
    bool m_shadowEnabled = false;
    GXSize m_shadowOffset;
    float m_shadowBlur = 0;
    float m_shadowOpacity = 0;
} gxFontShadow;

typedef struct _gxFontStroke {
    bool m_strokeEnabled = false;
    unsigned char m_strokeColor[3] = {0, 0, 0};
    float m_strokeSize = 0;
} gxFontStroke;

// A text and how to render it, for initWithString.
typedef struct _gxFontDefinition {
    std::string m_fontName;
    int m_fontSize = 0;
    GXTextAlignment m_alignment = kGXTextAlignmentCenter;
    GXVerticalTextAlignment m_vertAlignment = kGXVerticalTextAlignmentTop;
    GXSize m_dimensions;
    unsigned char m_fontFillColor[3] = {255, 255, 255};
    gxFontShadow m_shadow;
    gxFontStroke m_stroke;
} gxFontDefinition;

// One GL 2D texture: its pixel size, the share the content fills, its pixel
// format and whether its colours are premultiplied by alpha. Main thread only.
class GXTexture2D : public GXObject {
public:
    GXTexture2D() = default;
    ~GXTexture2D() override;

    virtual GXTexture2DPixelFormat getPixelFormat() { return m_ePixelFormat; }
    virtual unsigned int getPixelsWide() { return m_uPixelsWide; }
    virtual unsigned int getPixelsHigh() { return m_uPixelsHigh; }
    virtual GLuint getName() { return m_uName; }
    virtual GLfloat getMaxS() { return m_fMaxS; }
    virtual void setMaxS(GLfloat maxS) { m_fMaxS = maxS; }
    virtual GLfloat getMaxT() { return m_fMaxT; }
    virtual void setMaxT(GLfloat maxT) { m_fMaxT = maxT; }
    // In points: the content size in pixels over the content scale factor.
    virtual GXSize getContentSize();
    virtual GXGLProgram* getShaderProgram() { return m_pShaderProgram; }
    virtual void setShaderProgram(GXGLProgram* program);

    // Uploads pixels (may be null) of the given format as a new GL texture.
    // Always true.
    bool initWithData(const void* data, GXTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const GXSize& contentSize);
    // False for a null image or one larger than the maximum texture size.
    bool initWithImage(GXImage* image);
    bool initPremultipliedATextureWithImage(GXImage* image, unsigned int width, unsigned int height);
    // Renders the text through a platform image; false when it cannot be
    // rendered or is larger than the maximum texture size.
    bool initWithString(const char* text, gxFontDefinition* textDefinition);
    bool initWithPVRFile(const char* file);
    // ETC files are not supported: always false.
    bool initWithETCFile(const char* file);

    // Draws the texture with its lower-left corner at the point, or stretched
    // over the rectangle, with its shader program.
    void drawAtPoint(const GXPoint& point);
    void drawInRect(const GXRect& rect);

    void setTexParameters(gxTexParams* texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    bool hasMipmaps() const { return m_bHasMipmaps; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    const GXSize& getContentSizeInPixels() const { return m_tContentSize; }

    static unsigned int bitsPerPixelForFormat(GXTexture2DPixelFormat format);
    unsigned int bitsPerPixelForFormat() const { return bitsPerPixelForFormat(m_ePixelFormat); }
    // Null for a value outside the formats.
    const char* stringForFormat() const;

    static void setDefaultAlphaPixelFormat(GXTexture2DPixelFormat format);
    static GXTexture2DPixelFormat defaultAlphaPixelFormat();
    // Whether textures loaded from PVR files report premultiplied alpha.
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

    void releaseData(void* data);
    void* keepData(void* data, unsigned int length);

private:
    void drawQuad(const GLfloat* vertices, const GLfloat* coordinates);

    GXTexture2DPixelFormat m_ePixelFormat = kGXTexture2DPixelFormat_Default;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    GLuint m_uName = 0;
    GLfloat m_fMaxS = 0;
    GLfloat m_fMaxT = 0;
    GXSize m_tContentSize;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bHasMipmaps = false;
    GXGLProgram* m_pShaderProgram = nullptr;
};

}  // namespace gx

#endif
