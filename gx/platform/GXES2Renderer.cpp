/*
 * Creates and sizes an offscreen framebuffer with a colour renderbuffer and an optional depth one.
 * The order is initWithDepthFormat(), which makes the names and attaches the colour buffer, then
 * resizeFromLayer(), which allocates storage and may run again for each new size, then bind()
 * before drawing. All of it, including destruction after a successful setup, needs the same GL
 * context to be current. GL errors are logged, and the completeness check decides whether a resize
 * succeeded.
 */
#include "gx/platform/GXES2Renderer.h"

#include "gx/platform/GXCommon.h"

#include <GLES2/gl2ext.h>

#include <cinttypes>
#include <cstdio>

namespace gx {

namespace {

void checkGLError(const char* operation, int line)
{
    // Reads and clears one recorded error, which may stem from any GL call since the last check,
    // not just the named operation. It logs and leaves the caller's result alone.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        GXLog("OpenGL error 0x%04X in %s %d", error, operation, line);
    }
}

// Puts back the framebuffer and renderbuffer the caller had bound: there may
// be no framebuffer 0 to fall back on.
class BindingGuard {
public:
    // Create it before the first bind in a function; the destructor then restores both bindings on
    // each return path.
    BindingGuard()
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_framebuffer);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &m_renderbuffer);
    }
    ~BindingGuard()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_framebuffer));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(m_renderbuffer));
    }
    BindingGuard(const BindingGuard&) = delete;
    BindingGuard& operator=(const BindingGuard&) = delete;

private:
    GLint m_framebuffer = 0;
    GLint m_renderbuffer = 0;
};

}  // namespace

GXES2Renderer::GXES2Renderer()
    : m_backingWidth(0),
      m_backingHeight(0),
      m_depthFormat(0),
      m_pixelFormat(GL_RGBA8_OES),
      m_defaultFramebuffer(0),
      m_colorRenderbuffer(0),
      m_depthBuffer(0)
{
}

GXES2Renderer::~GXES2Renderer()
{
    // With nothing created no GL call is made, so such an object can be destroyed without a
    // current context.
    if (m_defaultFramebuffer == 0 && m_colorRenderbuffer == 0 && m_depthBuffer == 0) {
        return;
    }
    GXLogDebug("deallocing %s", description().c_str());
    if (m_defaultFramebuffer) {
        glDeleteFramebuffers(1, &m_defaultFramebuffer);
        m_defaultFramebuffer = 0;
    }
    if (m_colorRenderbuffer) {
        glDeleteRenderbuffers(1, &m_colorRenderbuffer);
        m_colorRenderbuffer = 0;
    }
    if (m_depthBuffer) {
        glDeleteRenderbuffers(1, &m_depthBuffer);
        m_depthBuffer = 0;
    }
}

bool GXES2Renderer::initWithDepthFormat(GLenum depthFormat, GLenum pixelFormat)
{
    if (m_defaultFramebuffer) {
        return false;  // set up already
    }
    // glGetString() gives null when no context is current; stopping here leaves the names 0, so a
    // later call can try again.
    if (!glGetString(GL_VERSION)) {
        GXLog("renderer needs a current GL context");
        return false;
    }
    m_depthFormat = depthFormat;
    m_pixelFormat = pixelFormat;

    BindingGuard guard;
    glGenFramebuffers(1, &m_defaultFramebuffer);
    glGenRenderbuffers(1, &m_colorRenderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_defaultFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRenderbuffer);
    // The attachment is made once and survives later storage changes. The buffer has no storage
    // yet, so the framebuffer is not complete until resizeFromLayer() succeeds.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              m_colorRenderbuffer);
    checkGLError("GXES2Renderer::initWithDepthFormat", __LINE__);
    return true;
}

bool GXES2Renderer::resizeFromLayer(int width, int height)
{
    if (!m_defaultFramebuffer) {
        return false;
    }
    if (width <= 0 || height <= 0) {
        GXLog("refused surface size %dx%d", width, height);
        return false;
    }
    BindingGuard guard;
    glBindFramebuffer(GL_FRAMEBUFFER, m_defaultFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, m_pixelFormat, width, height);
    // The size is read back from GL, and the depth buffer below uses it too, since ES 2.0 requires
    // all attachments to have equal dimensions.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &m_backingWidth);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &m_backingHeight);
    GXLog("surface size: %dx%d", m_backingWidth, m_backingHeight);
    checkGLError("GXES2Renderer::resizeFromLayer", __LINE__);

    if (m_depthFormat) {
        // The depth buffer is generated on the first resize and reused afterwards;
        // glRenderbufferStorage() replaces its old storage.
        if (!m_depthBuffer) {
            glGenRenderbuffers(1, &m_depthBuffer);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, m_depthFormat, m_backingWidth, m_backingHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depthBuffer);
        // This packed format holds depth and stencil together, so one renderbuffer serves both
        // attachment points.
        if (m_depthFormat == GL_DEPTH24_STENCIL8_OES) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      m_depthBuffer);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, m_colorRenderbuffer);
    }
    checkGLError("GXES2Renderer::resizeFromLayer", __LINE__);

    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // On failure the new storage and the recorded backing size stay in place; a later resize may
    // still succeed.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        GXLog("Failed to make complete framebuffer object 0x%X", status);
        return false;
    }
    return true;
}

void GXES2Renderer::bind() const
{
    // No guard here: these bindings are meant to outlast the call.
    glBindFramebuffer(GL_FRAMEBUFFER, m_defaultFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRenderbuffer);
}

GXSize GXES2Renderer::backingSize() const
{
    return GXSize(static_cast<float>(m_backingWidth), static_cast<float>(m_backingHeight));
}

std::string GXES2Renderer::description() const
{
    char text[96];
    std::snprintf(text, sizeof(text), "<GXES2Renderer = %08" PRIXPTR " | size = %ix%i>",
                  reinterpret_cast<uintptr_t>(this), m_backingWidth, m_backingHeight);
    return text;
}

}  // namespace gx
