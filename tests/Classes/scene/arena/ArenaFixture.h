#ifndef TESTS_CLASSES_SCENE_ARENA_ARENAFIXTURE_H
#define TESTS_CLASSES_SCENE_ARENA_ARENAFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "tests/Classes/scene/MainMenu/OnlineHubFixture.h"
#include "tests/Classes/sound/SoundRecorder.h"

#include <map>
#include <string>
#include <vector>

class CArenaListView;
class COpponentCardView;

namespace arenatest {

// The arena and the country war on the sample bundle (its UI files, sheets
// and table pack) in a hub against the fake game server, which answers
// from the arena's and the war's reply files. The sound is a recorder.
class ArenaTest : public hubtest::OnlineHubTest {
protected:
    ArenaTest() : OnlineHubTest(VELMORA_NETWORK_REPLIES) {}
    void SetUp() override;
    void TearDown() override;

    // The server's reply file of `folder` for a path and Cmd from now on
    // (failOn: that request of the route, from 1, answers 500).
    void answer(const char* path, int cmd, const std::string& file, int failOn = 0);
    // Until the server has seen `count` requests and every reply was
    // delivered, in frames that pass no game time: however long the network
    // takes under load, the game's clock stands still meanwhile and moves
    // only by the frames a test asks for.
    bool untilReplied(size_t count) { return OnlineHubTest::untilReplied(count, 0); }
    // The arena from the hub's factory with its first list reply (from
    // `list`) shown; null when it did not come up.
    CArenaListView* openArena(const std::string& list);
    // The list asked for again, answered from `list`; whether its reply came.
    bool reloadList(CArenaListView* arena, const std::string& list);
    // The opponent view of a shown row (0-based), or null.
    COpponentCardView* cardAt(int row);
    // The ids of the hub's tips (a text tip as its text).
    std::vector<std::string> tips() const;
    // A reply file of `folder`.
    std::string reply(const std::string& file) const { return OnlineHubTest::reply(folder + file); }
    // The text of a label in a node map.
    static std::string text(const std::map<std::string, gx::GXNode*>& nodes, const char* name);

    // The folder of the reply files that answer() names.
    std::string folder = "arena/";
    gxtest::SoundRecorder* sound = nullptr;
};

}  // namespace arenatest

#endif
