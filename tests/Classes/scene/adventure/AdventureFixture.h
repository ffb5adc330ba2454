#ifndef TESTS_CLASSES_SCENE_ADVENTURE_ADVENTUREFIXTURE_H
#define TESTS_CLASSES_SCENE_ADVENTURE_ADVENTUREFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"

#include <functional>
#include <string>
#include <vector>

class CRunLevelView;

namespace adventuretest {

// The adventure screens on the sample bundle (its UI files, sheets and
// table pack) in a hub, signed in to the fake game server on 127.0.0.1,
// which answers from the adventure reply files.
class AdventureTest : public hubtest::HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The server's reply file for a path and Cmd from now on.
    void answer(const char* path, int cmd, const std::string& file, int delayMs = 0);
    // Frames (1 ms of wall time apart, at most 10 s) until done().
    bool until(const std::function<bool()>& done);
    // Until the server has seen `count` requests and their replies were delivered.
    bool untilReplied(size_t count);
    // The step screen installed by the hub's factory (or `screen`), its
    // progress reply applied and the door open.
    CRunLevelView* openStepScreen(CRunLevelView* screen = nullptr);
    // Taps a node of a screen (design points).
    void tapNode(gx::GXNode* node);
    // Children of the hub of a class, in order.
    template <typename T>
    std::vector<T*> onHub() const;
    // The requests the server saw, by path.
    std::vector<gxtest::RecordedRequest> requestsTo(const std::string& path) const;
    // The common fields in order, between "Type" and "CurChapter".
    static std::vector<std::string> fieldNames(const gxtest::RecordedRequest& request);
    // Sets a general setting of the loaded pack.
    static void setSetting(int id, unsigned value);
    // The drawn window's pixel under a point of a node (in the node's space).
    static gxtest::RGBA pixelOf(const std::vector<gxtest::RGBA>& image, gx::GXNode* node, float x, float y);

    gxtest::FakeGameServer server{VELMORA_ADVENTURE_REPLIES};

private:
    gxtest::MainThreadFrames m_frames;
};

template <typename T>
std::vector<T*> AdventureTest::onHub() const
{
    std::vector<T*> found;
    gx::GXArray* children = hub->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
            found.push_back(child);
    }
    return found;
}

}  // namespace adventuretest

#endif
