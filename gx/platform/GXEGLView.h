#ifndef GX_PLATFORM_GXEGLVIEW_H
#define GX_PLATFORM_GXEGLVIEW_H

#include "gx/platform/GXEGLViewProtocol.h"

namespace gx {

// The process's GL view over the shared native view.
class GXEGLView : public GXEGLViewProtocol {
public:
    // Built on the first call, taking the native view's size in pixels as
    // frame and design size; call it only once the shell made the native view.
    static GXEGLView* sharedOpenGLView();

    void end() override;
    bool isOpenGLReady() override;
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;

    // Sets both scale factors and has the native view lay out again.
    virtual bool setContentScaleFactor(float contentScaleFactor);

private:
    GXEGLView();
};

}  // namespace gx

#endif
