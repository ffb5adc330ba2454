#ifndef TESTS_CLASSES_HOME_HOMEFIXTURE_H
#define TESTS_CLASSES_HOME_HOMEFIXTURE_H

#include "Classes/home/CDefaultMainMenu.h"
#include "tests/Classes/scene/adventure/AdventureFixture.h"

#include <string>
#include <vector>

class CUIMessger;

namespace hometest {

// The home screen on the sample bundle in a hub, against the fake game
// server answering from the home reply files and the message lists; the
// game's script bindings installed; sounds asked for are recorded, the war
// clock and the message counter made.
class HomeTest : public adventuretest::AdventureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new home screen installed by the hub (with the bag, whose reference it
    // takes, when given), its three message lists and `requests` requests of
    // its chain answered; the server's record starts with it.
    CDefaultMainMenu* openHome(CUIMessger* bag = nullptr, size_t requests = 3);
    // Until the server saw that many requests besides the message lists and
    // everything sent was delivered.
    bool untilChainReplied(size_t count);
    // Another screen current, nothing pending.
    void leaveHome();
    // The battle team (at least that many slots allowed): `slots` slots of which the first `ninjas` hold a
    // ninja (unique ids 1001 on, Struct_Ninjainfo rows 1 on, reincarnation
    // levels from `reincarnation`).
    void makeTeam(int slots, int ninjas, int reincarnation = 0);
    // The requests the server saw, in order, the message lists left out
    // (every built home screen asks for them; their own tests check them).
    std::vector<gxtest::RecordedRequest> chain() const;
    // The paths of those requests.
    std::vector<std::string> paths() const;
    // The paths of the message lists the server saw, in order.
    std::vector<std::string> listPaths() const;
    // The value of a field of a recorded form body; "(none)" without it.
    static std::string field(const gxtest::RecordedRequest& request, const std::string& name);
    // Whether the hub waits to show a screen of the class its factory makes for the type.
    bool pendingIs(SUBMENUTYPE type) const;
    // The text of the hub's last tip; "" when none was shown.
    std::string lastTip() const;

    std::vector<int> sounds;
};

}  // namespace hometest

#endif
