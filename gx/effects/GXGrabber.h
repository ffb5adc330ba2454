#ifndef GX_EFFECTS_GXGRABBER_H
#define GX_EFFECTS_GXGRABBER_H

#include "gx/cocoa/GXObject.h"

#include <GLES2/gl2.h>

namespace gx {

class GXTexture2D;

// Redirects drawing into a texture through a framebuffer object of its own.
class GXGrabber : public GXObject {
public:
    GXGrabber();
    ~GXGrabber() override;

    // Attaches the texture as the colour target; false when GL cannot draw
    // into it. The framebuffer bound before stays bound.
    bool grab(GXTexture2D* texture);
    // Binds the grabber's framebuffer and clears it to transparent black.
    void beforeRender(GXTexture2D* texture);
    // Binds the framebuffer and the clear colour of before the render again.
    void afterRender(GXTexture2D* texture);

private:
    GLuint m_fbo = 0;
    GLint m_oldFBO = 0;
    GLfloat m_oldClearColor[4] = {0, 0, 0, 0};
};

}  // namespace gx

#endif
