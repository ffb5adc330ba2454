/*
 * Builds a GLES 2 context without any surface, in the order EGL demands: display, initialisation,
 * API, config, context. The new context is made current at once and its GL extensions are loaded,
 * so the caller can issue GL calls directly. Each failing step reports through fail() and ends the
 * creation with null.
 */
#include "gx/platform/linux/GXHeadlessContext.h"

#include "gx/platform/linux/GXGLExtensionLoader.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace gx {

namespace {

// Appends the EGL code as four hex digits, highest first: 0x3008 shifted by 12, 8, 4 and 0 gives
// 3, 0, 0, 8. eglGetError also resets the code, so it is read once.
bool fail(std::string* error, const char* what)
{
    if (error) {
        *error = what;
        *error += " (EGL error 0x";
        static const char digits[] = "0123456789abcdef";
        EGLint code = eglGetError();
        for (int shift = 12; shift >= 0; shift -= 4)
            *error += digits[(code >> shift) & 0xf];
        *error += ")";
    }
    return false;
}

}  // namespace

std::unique_ptr<GXHeadlessContext> GXHeadlessContext::create(std::string* error)
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        fail(error, "eglGetPlatformDisplayEXT is not available");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        fail(error, "no surfaceless EGL display");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        fail(error, "eglInitialize failed");
        return nullptr;
    }
    // Selects the API for this thread; eglCreateContext below makes a context of the API bound
    // here.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        fail(error, "eglBindAPI(EGL_OPENGL_ES_API) failed");
        return nullptr;
    }
    const EGLint configAttributes[] = {
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        // Surfaceless contexts need no config at all when the extension is there.
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        fail(error, "eglCreateContext failed");
        return nullptr;
    }
    std::unique_ptr<GXHeadlessContext> result(new GXHeadlessContext());
    // Both handles are stored before makeCurrent() is tried, so if it fails the destructor of
    // result destroys the context.
    result->m_display = display;
    result->m_context = context;
    if (!result->makeCurrent()) {
        fail(error, "eglMakeCurrent without a surface failed");
        return nullptr;
    }
    // Needs the context current, because it queries GL strings.
    gxLoadGLExtensions();
    return result;
}

// The display is shared by every context of the process, so it is never
// terminated here.
GXHeadlessContext::~GXHeadlessContext()
{
    // Released first, since EGL puts off destroying a context for as long as it is current.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
}

bool GXHeadlessContext::makeCurrent()
{
    return eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context) == EGL_TRUE;
}

}  // namespace gx
