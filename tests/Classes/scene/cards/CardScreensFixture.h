#ifndef TESTS_CLASSES_SCENE_CARDS_CARDSCREENSFIXTURE_H
#define TESTS_CLASSES_SCENE_CARDS_CARDSCREENSFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "tests/Classes/scene/MainMenu/OnlineHubFixture.h"

#include <string>
#include <utility>
#include <vector>

class CMyBackpackView;
class CMyGroupView;
class CMyGroupCardView;
class CMyBackpackCardView;
class CTeamCard;

namespace cardstest {

// The battle-team screen and the backpack on the sample bundle (its UI
// files, sheets, table pack and scripts) in a hub against the fake game
// server, which answers from the card reply files. The
// player holds the cards of "bag.xml", four team positions and the team
// of "team.xml".
class CardScreensTest : public hubtest::OnlineHubTest {
protected:
    CardScreensTest() : OnlineHubTest(VELMORA_CARD_REPLIES) {}
    void SetUp() override;

    // The server's reply file (then the later ones) for a path and Cmd from now on.
    void answer(const char* path, int cmd, const std::string& file, const std::vector<std::string>& later = {});
    // Applies a reply file's "ninjalist" to the battle team.
    void applyTeam(const std::string& file);
    CTeamCard* slot(int index);

    // The team screen installed (by the factory, or `screen`), the door open.
    CMyGroupView* openTeam(CMyGroupView* screen = nullptr);
    CMyBackpackView* openBackpack(CMyBackpackView* screen = nullptr);
    static CMyGroupCardView* teamRow(CMyGroupView* screen, unsigned int index);
    static CMyBackpackCardView* backpackRow(CMyBackpackView* screen, unsigned int index);

    // The body's fields from "Cmd" on (the common ones come before it).
    static std::vector<std::pair<std::string, std::string>> ownFields(const gxtest::RecordedRequest& request);
    // The class of the screen the hub shows or waits to show.
    template <typename T>
    T* shownOrPending() const
    {
        if (auto* pending = dynamic_cast<T*>(hub->GetPendingSubMenu()))
            return pending;
        return dynamic_cast<T*>(hub->GetCurrentSubMenu());
    }
};

}  // namespace cardstest

#endif
