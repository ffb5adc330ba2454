/*
 * Gives rendering tests an offscreen surface to draw on and a way to read the pixels back. The
 * fixture's set-up makes the process-wide context current, then builds and binds a fresh target
 * for the test, which tear-down deletes. The target's GL calls act on whatever context is current,
 * so one must be current before a target is made, used or destroyed.
 */
#include "tests/support/GLTestContext.h"

#include "gx/platform/linux/GXHeadlessContext.h"

#include <cstdlib>
#include <memory>
#include <ostream>

namespace gxtest {

std::ostream& operator<<(std::ostream& os, const RGBA& c)
{
    // The casts make the channels print as numbers; a uint8_t would go to the stream as a
    // character.
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

bool near(const RGBA& actual, const RGBA& expected, int tolerance)
{
    // The channels promote to int before the subtraction, so 3 - 5 gives -2, not 254.
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

bool makeGLCurrent(std::string* error)
{
    // One context for the whole test process, kept until exit.
    static std::string reason;
    // Creation is tried once; after a failure, later calls find the same null context and report
    // the stored reason.
    static std::unique_ptr<gx::GXHeadlessContext> context = gx::GXHeadlessContext::create(&reason);
    if (!context) {
        if (error)
            *error = reason;
        return false;
    }
    return context->makeCurrent();
}

GLTarget::GLTarget(int width, int height) : m_width(width), m_height(height)
{
    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(1, &m_colour);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    // GL_RGBA8_OES: ES 2.0 itself only knows 16-bit colour renderbuffers.
    glRenderbufferStorage(GL_RENDERBUFFER, 0x8058, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, width, height);
}

GLTarget::~GLTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_colour);
    glDeleteRenderbuffers(1, &m_depth);
}

void GLTarget::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
}

RGBA GLTarget::pixel(int x, int y) const
{
    GLint previous = 0;
    // The caller's binding is put back after the read, so checking a pixel midway does not
    // redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    RGBA c{0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return c;
}

void GLTest::SetUp()
{
    std::string error;
    // A failed assertion returns from here at once; TearDown still runs, and deleting a null
    // m_target does nothing.
    ASSERT_TRUE(makeGLCurrent(&error)) << "no headless GL context: " << error;
    m_target = new GLTarget(m_width, m_height);
    ASSERT_TRUE(m_target->complete()) << "the test framebuffer is incomplete";
    m_target->bind();
}

void GLTest::TearDown()
{
    delete m_target;
    m_target = nullptr;
}

}  // namespace gxtest
