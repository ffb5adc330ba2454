#ifndef TESTS_CLASSES_FIGHT_REPLAYFIXTURE_H
#define TESTS_CLASSES_FIGHT_REPLAYFIXTURE_H

#include "tests/Classes/fight/FightTrace.h"
#include "tests/Classes/fight/SoundSession.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainMenu;
class CRoundTeamFightView;

namespace replaytest {

// The fight screens on the screen fixture: UI files from fixtures/ (those
// of the lacking suite's folder first), sheets from sheets/, the sample
// bundle's tables and sounds, the fight data, the sound manager and the
// grey program the boot scene registers.
class ReplayTest : public screentest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The readable reply of tests/fixtures/network/fight/, as text.
    static std::string reply(const char* name);
    // Clears the fight data and loads it from the reply text; false when
    // the text does not parse.
    static bool loadFight(const std::string& text);
    // The replay on the hub, or null.
    CRoundTeamFightView* replay() const;
    // The dialog layer's child at z 3, or null.
    gx::GXNode* sheet() const;
    void tapAt(float x, float y) { tap(x, y); }
    // Presents the reply text through the hub's arena entry and records
    // every frame until one frame after the result sheet came or the
    // unreadable-reply tip was shown, or `maxFrames` passed.
    FightTrace present(const std::string& text, int maxFrames = 60 * 120);
    // The same, stopping right after the first frame `stop` accepts.
    FightTrace presentUntil(const std::string& text, const std::function<bool(const FightFrame&)>& stop,
                            int maxFrames = 60 * 120);
    // Whether the hub showed the unreadable-reply tip.
    bool unreadableTipShown() const;

private:
    std::unique_ptr<fighttest::SoundSession> m_sound;
};

}  // namespace replaytest

#endif
