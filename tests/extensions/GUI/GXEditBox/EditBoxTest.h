#ifndef TESTS_EXTENSIONS_GUI_GXEDITBOX_EDITBOXTEST_H
#define TESTS_EXTENSIONS_GUI_GXEDITBOX_EDITBOXTEST_H

#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/GXDirector.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/linux/GXNativeTextField.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/script_support/GXScriptSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace editboxtest {

typedef std::vector<std::string> Log;

// Notes each generic event as "<name> <text of the box>" and may run a hook.
class RecordingEngine : public gx::GXScriptEngineProtocol {
public:
    explicit RecordingEngine(Log* log) : m_log(log) {}
    gx::gxScriptType getScriptType() override { return gx::kScriptTypeLua; }
    void removeScriptObjectByGXObject(gx::GXObject*) override {}
    void removeScriptHandler(int handler) override { m_log->push_back("release " + std::to_string(handler)); }
    int executeEvent(int handler, const char* eventName, gx::GXObject* object, const char* typeName) override;

    std::function<void(const std::string& name, gx::extension::GXEditBox* box)> hook;

private:
    Log* m_log;
};

// Edit boxes in a running scene under the director, on a headless
// 640 x 1136 native view with a 768 x 1024 design under the no-border
// policy, the main run loop in virtual time.
class EditBoxTest : public ::testing::Test {
public:
    static constexpr int kFrameWidth = 640;
    static constexpr int kFrameHeight = 1136;
    static constexpr float kDesignWidth = 768;
    static constexpr float kDesignHeight = 1024;

protected:

    void SetUp() override;
    void TearDown() override;

    // A box of that size centred at the point, in the scene; autoreleased.
    gx::extension::GXEditBox* addBox(float x, float y, float width, float height);
    // Refreshes the main run loop, 1/60 s each.
    void refresh(int times);
    // Long enough for the keyboard and the view shift.
    void settle() { refresh(30); }
    void installEngine();
    void key(gx::GXPlatformEvent::Type type, const std::string& text = "");
    // The field that has the keys, or null.
    gx::GXNativeTextField* editingField();
    // The box's text label (first) or placeholder label (second).
    static gx::GXLabelTTF* label(gx::extension::GXEditBox* box, int which);
    Log take();

    gx::GXNativeView* view = nullptr;
    gx::GXDirector* director = nullptr;
    gx::GXScene* scene = nullptr;
    RecordingEngine* engine = nullptr;
    Log log;
};

}  // namespace editboxtest

#endif
