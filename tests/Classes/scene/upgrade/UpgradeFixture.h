#ifndef TESTS_CLASSES_SCENE_UPGRADE_UPGRADEFIXTURE_H
#define TESTS_CLASSES_SCENE_UPGRADE_UPGRADEFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"

#include <functional>
#include <string>
#include <vector>

class CUpgradeView;
class CUIMessger;
class IGameCardBase;

namespace upgradetest {

// The upgrade screens on the sample bundle (UI files, sheets, table pack) in
// a hub, signed in to the fake game server on 127.0.0.1, which answers from
// the card reply files; sounds through OpenAL's silent driver.
class UpgradeTest : public hubtest::HubTest {
protected:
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
    // Taps a named node of a screen (design points).
    void tapNode(gx::GXNode* node);
    // The texts of the tips shown so far.
    std::vector<std::string> tips() const;
    // The menu string of an id, as the tips show it.
    static std::string menu(int id);
    // The upgrade reply for the Cmd from now on.
    void answer(int cmd, const std::string& file, int delayMs = 0, int failOn = 0);
    // Frames (1 ms of wall time apart, at most 10 s) until done().
    bool until(const std::function<bool()>& done);
    // Until the server has seen `count` requests and their replies were delivered.
    bool untilReplied(size_t count);
    std::vector<gxtest::RecordedRequest> upgradeRequests() const;
    template <typename T>
    std::vector<T*> onHub() const;

    gxtest::FakeGameServer server{VELMORA_CARD_REPLIES};

private:
    gxtest::MainThreadFrames m_frames;
};

template <typename T>
std::vector<T*> UpgradeTest::onHub() const
{
    std::vector<T*> found;
    gx::GXArray* children = hub->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
            found.push_back(child);
    }
    return found;
}

}  // namespace upgradetest

#endif
