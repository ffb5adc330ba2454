#ifndef TESTS_CLASSES_SCENE_ARENA_ARENAFIXTURE_H
#define TESTS_CLASSES_SCENE_ARENA_ARENAFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/Classes/sound/SoundRecorder.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"

#include <functional>
#include <string>
#include <vector>

class CArenaListView;
class COpponentCardView;

namespace arenatest {

// The arena and the country war on the sample bundle (its UI files, sheets
// and table pack) in a hub, signed in to the fake game server on
// 127.0.0.1, which answers from the arena's and the war's reply files. The
// sound is a recorder.
class ArenaTest : public hubtest::HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The server's reply file for a path and Cmd from now on (failOn: that
    // request of the route, from 1, answers 500).
    void answer(const char* path, int cmd, const std::string& file, int failOn = 0);
    // Frames of `delta` seconds of game time (1 ms of wall time apart, at
    // most 10 s) until done().
    bool until(const std::function<bool()>& done, float delta = gxtest::MainThreadFrames::kDelta);
    // Until the server has seen `count` requests and every reply was
    // delivered, in frames that pass no game time: however long the network
    // takes under load, the game's clock stands still meanwhile and moves
    // only by the frames a test asks for.
    bool untilReplied(size_t count);
    // The arena from the hub's factory with its first list reply (from
    // `list`) shown; null when it did not come up.
    CArenaListView* openArena(const std::string& list);
    // The opponent view of a shown row (0-based), or null.
    COpponentCardView* cardAt(int row);
    // Taps the centre of a node (design points).
    void tapNode(gx::GXNode* node);
    std::vector<gxtest::RecordedRequest> requestsTo(const std::string& path) const;
    // "Path Cmd" of every request the server saw, in order.
    std::vector<std::string> serverLog() const;
    // The ids of the hub's tips (a text tip as its text).
    std::vector<std::string> tips() const;
    // The one dialog of the hub's dialog layer of that class (the last), or null.
    template <typename T>
    T* dialog() const;
    // Children of the hub of a class, in order.
    template <typename T>
    std::vector<T*> onHub() const;
    std::string reply(const std::string& file) const;
    // The text of a label in a node map.
    static std::string text(const std::map<std::string, gx::GXNode*>& nodes, const char* name);

    gxtest::FakeGameServer server{VELMORA_NETWORK_REPLIES};
    // The folder of the reply files that answer() names.
    std::string folder = "arena/";
    gxtest::SoundRecorder* sound = nullptr;

private:
    gxtest::MainThreadFrames m_frames;
};

template <typename T>
T* ArenaTest::dialog() const
{
    gx::GXLayer* layer = hub->GetDialogLayer();
    if (!layer || !layer->getChildren())
        return nullptr;
    T* found = nullptr;
    for (unsigned int i = 0; i < layer->getChildren()->count(); ++i) {
        if (auto* one = dynamic_cast<T*>(layer->getChildren()->objectAtIndex(i)))
            found = one;
    }
    return found;
}

template <typename T>
std::vector<T*> ArenaTest::onHub() const
{
    std::vector<T*> found;
    gx::GXArray* children = hub->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
            found.push_back(child);
    }
    return found;
}

}  // namespace arenatest

#endif
