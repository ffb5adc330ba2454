#ifndef GX_PLATFORM_LINUX_GXSDLNATIVEVIEW_H
#define GX_PLATFORM_LINUX_GXSDLNATIVEVIEW_H

#include "gx/platform/linux/GXNativeView.h"

#include <SDL.h>

namespace gx {

// The view of a desktop run: a fixed-size SDL2 window with a GL ES 2.0
// context. Presenting copies the engine framebuffer's colour into a texture,
// draws it into the window's own framebuffer and swaps. Its events are
// translated into platform events for the view to handle; SDL's text input
// runs while the view is first responder.
class GXSDLNativeView : public GXNativeView {
public:
    static std::unique_ptr<GXSDLNativeView> create(int width, int height, const char* title, std::string* error);
    ~GXSDLNativeView() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    bool pollEvents() override;

protected:
    void setTextInputActive(bool active) override;

private:
    GXSDLNativeView(int width, int height);
    // False for events the view does not handle.
    bool translate(const SDL_Event& event, GXPlatformEvent* out) const;
    // A key that types no text, as KeyDown or KeyUp; false for any other.
    static bool translateKey(const SDL_Event& event, GXPlatformEvent* out);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    GLuint m_windowFramebuffer = 0;
};

}  // namespace gx

#endif
