#ifndef TESTS_CLASSES_SCENE_USERGUIDEMANAGER_GUIDEFIXTURE_H
#define TESTS_CLASSES_SCENE_USERGUIDEMANAGER_GUIDEFIXTURE_H

#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/support/TempDir.h"

#include <string>

namespace guidetest {

// Hub screen types the tests use.
constexpr int kHome = 0;
constexpr int kTeam = 3;

// A hub screen that takes part in the tutorial as every screen does: it
// becomes the delegate and checks when it opens, and checks again when
// told; its nodes are the ones the test names. Counts what it is told.
class GuideScreen : public ISubMenu, public GuideStepDelegate {
public:
    explicit GuideScreen(int* destroyed = nullptr) : m_destroyed(destroyed) { m_openAtEnter = false; }
    ~GuideScreen() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    static GuideScreen* create(int* destroyed = nullptr);
    void onEnter() override;
    void onStepNext() override;
    // A named node of the screen.
    void name(const char* name, gx::GXNode* node) { m_nodes[name] = node; }

    int told = 0;
    const GuideStep* last = nullptr;

private:
    int* m_destroyed;
};

// A 320 x 320 window over the 64-pixel view (a pixel is 5 points), a hub
// on the scene, the tutorial singleton and a folder of our own first in
// the search paths for "home/userguideConfig.xml".
class GuideTest : public screentest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the configuration into the first search path.
    void writeConfig(const std::string& xml);
    // Copies a committed configuration of tests/Classes/scene/guide/.
    void useConfig(const char* name);
    // The hub, made after the configuration so that its init loads it.
    CMainMenu* openHub();
    // The same, what the hub's start prints swallowed.
    CMainMenu* openHubQuietly();
    // The flow configuration, a player at level 1 and the hub, quietly.
    void startFlow();
    // The screen shown on the hub as that type: it opens and checks.
    GuideScreen* show(GuideScreen* screen, int type);
    // A 100 x 40 button centred at (x, y) of a plain parent at the origin, on the scene.
    gx::extension::GXControlButton* button(float x, float y, screentest::ControlLog* log);
    void setLevel(int level);
    // The hub's children at z 4 of a class.
    template <typename T>
    T* onHub() const;
    // The window 320 x 320.
    void useWindow();

    CUserGuideManager* guide = nullptr;
    gxtest::TempDir configDir;
};

}  // namespace guidetest

#endif
