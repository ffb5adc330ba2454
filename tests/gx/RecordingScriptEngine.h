/*
 * Replaces the script engine with one that runs no scripts but records node events, schedule calls
 * and removed handlers in order. ScopedScriptEngine installs it in the shared manager on
 * construction and removes it on destruction, so only one should be alive at a time.
 */
#ifndef TESTS_GX_RECORDINGSCRIPTENGINE_H
#define TESTS_GX_RECORDINGSCRIPTENGINE_H

#include <functional>
#include <string>
#include <vector>

#include "gx/script_support/GXScriptSupport.h"

namespace gxtest {

// A script engine that writes down what the engine core tells it.
class RecordingScriptEngine : public gx::GXScriptEngineProtocol {
public:
    explicit RecordingScriptEngine(gx::gxScriptType type) : m_type(type) {}

    gx::gxScriptType getScriptType() override { return m_type; }
    void removeScriptObjectByGXObject(gx::GXObject*) override {}
    void removeScriptHandler(int handler) override { removedHandlers.push_back(handler); }
    int executeNodeEvent(gx::GXNode* node, int event) override
    {
        nodeEvents.push_back({node, event});
        return 0;
    }
    int executeSchedule(int handler, float dt, gx::GXNode* node) override
    {
        schedules.push_back({handler, dt, node});
        // The call is already recorded, so a hook that unschedules everything still leaves its own
        // entry.
        if (onSchedule) {
            onSchedule(handler);
        }
        return 0;
    }

    struct NodeEvent {
        // Not retained: good for comparing, not for dereferencing once the node may be gone.
        gx::GXNode* node;
        int event;
    };
    struct Schedule {
        int handler;
        float dt;
        gx::GXNode* node;
    };
    std::vector<NodeEvent> nodeEvents;
    std::vector<Schedule> schedules;
    std::vector<int> removedHandlers;
    std::function<void(int)> onSchedule;

private:
    gx::gxScriptType m_type;
};

// Installs a recording engine for the life of the object.
class ScopedScriptEngine {
public:
    explicit ScopedScriptEngine(gx::gxScriptType type) : engine(new RecordingScriptEngine(type))
    {
        gx::GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
    }
    // The manager owns the engine, so its records must be read before this runs.
    ~ScopedScriptEngine() { gx::GXScriptEngineManager::sharedManager()->removeScriptEngine(); }

    RecordingScriptEngine* engine;  // owned by the manager
};

}  // namespace gxtest

#endif
