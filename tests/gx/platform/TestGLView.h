#ifndef TESTS_GX_PLATFORM_TESTGLVIEW_H
#define TESTS_GX_PLATFORM_TESTGLVIEW_H

#include "gx/platform/GXEGLViewProtocol.h"

namespace gxtest {

// A GL view with no native view under it, owned by one test.
class TestGLView : public gx::GXEGLViewProtocol {
public:
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}

    // One platform finger per call, in pixels.
    void press(int id, float x, float y) { handleTouchesBegin(1, &id, &x, &y); }
    void drag(int id, float x, float y) { handleTouchesMove(1, &id, &x, &y); }
    void lift(int id, float x, float y) { handleTouchesEnd(1, &id, &x, &y); }
    void cancel(int id, float x, float y) { handleTouchesCancel(1, &id, &x, &y); }
};

}  // namespace gxtest

#endif
