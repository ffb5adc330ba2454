#ifndef TOOLS_BUNDLECHECK_ENGINESESSION_H
#define TOOLS_BUNDLECHECK_ENGINESESSION_H

#include <memory>
#include <string>

namespace gx {
class GXNativeView;
}

namespace bundlecheck {

// The engine as the game starts it, headless: a 768 x 1024 window with the
// same design size, reading files from the bundle folder.
class EngineSession {
public:
    static constexpr float kWidth = 768;
    static constexpr float kHeight = 1024;

    EngineSession();
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // False, with the reason, when no headless GL context can be made.
    bool open(const std::string& bundle, std::string* error);
    // Gives back what the last reads left in the autorelease pool.
    void drain();

private:
    std::unique_ptr<gx::GXNativeView> m_view;
};

}  // namespace bundlecheck

#endif
