#ifndef TESTS_CLASSES_SCENE_COUNTRYWAR_WARTABFIXTURE_H
#define TESTS_CLASSES_SCENE_COUNTRYWAR_WARTABFIXTURE_H

#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

class CWarDefaultView;
class CWarInfoView;

namespace arenatest {

// The war tab in the country-war frame on the hub, against the fake game
// server's war replies, with the automatic attack's manager, the local
// time in UTC and the game clock at 20:00:00 of a day; the ticker's polls
// read two messages and the rankings two players.
class WarTabTest : public ArenaTest {
protected:
    // 2026-12-28 00:00:00 UTC.
    static constexpr long long kMidnight = 1798416000;

    void SetUp() override;
    void TearDown() override;

    // The game clock at these seconds after midnight from now on.
    static void clockAt(int secondsAfterMidnight);
    // The war-state replies, the later ones for the later requests.
    void answerWar(std::initializer_list<const char*> files);
    // The frame installed, its first tab's requests answered; false without it.
    bool openFrame();
    // The frame with its war tab shown and the tab's first replies in
    // (`files` answer the war state); null when it did not come up.
    CWarInfoView* openTab(std::initializer_list<const char*> files);
    CWarDefaultView* warFrame() const;
    CWarInfoView* tab() const;
    // The tab's named node.
    gx::GXNode* node(const char* name) const;
    std::string label(const char* name) const;
    bool shown(const char* name) const;
    bool enabled(const char* name) const;
    // Taps a node of the tab and lets the replies come in.
    void tapTab(const char* name);
    // The Cmds the server saw on a path since the frame came up, in order.
    std::vector<std::string> cmdsTo(const std::string& path) const;
    // The server log since the frame came up, without the ticker's polls.
    std::vector<std::string> tabLog() const;
    // The menu string as the tab shows it.
    static std::string menu(int id);

private:
    // The requests after the frame's first tab had its replies.
    std::vector<gxtest::RecordedRequest> warTabRequests() const;
    size_t m_firstTabRequests = 0;
    std::string m_zone;
    bool m_hadZone = false;
};

}  // namespace arenatest

#endif
