#ifndef TESTS_CLASSES_SCENE_CARDS_CARDSCREENSFIXTURE_H
#define TESTS_CLASSES_SCENE_CARDS_CARDSCREENSFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"

#include <functional>
#include <string>
#include <vector>

class CMyBackpackView;
class CMyGroupView;
class CMyGroupCardView;
class CMyBackpackCardView;
class CTeamCard;

namespace cardstest {

// The battle-team screen and the backpack on the sample bundle (its UI
// files, sheets, table pack and scripts) in a hub, signed in to the fake
// game server on 127.0.0.1, which answers from the card reply files. The
// player holds the cards of "bag.xml", four team positions and the team
// of "team.xml".
class CardScreensTest : public hubtest::HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The server's reply file (then the later ones) for a path and Cmd from now on.
    void answer(const char* path, int cmd, const std::string& file, const std::vector<std::string>& later = {});
    // Frames (1 ms of wall time apart, at most 10 s) until done().
    bool until(const std::function<bool()>& done);
    // Until the server has seen `count` requests and their replies were delivered.
    bool untilReplied(size_t count);
    // Until the HTTP client holds nothing.
    bool untilIdle();
    // Applies a reply file's "ninjalist" to the battle team.
    void applyTeam(const std::string& file);
    CTeamCard* slot(int index);

    // The team screen installed (by the factory, or `screen`), the door open.
    CMyGroupView* openTeam(CMyGroupView* screen = nullptr);
    CMyBackpackView* openBackpack(CMyBackpackView* screen = nullptr);
    static CMyGroupCardView* teamRow(CMyGroupView* screen, unsigned int index);
    static CMyBackpackCardView* backpackRow(CMyBackpackView* screen, unsigned int index);

    void tapNode(gx::GXNode* node);
    std::vector<gxtest::RecordedRequest> requestsTo(const std::string& path) const;
    // The body's fields from "Cmd" on (the common ones come before it).
    static std::vector<std::pair<std::string, std::string>> ownFields(const gxtest::RecordedRequest& request);
    static void setSetting(int id, unsigned value);
    // The class of the screen the hub shows or waits to show.
    template <typename T>
    T* shownOrPending() const
    {
        if (auto* pending = dynamic_cast<T*>(hub->GetPendingSubMenu()))
            return pending;
        return dynamic_cast<T*>(hub->GetCurrentSubMenu());
    }
    // Children of the hub's dialog layer of a class, in order.
    template <typename T>
    std::vector<T*> dialogs() const;

    gxtest::FakeGameServer server{VELMORA_CARD_REPLIES};

private:
    gxtest::MainThreadFrames m_frames;
};

template <typename T>
std::vector<T*> CardScreensTest::dialogs() const
{
    std::vector<T*> found;
    gx::GXArray* children = hub->GetDialogLayer() ? hub->GetDialogLayer()->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
            found.push_back(child);
    }
    return found;
}

}  // namespace cardstest

#endif
