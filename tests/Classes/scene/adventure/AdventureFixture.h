#ifndef TESTS_CLASSES_SCENE_ADVENTURE_ADVENTUREFIXTURE_H
#define TESTS_CLASSES_SCENE_ADVENTURE_ADVENTUREFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "tests/Classes/scene/MainMenu/OnlineHubFixture.h"

#include <vector>

class CRunLevelView;

namespace adventuretest {

// The adventure screens on the sample bundle (its UI files, sheets and
// table pack) in a hub against the fake game server, which answers from
// the adventure reply files.
class AdventureTest : public hubtest::OnlineHubTest {
protected:
    AdventureTest() : OnlineHubTest(VELMORA_ADVENTURE_REPLIES) {}
    void SetUp() override;
    void TearDown() override;

    // The step screen installed by the hub's factory (or `screen`), its
    // progress reply applied and the door open.
    CRunLevelView* openStepScreen(CRunLevelView* screen = nullptr);
    // The drawn window's pixel under a point of a node (in the node's space).
    static gxtest::RGBA pixelOf(const std::vector<gxtest::RGBA>& image, gx::GXNode* node, float x, float y);
};

}  // namespace adventuretest

#endif
