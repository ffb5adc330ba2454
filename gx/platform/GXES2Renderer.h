#ifndef GX_PLATFORM_GXES2RENDERER_H
#define GX_PLATFORM_GXES2RENDERER_H

#include "gx/cocoa/GXGeometry.h"

#include <GLES2/gl2.h>

#include <string>

namespace gx {

// The engine's own framebuffer on the current GL context: a colour
// renderbuffer and, when a depth format is given, a depth renderbuffer (also
// the stencil attachment for GL_DEPTH24_STENCIL8_OES). Setting up and resizing
// leave the caller's framebuffer and renderbuffer bindings as they were;
// bind() makes this framebuffer the drawing target.
class GXES2Renderer {
public:
    GXES2Renderer();
    ~GXES2Renderer();
    GXES2Renderer(const GXES2Renderer&) = delete;
    GXES2Renderer& operator=(const GXES2Renderer&) = delete;

    // depthFormat 0 means no depth buffer; pixelFormat is the colour
    // renderbuffer's format (GL_RGBA8_OES or GL_RGB565). False without a
    // current context.
    bool initWithDepthFormat(GLenum depthFormat, GLenum pixelFormat);
    // Allocates the storage for a drawable of this many pixels; true when the
    // framebuffer is complete.
    bool resizeFromLayer(int width, int height);
    void bind() const;

    GXSize backingSize() const;
    std::string description() const;

    GLuint defaultFrameBuffer() const { return m_defaultFramebuffer; }
    GLuint colorRenderBuffer() const { return m_colorRenderbuffer; }
    GLuint depthBuffer() const { return m_depthBuffer; }
    GLenum depthFormat() const { return m_depthFormat; }
    GLenum pixelFormat() const { return m_pixelFormat; }

private:
    int m_backingWidth;
    int m_backingHeight;
    GLenum m_depthFormat;
    GLenum m_pixelFormat;
    GLuint m_defaultFramebuffer;
    GLuint m_colorRenderbuffer;
    GLuint m_depthBuffer;
};

}  // namespace gx

#endif
