// The window backend on a real X server (Xvfb): what it presents is read back
// from the X window itself, and X input reaches the view's handlers.
#include "gx/platform/linux/GXNativeView.h"
#include "gx/text_input_node/GXIMEDispatcher.h"
#include "tests/gx/text_input_node/RecordingDelegate.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using gx::GXNativeView;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};

// Lets GoogleTest print the colours when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A channel from an X pixel value under its mask, scaled to 0..255.
int channel(unsigned long pixel, unsigned long mask)
{
    // With no bit set the search below would never end, so an empty mask gives 0.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // The shifted mask is the channel's largest value, whatever its width. A five-bit mask 0xF800
    // has shift 11 and max 31, so a full channel gives 31 * 255 / 31 = 255, as an eight-bit one
    // does.
    const unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

class SDLWindowTest : public testing::Test {
protected:
    // Works down from the view to the X window beneath it: creating the view leaves its GL context
    // current, SDL names the window of that context, and the window's system info holds the X
    // display and window. The driver is checked first since the x11 part of that info has meaning
    // only under X11.
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "runs under Xvfb";
        std::string error;
        view = GXNativeView::createWindow(kWidth, kHeight, "window test", &error);
        ASSERT_TRUE(view) << error;
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        SDL_SysWMinfo info;
        // SDL needs the version filled in before it is asked for the info.
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info)) << SDL_GetError();
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        display = info.info.x11.display;
        xwindow = info.info.x11.window;
        view->setTouchHandler([this](GXNativeView::TouchPhase phase, long id, float x, float y) {
            // Indexed by the phase's number, so the order has to match that of TouchPhase.
            static const char* const names[] = {"began", "moved", "ended", "cancelled"};
            heard.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(id) + " " +
                            std::to_string(int(x)) + "," + std::to_string(int(y)));
        });
    }

    // Draws a frame: the whole view in `fill`, its bottom-left 16 x 8 pixels in `corner`.
    void drawFrame(const float fill[3], const float corner[3])
    {
        view->bindFramebuffer();
        glClearColor(fill[0], fill[1], fill[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 16, 8);
        glClearColor(corner[0], corner[1], corner[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Clears obey the scissor, so the next frame's fill would otherwise reach only the corner.
        glDisable(GL_SCISSOR_TEST);
        view->swapBuffers();
    }

    // What the X server shows of the window, at x, y from the top-left.
    Rgb shown(int x, int y)
    {
        // Waits until the server has handled what was sent on this connection before asking for
        // the picture.
        XSync(display, False);
        XImage* image = XGetImage(display, xwindow, x, y, 1, 1, AllPlanes, ZPixmap);
        // No expected colour has negative channels, so a failed read fails the comparison.
        if (!image)
            return {-1, -1, -1};
        const unsigned long pixel = XGetPixel(image, 0, 0);
        // Worked out before the image is destroyed, as the masks live in it.
        const Rgb rgb{channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                      channel(pixel, image->blue_mask)};
        XDestroyImage(image);
        return rgb;
    }

    // Takes the event by value and fills in the fields common to all types, so callers set only
    // their own. With an empty event mask X delivers to the client that created the window; the
    // sync makes sure the server has handled the event before the test polls.
    void send(XEvent event)
    {
        event.xany.display = display;
        event.xany.window = xwindow;
        XSendEvent(display, xwindow, False, NoEventMask, &event);
        XSync(display, False);
    }

    void sendPointer(int type, int x, int y)
    {
        XEvent event = {};
        event.type = type;
        // Motion and button events use different members of the XEvent union. Whatever is not
        // MotionNotify is filled in as Button1, pressed or released according to type.
        if (type == MotionNotify) {
            event.xmotion.x = x;
            event.xmotion.y = y;
            event.xmotion.same_screen = True;
        } else {
            event.xbutton.x = x;
            event.xbutton.y = y;
            event.xbutton.button = Button1;
            event.xbutton.same_screen = True;
        }
        send(event);
    }

    std::unique_ptr<GXNativeView> view;
    SDL_Window* window = nullptr;
    // The display and the window are borrowed from SDL and are not closed here.
    Display* display = nullptr;
    Window xwindow = 0;
    std::vector<std::string> heard;
};

// Channels are 0 or 1, so they come back as exactly 0 or 255 with no rounding to allow for.
const float kRed[3] = {1, 0, 0};
const float kGreen[3] = {0, 1, 0};
const float kBlue[3] = {0, 0, 1};
const float kWhite[3] = {1, 1, 1};

TEST_F(SDLWindowTest, PresentedFramesAppearInTheXWindowTheRightWayUp)
{
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, xwindow, &attributes));
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "window test");
    EXPECT_FALSE(view->isHeadless());

    drawFrame(kBlue, kRed);
    // GL's bottom-left corner is the window's bottom-left corner.
    EXPECT_EQ(shown(0, kHeight - 1), (Rgb{255, 0, 0}));
    // The corner covers columns 0 to 15 and rows 40 to 47 from the top. The points lie on both
    // sides of its edges: column 15 and row 40 are still red, column 16 and row 39 already blue.
    EXPECT_EQ(shown(15, kHeight - 8), (Rgb{255, 0, 0}));
    EXPECT_EQ(shown(16, kHeight - 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(shown(0, kHeight - 9), (Rgb{0, 0, 255}));
    EXPECT_EQ(shown(kWidth - 1, 0), (Rgb{0, 0, 255}));

    // Each frame replaces the last, and the engine framebuffer stays bound.
    drawFrame(kGreen, kWhite);
    EXPECT_EQ(shown(kWidth - 1, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(shown(0, kHeight - 1), (Rgb{255, 255, 255}));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), view->getFramebuffer());

    // A removed view presents nothing more.
    view->removeFromSuperview();
    drawFrame(kRed, kRed);
    // Still the green of the frame before, though red has been drawn since.
    EXPECT_EQ(shown(kWidth - 1, 0), (Rgb{0, 255, 0}));
}

TEST_F(SDLWindowTest, XPointerEventsBecomeTouchesAndClosingTheWindowAsksToQuit)
{
    // SDL drops a click that comes within 10 ms of the window taking the
    // focus (a click that focuses a window is not the game's); ours come at once.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Takes in whatever the window's creation has queued, so the next poll deals with the events
    // sent below.
    EXPECT_TRUE(view->pollEvents());
    sendPointer(MotionNotify, 10, 20);
    sendPointer(ButtonPress, 10, 20);
    sendPointer(MotionNotify, 30, 25);
    sendPointer(ButtonRelease, 30, 25);
    EXPECT_TRUE(view->pollEvents());
    // The first motion comes with no button down and makes no touch, so four events give three
    // entries.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1 10,20", "moved 1 30,25", "ended 1 30,25"}));

    XEvent close = {};
    // The message a window manager sends when a window is to be closed: the protocol atom is the
    // message type, the request goes in the first long, and format 32 says that the data is to be
    // read as longs.
    close.type = ClientMessage;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    send(close);
    EXPECT_FALSE(view->pollEvents()) << "closing the window asks to quit";
}

void pushText(Uint32 type, const char* text)
{
    // The event starts zeroed and the copies below stop one byte short of the buffer, so the text
    // is terminated even if it has to be cut.
    SDL_Event event = {};
    event.type = type;
    if (type == SDL_TEXTINPUT)
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    else
        std::strncpy(event.edit.text, text, sizeof event.edit.text - 1);
    SDL_PushEvent(&event);
}

void pushKey(SDL_Keycode key)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

TEST_F(SDLWindowTest, TextInputFollowsTheFirstResponderAndKeysReachTheAttachedDelegate)
{
    std::vector<std::string> log;
    imetest::RecordingDelegate field("field", &log);
    ASSERT_TRUE(field.attachWithIME());
    EXPECT_TRUE(view->pollEvents());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no first responder yet";
    ASSERT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(SDL_IsTextInputActive());
    // Drops the will-show logged by becoming first responder.
    log.clear();

    // The text ab is inserted at once, while ni is only marked, so the Backspace after it gives
    // one deletion and ni never arrives. Both Return keys insert a newline, the plain letter key
    // gives nothing, and ka stays marked without an entry in the log.
    pushText(SDL_TEXTINPUT, "ab");
    pushText(SDL_TEXTEDITING, "ni");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_RETURN);
    pushKey(SDLK_KP_ENTER);
    pushKey(SDLK_a);  // its text comes as text input
    pushText(SDL_TEXTEDITING, "ka");
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ(view->getMarkedText(), "ka");
    // An empty edit clears the mark without an insertion, as the log below shows.
    pushText(SDL_TEXTEDITING, "");
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ(view->getMarkedText(), "");
    EXPECT_EQ(log, (std::vector<std::string>{"field:insert ab", "field:delete", "field:insert \n", "field:insert \n"}));

    // Return pressed on the X server.
    log.clear();
    XEvent press = {};
    press.type = KeyPress;
    // Keycodes depend on the server's keyboard mapping, so the code is looked up from the symbol.
    press.xkey.keycode = XKeysymToKeycode(display, XK_Return);
    press.xkey.same_screen = True;
    send(press);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ(log, (std::vector<std::string>{"field:insert \n"}));

    ASSERT_TRUE(view->resignFirstResponder());
    EXPECT_FALSE(SDL_IsTextInputActive());
    log.clear();
    // SDL's text input is off by now, but events pushed straight into the queue still come in, so
    // the view has to drop them itself.
    pushText(SDL_TEXTINPUT, "late");
    pushKey(SDLK_RETURN);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_TRUE(log.empty()) << "no first responder, no text";
}

}  // namespace
