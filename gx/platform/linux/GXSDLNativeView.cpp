/*
 * Opens an SDL2 window with a GL ES 2.0 context and runs a view on it. createWindow hands over to
 * create, which sets up in a fixed order: SDL's video, the GL attributes, the window, the context,
 * the extensions, then the view's framebuffer and frame copy. After that, pollEvents empties SDL's
 * queue through translate and gives the events it knows to handleEvent, while swapBuffers presents
 * what was drawn. The GL calls here need this view's context to be current.
 */
#include "gx/platform/linux/GXSDLNativeView.h"

#include "gx/platform/linux/GXGLExtensionLoader.h"
#include "gx/shaders/gxGLStateCache.h"

#include <utility>

namespace gx {

namespace {

void* sdlLookup(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

}  // namespace

std::unique_ptr<GXNativeView> GXNativeView::createWindow(int width, int height, const char* title, std::string* error)
{
    return GXSDLNativeView::create(width, height, title, error);
}

std::unique_ptr<GXSDLNativeView> GXSDLNativeView::create(int width, int height, const char* title, std::string* error)
{
    // SDL's video and its GL library stay loaded until the process ends:
    // unloading them with the last window would drop the GL driver while
    // that driver still holds allocations.
    static bool loaded = false;
    if (!loaded) {
        // The || stops at the first failure, so SDL_GetError tells of that one. The flag is set
        // only after both succeed, so the next create tries again.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) {
            if (error)
                *error = std::string("SDL video: ") + SDL_GetError();
            return nullptr;
        }
        loaded = true;
    }
    // From here each early return destroys the half-built view, and the destructor copes with a
    // missing context or window.
    std::unique_ptr<GXSDLNativeView> view(new GXSDLNativeView(width, height));
    // SDL uses these when it creates the window and the context, so they must be set before both.
    // The colour and depth sizes are minimums; the driver may give more bits.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    view->m_window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_OPENGL);
    if (!view->m_window) {
        if (error)
            *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    view->m_context = SDL_GL_CreateContext(view->m_window);
    if (!view->m_context) {
        if (error)
            *error = std::string("SDL GL ES 2.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // Must follow the context's creation, which also makes it current for the lookups.
    gxLoadGLExtensions(sdlLookup);
    GLint windowFramebuffer = 0;
    // Read before createFramebuffer, while the new context still has its default binding.
    // swapBuffers needs this name to reach the window, and it is asked for rather than taken to be
    // 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &windowFramebuffer);
    view->m_windowFramebuffer = static_cast<GLuint>(windowFramebuffer);
    if (!view->createFramebuffer(error))
        return nullptr;
    // swapBuffers uses frameCopy() without a null test, so a view that has none is not handed out.
    if (!view->frameCopy()) {
        if (error)
            *error = "the window's present program does not link";
        return nullptr;
    }
    // SDL starts with text input on; here it waits for a first responder.
    SDL_StopTextInput();
    return view;
}

GXSDLNativeView::GXSDLNativeView(int width, int height) : GXNativeView(width, height, false)
{
}

GXSDLNativeView::~GXSDLNativeView()
{
    // GL objects can be deleted only while their context is current, and the context goes before
    // its window. Both are null when create gave up early enough.
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, m_context);
        destroyFramebuffer();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window)
        SDL_DestroyWindow(m_window);
}

void GXSDLNativeView::setTextInputActive(bool active)
{
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool GXSDLNativeView::makeCurrent()
{
    return SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

void GXSDLNativeView::swapBuffers()
{
    if (isRemoved())
        return;
    composeFrame();
    GXFrameCopy* copy = frameCopy();
    // capture copies from the view's own framebuffer, so it has to run before the window's is
    // bound. The last call here binds the view's again, or the next frame would be drawn straight
    // into the window.
    copy->capture();
    glBindFramebuffer(GL_FRAMEBUFFER, m_windowFramebuffer);
    copy->draw(0, 0);
    SDL_GL_SwapWindow(m_window);
    bindFramebuffer();
}

bool GXSDLNativeView::pollEvents()
{
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event)) {
        // A fresh event each time, so no field carries over from the one before. A false from
        // handleEvent is remembered, but the loop goes on and events queued behind it are still
        // handled.
        GXPlatformEvent translated;
        if (translate(event, &translated) && !handleEvent(translated))
            running = false;
    }
    return running;
}

bool GXSDLNativeView::translateKey(const SDL_Event& event, GXPlatformEvent* out)
{
    // The keys that type no text, by their X keysyms.
    static const struct {
        SDL_Keycode key;
        unsigned int keysym;
    } kKeys[] = {
        {SDLK_TAB, 0xFF09},  {SDLK_ESCAPE, 0xFF1B}, {SDLK_DELETE, 0xFFFF},   {SDLK_HOME, 0xFF50},
        {SDLK_LEFT, 0xFF51}, {SDLK_UP, 0xFF52},     {SDLK_RIGHT, 0xFF53},    {SDLK_DOWN, 0xFF54},
        {SDLK_PAGEUP, 0xFF55}, {SDLK_PAGEDOWN, 0xFF56}, {SDLK_END, 0xFF57},
    };
    for (const auto& named : kKeys) {
        if (named.key == event.key.keysym.sym) {
            // translate passes only presses and releases, so whatever is not a press is a release.
            // Pressing the left arrow gives KeyDown with 0xFF51.
            out->type = event.type == SDL_KEYDOWN ? GXPlatformEvent::Type::KeyDown : GXPlatformEvent::Type::KeyUp;
            out->keysym = named.keysym;
            return true;
        }
    }
    return false;
}

bool GXSDLNativeView::translate(const SDL_Event& event, GXPlatformEvent* out) const
{
    using Type = GXPlatformEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
        out->type = Type::Quit;
        return true;
    // Any button is passed on, but only the left one is marked primary. Mouse events made from a
    // finger are dropped, or one touch would arrive twice.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens also send mouse events for their fingers.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return false;
        out->type = event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
        out->primaryButton = event.button.button == SDL_BUTTON_LEFT;
        out->x = float(event.button.x);
        out->y = float(event.button.y);
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        out->type = Type::MouseMotion;
        out->x = float(event.motion.x);
        out->y = float(event.motion.y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out->type = event.type == SDL_FINGERDOWN   ? Type::FingerDown
                    : event.type == SDL_FINGERUP ? Type::FingerUp
                                                 : Type::FingerMotion;
        out->finger = static_cast<long long>(event.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window.
        out->x = event.tfinger.x * float(getWidth());
        // In a window 600 high, 0.25 becomes 150.
        out->y = event.tfinger.y * float(getHeight());
        return true;
    case SDL_APP_LOWMEMORY:
        out->type = Type::LowMemory;
        return true;
    case SDL_TEXTINPUT:
        out->type = Type::Text;
        out->text = event.text.text;
        return true;
    case SDL_TEXTEDITING:
        out->type = Type::Composition;
        out->text = event.edit.text;
        return true;
    // Backspace and Return are reported on the press alone: their release goes to translateKey,
    // whose table lacks them, and is dropped.
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            out->type = Type::Backspace;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out->type = Type::Return;
            return true;
        default:
            return translateKey(event, out);
        }
    case SDL_KEYUP:
        return translateKey(event, out);
    case SDL_MOUSEWHEEL: {
        out->type = Type::Wheel;
        // SDL counts y as positive away from the user and turns the signs round under flipped
        // scrolling. So y = 1 gives stepsDown = -1, or 1 when flipped.
        const int flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        out->stepsRight = event.wheel.x * flip;
        out->stepsDown = -event.wheel.y * flip;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        out->x = float(x);
        out->y = float(y);
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out->type = Type::FocusLost;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out->type = Type::FocusGained;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            out->type = Type::Hidden;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            out->type = Type::Shown;
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace gx
