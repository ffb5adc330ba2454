/*
 * Reads a script of touches and replays it against a running view. load reads the file and parse
 * turns its lines into steps that wait, await idleness, tap or capture; one bad line refuses the
 * whole script. The player is a small state machine driven by afterFrame, where each call counts
 * as one frame: m_next is the current step, while m_waited, m_pressed and m_idleWaiting hold how
 * far that step has got. Failures are collected in m_failures.
 */
#include "gx/platform/linux/GXTouchScript.h"

#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXPlatformEvent.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gx {

namespace {

// Comes to 2,160,000, at 60 frames a second.
constexpr long kMaxWait = 10L * 60 * 60 * 60;  // ten hours of frames

bool parseCount(const std::string& text, long* count)
{
    if (text.empty() || text[0] == '+' || text[0] == '-')
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // *end catches trailing characters, as in "5x", and errno a number too large for long.
    if (*end || errno || value < 1 || value > kMaxWait)
        return false;
    *count = value;
    return true;
}

bool parseCoordinate(const std::string& text, float* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    // Signs are allowed here, unlike in a count. "inf" and "nan" do parse, so they need a test of
    // their own.
    if (*end || errno || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

}  // namespace

// error must point to a string: failures are written to it without a null test.
bool GXTouchScript::load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read the touch script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

bool GXTouchScript::parse(const std::string& text, const std::string& name, std::string* error)
{
    std::vector<Step> steps;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A # starts a comment wherever it stands, and words split at white space, so a file name
        // can hold neither. A carriage return counts as white space too.
        std::string content = line.substr(0, line.find('#'));
        std::istringstream words(content);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty())
            continue;
        const auto refuse = [&](const std::string& why) {
            *error = name + " line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        Step step;
        step.line = number;
        const std::string& verb = parts[0];
        if (verb == "wait") {
            step.kind = Step::Kind::Wait;
            // The size is tested first, so parts[1] is read only when it exists.
            if (parts.size() != 2 || !parseCount(parts[1], &step.frames))
                return refuse("wait wants a frame count from 1");
        } else if (verb == "idle") {
            step.kind = Step::Kind::Idle;
            if (parts.size() != 1)
                return refuse("idle takes nothing");
        } else if (verb == "tap") {
            step.kind = Step::Kind::Tap;
            if (parts.size() != 3 || !parseCoordinate(parts[1], &step.x) || !parseCoordinate(parts[2], &step.y))
                return refuse("tap wants two numbers, X and Y in design points");
        } else if (verb == "capture") {
            step.kind = Step::Kind::Capture;
            if (parts.size() != 2)
                return refuse("capture wants one file name");
            step.file = parts[1];
        } else {
            return refuse("unknown step");
        }
        steps.push_back(step);
    }
    // Swapped in only once all lines have parsed; a refused script leaves the earlier steps in
    // place.
    m_steps.swap(steps);
    return true;
}

GXTouchScriptPlayer::GXTouchScriptPlayer(const GXTouchScript& script, GXNativeView* view, IdleProbe idle,
                                         double idleSeconds)
    : m_script(script), m_view(view), m_idle(std::move(idle)), m_idleLimit(idleSeconds)
{
}

void GXTouchScriptPlayer::touch(bool down, float x, float y)
{
    GXEGLView* glView = GXEGLView::sharedOpenGLView();
    if (!m_view || !glView)
        return;
    // Design points (origin bottom left) to the view's pixels (origin top left).
    const GXRect& viewPort = glView->getViewPortRect();
    const float height = glView->getDesignResolutionSize().height;
    GXPlatformEvent event;
    event.type = down ? GXPlatformEvent::Type::MouseDown : GXPlatformEvent::Type::MouseUp;
    event.x = x * glView->getScaleX() + viewPort.origin.x;
    // With a design height of 640, a scale of 2 and no viewport offset, y = 600 gives (640 - 600)
    // * 2 = 80 pixels from the top.
    event.y = (height - y) * glView->getScaleY() + viewPort.origin.y;
    m_view->handleEvent(event);
}

void GXTouchScriptPlayer::afterFrame()
{
    const std::vector<GXTouchScript::Step>& steps = m_script.steps();
    // Steps that take no frame run on until one does.
    while (m_next < steps.size()) {
        const GXTouchScript::Step& step = steps[m_next];
        switch (step.kind) {
        case GXTouchScript::Step::Kind::Wait:
            // A wait of 3 uses up three calls; the next step starts in the fourth.
            if (++m_waited < step.frames)
                return;
            m_waited = 0;
            ++m_next;
            return;
        case GXTouchScript::Step::Kind::Idle:
            // Without a probe the step passes at once. The clock starts at the step's first busy
            // call, and m_idleWaiting is cleared on passing so that a later idle step gets its
            // full limit.
            if (m_idle && !m_idle()) {
                const auto now = std::chrono::steady_clock::now();
                if (!m_idleWaiting) {
                    m_idleWaiting = true;
                    m_idleSince = now;
                }
                if (now - m_idleSince < m_idleLimit)
                    return;
                std::ostringstream failure;
                failure << "line " << step.line << ": the transfers did not end within " << m_idleLimit.count()
                        << " s";
                m_failures.push_back(failure.str());
                // Ends the script: the steps left are not run.
                m_next = steps.size();
                return;
            }
            m_idleWaiting = false;
            ++m_next;
            break;
        case GXTouchScript::Step::Kind::Tap:
            // A tap takes two calls, down and then up, so that a frame passes between them.
            touch(!m_pressed, step.x, step.y);
            m_pressed = !m_pressed;
            if (!m_pressed)
                ++m_next;
            return;
        case GXTouchScript::Step::Kind::Capture:
            // A failed capture is noted and the script goes on, within the same call.
            if (!m_view || !m_view->capture(step.file))
                m_failures.push_back("cannot write the capture " + step.file);
            ++m_next;
            break;
        }
    }
}

}  // namespace gx
