#ifndef TESTS_SUPPORT_GLTESTCONTEXT_H
#define TESTS_SUPPORT_GLTESTCONTEXT_H

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace gxtest {

struct RGBA {
    uint8_t r, g, b, a;
    bool operator==(const RGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const RGBA& c);

// True when every channel is within `tolerance` of the expected value.
bool near(const RGBA& actual, const RGBA& expected, int tolerance = 1);

// A framebuffer object with an RGBA8 colour and a 16-bit depth attachment on
// the process's one headless GL context. There is no default framebuffer.
class GLTarget {
public:
    GLTarget(int width, int height);
    ~GLTarget();
    GLTarget(const GLTarget&) = delete;
    GLTarget& operator=(const GLTarget&) = delete;

    bool complete() const { return m_complete; }
    void bind() const;
    GLuint framebuffer() const { return m_framebuffer; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Pixel at (x, y) counted from the bottom-left, as GL stores it.
    RGBA pixel(int x, int y) const;

private:
    int m_width, m_height;
    GLuint m_framebuffer = 0, m_colour = 0, m_depth = 0;
    bool m_complete = false;
};

// Makes the shared headless context current; false (with the reason) when
// none can be made. Rendering tests fail, never skip, in that case.
bool makeGLCurrent(std::string* error);

// Base fixture of rendering tests: a current context and a bound target.
class GLTest : public ::testing::Test {
protected:
    explicit GLTest(int width = 64, int height = 64) : m_width(width), m_height(height) {}
    void SetUp() override;
    void TearDown() override;

    GLTarget& target() { return *m_target; }
    RGBA pixel(int x, int y) const { return m_target->pixel(x, y); }

private:
    int m_width, m_height;
    GLTarget* m_target = nullptr;
};

}  // namespace gxtest

#endif
