#ifndef TESTS_EXTENSIONS_GUI_GXCONTROLEXTENSION_CONTROLTEST_H
#define TESTS_EXTENSIONS_GUI_GXCONTROLEXTENSION_CONTROLTEST_H

#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/base_nodes/GXLabelProtocol.h"
#include "gx/base_nodes/GXNodeRGBA.h"
#include "gx/script_support/GXScriptSupport.h"
#include "tests/gx/director/DirectorFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace controltest {

typedef std::vector<std::string> Log;

// Event names as the log writes them.
std::string eventName(unsigned int event);

// A target whose handlers note what they hear, as "<name> <event>", and may
// run a hook first.
class Listener : public gx::GXObject {
public:
    Listener(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void heard(gx::GXObject* sender, unsigned int event);
    void other(gx::GXObject* sender, unsigned int event);

    std::function<void(gx::GXObject*, unsigned int)> hook;
    gx::GXObject* lastSender = nullptr;

private:
    Log* m_log;
    std::string m_name;
};

const gx::extension::SEL_GXControlHandler kHeard = static_cast<gx::extension::SEL_GXControlHandler>(&Listener::heard);
const gx::extension::SEL_GXControlHandler kOther = static_cast<gx::extension::SEL_GXControlHandler>(&Listener::other);

// A plain control, initialised and autoreleased.
gx::extension::GXControl* makeControl();

// A label of a fixed size that shows text and has a colour.
class FixedLabel : public gx::GXNodeRGBA, public gx::GXLabelProtocol {
public:
    static FixedLabel* create(float width, float height);
    void setString(const char* text) override { m_text = text ? text : ""; }
    const char* getString() override { return m_text.c_str(); }

private:
    std::string m_text;
};

// A script engine that notes the generic events it is asked to run, as
// "<handler> '<name>' <object> <type>".
class RecordingEngine : public gx::GXScriptEngineProtocol {
public:
    explicit RecordingEngine(Log* log) : m_log(log) {}
    gx::gxScriptType getScriptType() override { return gx::kScriptTypeLua; }
    void removeScriptObjectByGXObject(gx::GXObject*) override {}
    int executeEvent(int handler, const char* eventName, gx::GXObject* object, const char* typeName) override;

    gx::GXObject* lastObject = nullptr;

private:
    Log* m_log;
};

// Controls under the director on the headless 64 × 64 view with the 2D
// projection, in a running scene, touched in GL points through the GL view
// and its dispatcher, and stepped through the scheduler.
class ControlTest : public gxtest::DirectorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file the fixtures' writers made.
    static std::string fixture(const std::string& name);
    // Installs a recording script engine; nodes made from now on use it.
    void installEngine();

    void press(float x, float y, int id = 1);
    void drag(float x, float y, int id = 1);
    void lift(float x, float y, int id = 1);
    void cancel(float x, float y, int id = 1);
    // Frames of the scheduler, dt seconds each.
    void step(float dt, int times = 1);
    // A touch at a GL point, not dispatched; autoreleased.
    gx::GXTouch* touchAt(float x, float y);
    // The log so far, emptied.
    Log take();

    gx::GXScene* scene = nullptr;
    Log log;

private:
    bool m_engine = false;
};

}  // namespace controltest

#endif
