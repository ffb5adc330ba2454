#ifndef COMMOM_IOS_PLATFORM_LINUX_GXWEBENGINEMODULE_H
#define COMMOM_IOS_PLATFORM_LINUX_GXWEBENGINEMODULE_H

// The calls between the game and its web engine module (a shared library
// beside the executable, loaded on first use): plain C, so that the module
// and the game need share nothing but this table.

#include <stdint.h>

extern "C" {

// The module's file name, and the one symbol it exports: a function that
// answers its table of calls.
#define GX_WEB_ENGINE_MODULE_FILE "libvelmora_webengine.so"
#define GX_WEB_ENGINE_MODULE_ENTRY "GXWebEngineModuleEntry"
#define GX_WEB_ENGINE_MODULE_VERSION 2

struct GXWebEnginePage;

// What a page tells the game, always from within `dispatch` (main thread).
struct GXWebEnginePageEvents {
    void* context;
    void (*loadStarted)(void* context);
    void (*loadFinished)(void* context);
    // The engine's own text of the failure; a finish follows no failure.
    void (*loadFailed)(void* context, const char* error);
    // Asked for every navigation of a frame (the first load, a link, a form,
    // a redirect); nonzero lets it go on.
    int (*mayNavigate)(void* context, const char* url);
    // A new picture of the page: rows top-down, 4 bytes a pixel (B, G, R, A,
    // alpha premultiplied), valid only during the call.
    void (*frame)(void* context, const unsigned char* pixels, int width, int height, int stride);
};

enum GXWebEnginePointer { GXWebEnginePointerMotion = 0, GXWebEnginePointerPress = 1, GXWebEnginePointerRelease = 2 };
enum GXWebEngineTouch { GXWebEngineTouchDown = 0, GXWebEngineTouchMotion = 1, GXWebEngineTouchUp = 2 };

struct GXWebEngineModule {
    int version;
    // Starts the engine on the first call. Null, with a line of text in
    // `error`, when no page can be made. The events outlive the page. What
    // the page loads besides its navigations (pictures, scripts, frames,
    // fetches) goes over https, or plain http to this machine, or, with
    // `plainHttpAnywhere`, plain http anywhere.
    GXWebEnginePage* (*create)(int width, int height, int plainHttpAnywhere, const GXWebEnginePageEvents* events,
                               char* error, int errorSize);
    void (*destroy)(GXWebEnginePage* page);
    void (*load)(GXWebEnginePage* page, const char* url);
    // Runs what the engine has due, without waiting.
    void (*dispatch)(void);
    // The last frame is on screen: the page may draw the next one.
    void (*frameShown)(GXWebEnginePage* page);
    // Pixels of the page from its top-left; times in milliseconds.
    void (*pointer)(GXWebEnginePage* page, int kind, int x, int y, uint32_t timeMs);
    // A finger by its id, in page pixels: the page sees every finger that is
    // down, the one that changed named.
    void (*touch)(GXWebEnginePage* page, int kind, int finger, int x, int y, uint32_t timeMs);
    // A wheel turn: steps right and down (negative: left and up).
    void (*scroll)(GXWebEnginePage* page, int x, int y, int stepsRight, int stepsDown, uint32_t timeMs);
    // A key by its X keysym (a character: its code point, or 0x01000000 +
    // the code point past 0xFF).
    void (*key)(GXWebEnginePage* page, uint32_t keysym, int pressed, uint32_t modifiers, uint32_t timeMs);
};

typedef const GXWebEngineModule* (*GXWebEngineModuleEntryFunction)(void);

}  // extern "C"

#endif
