#ifndef COMMOM_IOS_PLATFORM_LINUX_GXWEBPAGE_H
#define COMMOM_IOS_PLATFORM_LINUX_GXWEBPAGE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct GXWebEngineModule;
struct GXWebEnginePage;

namespace gx {

class GXTexture2D;

// One web page rendered off-screen by the web engine (loaded on first use)
// at a fixed size in pixels, its latest picture kept as a texture. Only http
// and https addresses load, plain http only where the transport lets secrets
// travel; every navigation (links, forms, redirects) is checked the same
// way, and so is everything a page loads (pictures, scripts, frames,
// fetches), by the switch's setting when the page is made. A page opens no
// other window. Main thread, with the GL context
// current.
class GXWebPage {
public:
    GXWebPage(int width, int height);
    ~GXWebPage();
    GXWebPage(const GXWebPage&) = delete;
    GXWebPage& operator=(const GXWebPage&) = delete;

    // Each load ends with one finish or one failure; a refused address
    // fails at once, without a start.
    std::function<void()> onLoadStarted;
    std::function<void()> onLoadFinished;
    std::function<void(const std::string& error)> onLoadFailed;

    void load(const std::string& url);
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    // The latest picture (premultiplied RGBA), or null before the first.
    GXTexture2D* texture();
    bool isLoading() const { return m_requested || m_open > 0; }

    // Pixels of the page from its top-left.
    void pointerMoved(int x, int y);
    void pointerPressed(int x, int y);
    void pointerReleased(int x, int y);
    void scrolled(int x, int y, int stepsRight, int stepsDown);
    // A finger of a touch screen, by its id: the page gets touch events (a
    // tap it does not take becomes its click, a drag its scroll).
    enum class Finger { Down, Moved, Up };
    void finger(Finger kind, long id, int x, int y);
    // X keysyms (a character: its code point, 0x01000000 + it past 0xFF).
    // Handed over one a frame interval at most: the engine drops keys that come together.
    void key(uint32_t keysym, bool pressed);

    // Whether an address may be shown in a page; a refusal logs one line,
    // naming the scheme or the host, never the address.
    static bool mayShow(const std::string& url);
    // Whether any page is loading (a script's "idle" waits for it).
    static bool isAnyLoading();

private:
    static const GXWebEngineModule* module();
    // Runs the engine's due work and confirms the frames shown, once a refresh.
    static void tick();
    static void scheduleTick();

    static void loadStarted(void* context);
    static void loadFinished(void* context);
    static void loadFailed(void* context, const char* error);
    static int mayNavigate(void* context, const char* url);
    static void frame(void* context, const unsigned char* pixels, int width, int height, int stride);

    // Made on first use of the engine; false when it cannot be.
    bool ensurePage(std::string* error);
    static uint32_t nowMs();

    int m_width;
    int m_height;
    GXWebEnginePage* m_page = nullptr;
    bool m_pageFailed = false;
    // A load asked for and not started yet; loads started and not ended.
    bool m_requested = false;
    int m_open = 0;
    struct Key {
        uint32_t keysym;
        bool pressed;
    };
    std::vector<Key> m_keys;
    std::vector<unsigned char> m_pixels;  // RGBA, rows top-down
    bool m_pixelsChanged = false;
    GXTexture2D* m_texture = nullptr;  // owned
};

}  // namespace gx

#endif
