#ifndef TESTS_GX_MENU_NODES_MENUTEST_H
#define TESTS_GX_MENU_NODES_MENUTEST_H

#include "gx/layers_scenes_transitions_nodes/GXLayer.h"
#include "gx/menu_nodes/GXMenuItem.h"
#include "tests/gx/director/DirectorFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace menutest {

typedef std::vector<std::string> Log;

// An item of 10 × 10 points that notes what the menu tells it, as
// "<name> selected", "<name> unselected", "<name> activated".
class NotingItem : public gx::GXMenuItem {
public:
    static NotingItem* create(const char* name, Log* log);
    void selected() override;
    void unselected() override;
    void activate() override;
    // Runs inside activate, before the base activation.
    std::function<void()> onActivate;

private:
    std::string m_name;
    Log* m_log = nullptr;
};

// A touch-enabled layer at priority 0 that claims every touch and notes it.
class NotingLayer : public gx::GXLayer {
public:
    static NotingLayer* create(Log* log);
    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event) override;

private:
    Log* m_log = nullptr;
};

// A target whose handler notes the sender's tag and runs a hook.
class Target : public gx::GXObject {
public:
    void tapped(gx::GXObject* sender);
    std::vector<int> tags;
    std::function<void(gx::GXObject*)> hook;
};

// The headless 64 × 64 view under the 2D projection with a running scene
// holding a NotingLayer; fingers touch in GL points.
class MenuTest : public gxtest::DirectorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file fontgen wrote from fixtures/: digits.png, 8 × 8 cells from '0'
    // (red, green, blue), ten a row.
    static std::string fixture(const std::string& name);
    // Adds the node to the scene and starts the scene on first use.
    void show(gx::GXNode* node);
    void began(float x, float y, int id = 1);
    void moved(float x, float y, int id = 1);
    void ended(float x, float y, int id = 1);
    void cancelled(float x, float y, int id = 1);

    gx::GXScene* m_scene = nullptr;
    bool m_started = false;
    Log log;
};

}  // namespace menutest

#endif
