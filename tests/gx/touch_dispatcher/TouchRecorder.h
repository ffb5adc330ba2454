/*
 * Turns the touch callbacks of a delegate into lines of text, so that tests can compare order and
 * content across several delegates. Each callback goes through the note overload for its argument,
 * which remembers that argument and appends one line to a log supplied from outside. Lower-case
 * phases stand for single touches, capitalised ones for sets.
 */
#ifndef TESTS_GX_TOUCH_DISPATCHER_TOUCHRECORDER_H
#define TESTS_GX_TOUCH_DISPATCHER_TOUCHRECORDER_H

#include "gx/cocoa/GXObject.h"
#include "gx/cocoa/GXSet.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace gxtest {

// A touch delegate that writes every call into a shared log as
// "<name> <phase> <slot ids>" and may run a hook inside gxTouchBegan.
class TouchRecorder : public gx::GXObject, public gx::GXTouchDelegate {
public:
    // The log is borrowed and must outlive the recorder; recorders sharing one log interleave in
    // call order.
    TouchRecorder(std::string name, std::vector<std::string>* log, bool claims = true)
        : m_name(std::move(name)), m_log(log), m_claims(claims)
    {
    }

    std::function<void()> onBegan;
    // Plain pointers that retain nothing: usable only while something else keeps the object alive.
    gx::GXSet* lastSet = nullptr;
    gx::GXTouch* lastTouch = nullptr;

    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent*) override
    {
        note("began", touch);
        // The hook runs after the entry is written, so calls it triggers are logged behind this
        // one.
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void gxTouchMoved(gx::GXTouch* touch, gx::GXEvent*) override { note("moved", touch); }
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent*) override { note("ended", touch); }
    void gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent*) override { note("cancelled", touch); }

    void gxTouchesBegan(gx::GXSet* touches, gx::GXEvent*) override { note("Began", touches); }
    void gxTouchesMoved(gx::GXSet* touches, gx::GXEvent*) override { note("Moved", touches); }
    void gxTouchesEnded(gx::GXSet* touches, gx::GXEvent*) override { note("Ended", touches); }
    void gxTouchesCancelled(gx::GXSet* touches, gx::GXEvent*) override
    {
        note("Cancelled", touches);
    }

private:
    void note(const char* phase, gx::GXTouch* touch)
    {
        lastTouch = touch;
        m_log->push_back(m_name + " " + phase + " " + std::to_string(touch->getID()));
    }
    void note(const char* phase, gx::GXSet* touches)
    {
        lastSet = touches;
        // A set orders its members by address: list the slot ids sorted.
        std::vector<int> ids;
        for (gx::GXObject* member : *touches) {
            ids.push_back(static_cast<gx::GXTouch*>(member)->getID());
        }
        std::sort(ids.begin(), ids.end());
        // Slots 2 and 0 under the name a give "a Began 0 2"; an empty set gives just "a Began".
        std::string line = m_name + " " + phase;
        for (int id : ids) {
            line += " " + std::to_string(id);
        }
        m_log->push_back(line);
    }

    std::string m_name;
    std::vector<std::string>* m_log;
    bool m_claims;
};

}  // namespace gxtest

#endif
