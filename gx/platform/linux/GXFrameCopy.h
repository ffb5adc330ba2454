#ifndef GX_PLATFORM_LINUX_GXFRAMECOPY_H
#define GX_PLATFORM_LINUX_GXFRAMECOPY_H

#include <GLES2/gl2.h>

#include <string>

namespace gx {

// A texture the size of the engine framebuffer with the program that draws
// it: the window backend presents the frame through it, and the view shift
// moves the frame with it. Made and used with the view's context current.
class GXFrameCopy {
public:
    GXFrameCopy() = default;
    ~GXFrameCopy();
    GXFrameCopy(const GXFrameCopy&) = delete;
    GXFrameCopy& operator=(const GXFrameCopy&) = delete;

    // False, with the reason, when the program does not link.
    bool create(int width, int height, std::string* error);
    bool isCreated() const { return m_program != 0; }

    // Copies the colour of the framebuffer bound now.
    void capture();
    // Clears the bound framebuffer to black and draws the copy into it,
    // moved by (dx, dy) pixels (GL's axes: y up). Leaves the viewport, depth
    // and scissor tests as it found them.
    void draw(float dx, float dy);

private:
    int m_width = 0;
    int m_height = 0;
    GLuint m_program = 0;
    GLuint m_texture = 0;
    GLint m_offsetLocation = -1;
};

}  // namespace gx

#endif
