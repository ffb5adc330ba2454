#ifndef GX_PLATFORM_LINUX_GXPLATFORMEVENT_H
#define GX_PLATFORM_LINUX_GXPLATFORMEVENT_H

#include <string>

namespace gx {

// One input or window event as the native view handles it, filled in by the
// windowing backend (or by a test) from the platform's own event.
struct GXPlatformEvent {
    enum class Type {
        Quit,
        MouseDown,
        MouseMotion,
        MouseUp,
        FingerDown,
        FingerMotion,
        FingerUp,
        FocusLost,
        FocusGained,
        Hidden,  // minimised or hidden
        Shown,   // restored or shown
        LowMemory,
        Text,         // committed text
        Composition,  // the text being composed, not yet committed
        Backspace,
        Return,       // Return or keypad Enter
        Wheel,        // a mouse wheel turned over (x, y)
        KeyDown,      // a key that types no text (arrows, Tab, Delete...)
        KeyUp,
    };

    Type type = Type::Quit;
    // Mouse events: whether the button is the primary one.
    bool primaryButton = true;
    // Finger events: the platform's id of the finger.
    long long finger = 0;
    // Pixels from the view's top-left.
    float x = 0;
    float y = 0;
    // Text and composition events: UTF-8; an empty composition ends it.
    std::string text;
    // Wheel events: steps turned right and down (negative: left and up).
    int stepsRight = 0;
    int stepsDown = 0;
    // KeyDown and KeyUp: the key's X keysym (0xFF09 Tab, 0xFF51 to 0xFF54 the arrows...).
    unsigned int keysym = 0;
};

}  // namespace gx

#endif
