#ifndef GX_PLATFORM_LINUX_GXTOUCHSCRIPT_H
#define GX_PLATFORM_LINUX_GXTOUCHSCRIPT_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace gx {

class GXNativeView;

// Test tooling: steps played into a running game, one line each, run in
// order after the frames they follow ("#" starts a comment):
//   wait N          N frames (N at least 1)
//   idle            until the game's transfers (requests, downloads, web
//                   pages) have all been delivered, for
//                   at most a minute of wall time (then the script stops,
//                   failed)
//   tap X Y         a press at design point (X, Y) (origin bottom left),
//                   released the next frame
//   capture FILE    the frame as a PNG file
class GXTouchScript {
public:
    struct Step {
        enum class Kind { Wait, Idle, Tap, Capture };
        Kind kind = Kind::Wait;
        long frames = 0;
        float x = 0;
        float y = 0;
        std::string file;
        int line = 0;
    };

    // False, with "FILE line N: reason" in `error`, for a file that cannot
    // be read or a line that is no step.
    bool load(const std::string& path, std::string* error);
    // The same for text; `name` stands for the file in the error.
    bool parse(const std::string& text, const std::string& name, std::string* error);
    const std::vector<Step>& steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
};

// Plays a script into a native view, one call after each frame.
class GXTouchScriptPlayer {
public:
    using IdleProbe = std::function<bool()>;
    static constexpr double kIdleSeconds = 60;

    // Without a probe, "idle" holds at once; an "idle" step that has not
    // held after `idleSeconds` of wall time fails the script.
    GXTouchScriptPlayer(const GXTouchScript& script, GXNativeView* view, IdleProbe idle,
                        double idleSeconds = kIdleSeconds);

    // Runs the steps that are due after the frame just drawn.
    void afterFrame();
    bool finished() const { return m_next >= m_script.steps().size(); }
    // What went wrong: a capture that could not be written, an "idle" that
    // never held; one text each.
    const std::vector<std::string>& failures() const { return m_failures; }

private:
    // Sends a mouse press or release at the design point.
    void touch(bool down, float x, float y);

    const GXTouchScript& m_script;
    GXNativeView* m_view;
    IdleProbe m_idle;
    std::chrono::duration<double> m_idleLimit;
    std::chrono::steady_clock::time_point m_idleSince;
    bool m_idleWaiting = false;
    size_t m_next = 0;
    long m_waited = 0;
    bool m_pressed = false;
    std::vector<std::string> m_failures;
};

}  // namespace gx

#endif
