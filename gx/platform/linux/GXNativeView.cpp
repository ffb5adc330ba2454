#include "gx/platform/linux/GXNativeView.h"

#include "gx/platform/linux/GXPNGWriter.h"

namespace gx {

namespace {

GXNativeView* s_sharedView = nullptr;

}  // namespace

GXNativeView* GXNativeView::sharedNativeView()
{
    return s_sharedView;
}

GXNativeView::GXNativeView(int width, int height, bool headless)
    : m_width(width), m_height(height), m_headless(headless)
{
    s_sharedView = this;
}

GXNativeView::~GXNativeView()
{
    if (s_sharedView == this)
        s_sharedView = nullptr;
}

bool GXNativeView::createFramebuffer(std::string* error)
{
    // The colour is a texture so that the window backend can draw it.
    glGenTextures(1, &m_colourTexture);
    glBindTexture(GL_TEXTURE_2D, m_colourTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_width, m_height);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colourTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error)
            *error = "the engine framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    glViewport(0, 0, m_width, m_height);
    return true;
}

void GXNativeView::destroyFramebuffer()
{
    if (m_framebuffer)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depthBuffer)
        glDeleteRenderbuffers(1, &m_depthBuffer);
    if (m_colourTexture)
        glDeleteTextures(1, &m_colourTexture);
    m_framebuffer = m_depthBuffer = m_colourTexture = 0;
}

void GXNativeView::bindFramebuffer() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

std::vector<unsigned char> GXNativeView::readPixels() const
{
    std::vector<unsigned char> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

bool GXNativeView::capture(const std::string& path) const
{
    const std::vector<unsigned char> pixels = readPixels();
    return gxWritePNG(path, pixels.data(), m_width, m_height, true);
}

}  // namespace gx
