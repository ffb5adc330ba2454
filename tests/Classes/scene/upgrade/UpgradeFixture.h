#ifndef TESTS_CLASSES_SCENE_UPGRADE_UPGRADEFIXTURE_H
#define TESTS_CLASSES_SCENE_UPGRADE_UPGRADEFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "tests/Classes/scene/MainMenu/OnlineHubFixture.h"

#include <string>
#include <vector>

class CUpgradeView;
class CUIMessger;
class IGameCardBase;

namespace upgradetest {

// The upgrade screens on the sample bundle (UI files, sheets, table pack) in
// a hub against the fake game server, which answers from the card reply
// files; sounds through OpenAL's silent driver.
class UpgradeTest : public hubtest::OnlineHubTest {
protected:
    UpgradeTest() : OnlineHubTest(VELMORA_CARD_REPLIES) {}
    void SetUp() override;
    void TearDown() override;

    // A card of the kind (0 ninja ... 5 mark) put into the model.
    IGameCardBase* addCard(int kind, int dataId, int guid, int level, bool inUse = false);
    // The upgrade screen on the card, switched to as its callers do.
    CUpgradeView* openUpgrade(IGameCardBase* target, int kind, SUBMENUTYPE back = E_BACKPACKVIEW,
                              CUIMessger* bag = nullptr);
    // Taps the grid's cell of that index (shown).
    void tapCell(CUpgradeView* screen, int index);
    // Taps the cell of the candidate of that unique id (in view).
    void chooseByGuid(CUpgradeView* screen, int guid);
    // The texts of the tips shown so far.
    std::vector<std::string> tips() const;
    // The menu string of an id, as the tips show it.
    static std::string menu(int id);
    // The upgrade reply for the Cmd from now on.
    void answer(int cmd, const std::string& file, int delayMs = 0, int failOn = 0);
    std::vector<gxtest::RecordedRequest> upgradeRequests() const;
};

}  // namespace upgradetest

#endif
