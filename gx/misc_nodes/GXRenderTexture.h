#ifndef GX_MISC_NODES_GXRENDERTEXTURE_H
#define GX_MISC_NODES_GXRENDERTEXTURE_H

#include "gx/base_nodes/GXNode.h"
#include "gx/gxTypes.h"
#include "gx/textures/GXTexture2D.h"

#include <GLES2/gl2.h>

namespace gx {

class GXImage;
class GXSprite;

typedef enum {
    kGXImageFormatJPEG = 0,
    kGXImageFormatPNG = 1,
} eImageFormat;

// A node that owns an off-screen framebuffer with a texture attached:
// whatever is visited between begin and end lands in the texture, which the
// node shows through its own sprite (flipped, since GL rows run upwards).
class GXRenderTexture : public GXNode {
public:
    GXRenderTexture() = default;
    ~GXRenderTexture() override;

    // Autoreleased; null when the initialiser fails.
    static GXRenderTexture* create(int w, int h);
    static GXRenderTexture* create(int w, int h, GXTexture2DPixelFormat format);
    static GXRenderTexture* create(int w, int h, GXTexture2DPixelFormat format, GLuint depthStencilFormat);

    // w × h points. False for a side of 0 or less, a texture larger than GL
    // allows, memory that cannot be had or a framebuffer GL cannot draw
    // into; nothing is left allocated then.
    bool initWithWidthAndHeight(int w, int h, GXTexture2DPixelFormat format, GLuint depthStencilFormat = 0);

    // Drawing goes into the texture until end; one window pixel of content
    // lands on one texture pixel.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    // Clears the buffers named by the GL clear bits in flags.
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue, GLbitfield flags);
    // The framebuffer bound at begin, the director's viewport and both
    // matrices are in force again.
    void end();

    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue);
    // On the framebuffer bound now: it belongs between begin and end.
    void clearStencil(int stencilValue);

    // Only the sprite is visited; the other children are drawn into the
    // texture by draw when auto draw is on.
    void visit() override;
    void draw() override;

    // The texture's pixels, rows upwards unless flipped; owned by the
    // caller; null without a texture or without memory for them.
    GXImage* newGXImage(bool flipImage = true);
    // At the path as given, upright; a PNG keeps the alpha channel.
    bool saveToFile(const char* path);
    // Under the writable folder, upright, without alpha. The encoding follows
    // the name (PNG when it contains ".png", else JPEG), not the format.
    bool saveToFile(const char* fileName, eImageFormat format);

    unsigned int getClearFlags() const { return m_uClearFlags; }
    void setClearFlags(unsigned int clearFlags) { m_uClearFlags = clearFlags; }
    const gxColor4F& getClearColor() const { return m_sClearColor; }
    void setClearColor(const gxColor4F& clearColor) { m_sClearColor = clearColor; }
    float getClearDepth() const { return m_fClearDepth; }
    void setClearDepth(float clearDepth) { m_fClearDepth = clearDepth; }
    int getClearStencil() const { return m_nClearStencil; }
    void setClearStencil(int clearStencil) { m_nClearStencil = clearStencil; }
    bool isAutoDraw() const { return m_bAutoDraw; }
    void setAutoDraw(bool autoDraw) { m_bAutoDraw = autoDraw; }

    virtual GXSprite* getSprite() { return m_pSprite; }
    // Retains the new sprite, releases the old; the children stay as they are.
    virtual void setSprite(GXSprite* sprite);

private:
    // Clears the buffers of flags with the given values, each GL clear value
    // it changes put back afterwards.
    static void clearBuffers(GLbitfield flags, const gxColor4F& color, float depthValue, int stencilValue);
    void releaseGL();

    GXSprite* m_pSprite = nullptr;  // retained, also a child
    GLuint m_uFBO = 0;
    GLuint m_uDepthRenderBuffer = 0;
    GLint m_nOldFBO = 0;
    GXTexture2D* m_pTexture = nullptr;      // retained: the sprite may be replaced
    GXTexture2D* m_pTextureCopy = nullptr;  // retained; only with "GL_QCOM"
    GXTexture2DPixelFormat m_ePixelFormat = kGXTexture2DPixelFormat_Default;
    unsigned int m_uClearFlags = 0;
    gxColor4F m_sClearColor = {0, 0, 0, 0};
    float m_fClearDepth = 0;
    int m_nClearStencil = 0;
    bool m_bAutoDraw = false;
};

}  // namespace gx

#endif
