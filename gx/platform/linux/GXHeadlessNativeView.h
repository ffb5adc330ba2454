#ifndef GX_PLATFORM_LINUX_GXHEADLESSNATIVEVIEW_H
#define GX_PLATFORM_LINUX_GXHEADLESSNATIVEVIEW_H

#include "gx/platform/linux/GXHeadlessContext.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXOffscreenFlush.h"

namespace gx {

// The view of a headless run: an EGL surfaceless context; presenting keeps
// the frame in the engine framebuffer, from where a capture reads it.
class GXHeadlessNativeView : public GXNativeView {
public:
    static std::unique_ptr<GXHeadlessNativeView> create(int width, int height, std::string* error);
    ~GXHeadlessNativeView() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    bool pollEvents() override { return true; }

private:
    GXHeadlessNativeView(int width, int height, std::unique_ptr<GXHeadlessContext> context);

    std::unique_ptr<GXHeadlessContext> m_context;
    GXOffscreenFlush m_flush;
};

}  // namespace gx

#endif
