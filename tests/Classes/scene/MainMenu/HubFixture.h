#ifndef TESTS_CLASSES_SCENE_MAINMENU_HUBFIXTURE_H
#define TESTS_CLASSES_SCENE_MAINMENU_HUBFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/MainMenu/SubMenuType.h"
#include "gx/cocoa/GXGeometry.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <string>
#include <vector>

class CProfileData;

namespace hubtest {

inline bool samePoint(const gx::GXPoint& a, const gx::GXPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// A hub on the sample bundle's files, on a 768 x 1024 design drawn into
// the 64 x 64 window, with the registry filled, the event queue and the
// last fight; frames at exactly 1/60 s.
class HubTest : public screentest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CProfileData* profile();
    // The centre of a node, in design points.
    gx::GXPoint centreOf(gx::GXNode* node);
    gx::GXNode* hubNode(const char* name);
    // Taps the bar button and lets the door run its half second and more.
    void tapBar(const char* button);
    // Taps the centre of a node (design points); a missing node fails the test.
    void tapNode(gx::GXNode* node);
    // Children of the hub of a class, in order.
    template <typename T>
    std::vector<T*> onHub() const
    {
        return screentest::childrenOf<T>(hub);
    }
    // Children of the hub's dialog layer of a class, in order.
    template <typename T>
    std::vector<T*> dialogs() const
    {
        return screentest::childrenOf<T>(hub->GetDialogLayer());
    }
    // The last dialog of the hub's dialog layer of that class, or null.
    template <typename T>
    T* dialog() const
    {
        const std::vector<T*> found = dialogs<T>();
        return found.empty() ? nullptr : found.back();
    }
    // Frames for that many seconds.
    void seconds(float s) { frame(static_cast<int>(s * 60 + 0.5f)); }
    std::string fixture(const char* name) const;
    // The text of a system-font or bitmap-font label.
    static std::string textOf(gx::GXNode* label);
};

}  // namespace hubtest

#endif
