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
};

}  // namespace gx

#endif
