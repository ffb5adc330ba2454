#ifndef TESTS_CLASSES_SCENE_SCREENFIXTURE_H
#define TESTS_CLASSES_SCENE_SCREENFIXTURE_H

#include "Classes/gameobj/IGameCardBase.h"
#include "gx/cocoa/GXArray.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "tests/gx/director/DirectorFixture.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

class CMainMenu;

namespace screentest {

// The children of a node (none for null) of a class, in order.
template <typename T>
std::vector<T*> childrenOf(gx::GXNode* node)
{
    std::vector<T*> found;
    gx::GXArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
            found.push_back(child);
    }
    return found;
}

// A layer on the dispatcher at a priority, swallowing, counting the touches it began.
class TouchCounter : public gx::GXLayer {
public:
    static TouchCounter* create(int priority);
    void onEnter() override;
    void onExit() override;
    bool gxTouchBegan(gx::GXTouch*, gx::GXEvent*) override
    {
        ++began;
        return true;
    }
    int began = 0;

private:
    int m_priority = 0;
};

// Records the events a control sends.
class ControlLog : public gx::GXObject {
public:
    void onEvent(gx::GXObject*, unsigned int event) { events.push_back(event); }
    std::vector<unsigned int> events;
};

// Screens and dialogs in a running 64 x 64 scene under the director on the
// headless view: UI files from fixtures/, sheets from sheets/, the bundle's
// font and the tables of tables/, a player model, touches through the GL
// view and its dispatcher, frames stepped at exactly 1/60 s. The byte
// cache holds every fixture file before the count of live objects.
class ScreenTest : public gxtest::DirectorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A hub on the scene (z 0), made and initialised; it makes the door.
    // The tests' hub has no UI file of its own.
    CMainMenu* makeHub();
    // Gives the hub a content node over the window, for screens to be
    // installed in.
    gx::GXNode* giveHubContent();

    void press(int id, float x, float y);
    void drag(int id, float x, float y);
    void lift(int id, float x, float y);
    // Press and lift at one point.
    void tap(float x, float y);
    // Draws the scene; the window's pixels, rows bottom to top.
    std::vector<gxtest::RGBA> draw() { return drawAndRead(scene); }

    // Takes a card out of the player's lists, as a screen's action does. The
    // model then no longer owns it; the fixture destroys it once the screens
    // are gone, since a screen may still read it until then. Null, or a card
    // of no list, is ignored.
    void unlist(IGameCardBase* card);
    // The first card of that kind with that unique id.
    void unlist(int id, int type);

    gx::GXScene* scene = nullptr;
    CMainMenu* hub = nullptr;

private:
    gxtest::TempDir m_tables;
    std::vector<std::string> m_searchPaths;
    std::vector<std::unique_ptr<IGameCardBase>> m_unlisted;
};

}  // namespace screentest

#endif
