#ifndef TESTS_CLASSES_HOME_STORESCREENFIXTURE_H
#define TESTS_CLASSES_HOME_STORESCREENFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDialogBuyItem;
class CItemView;
class CStoreItemsView;

namespace storetest {

// The store on the sample bundle (its UI files, sheets and table pack) in a
// hub, signed in to the fake game server on 127.0.0.1, which answers from
// the store's reply files: the catalogue, the player's data and whatever a
// test routes. The game clock stands at kNow.
class StoreScreenTest : public hubtest::HubTest {
protected:
    static constexpr int64_t kNow = 1000000001;

    void SetUp() override;
    void TearDown() override;

    // The server's reply file for a path and Cmd from now on (failOn: that
    // request of the route, from 1, answers 500).
    void answer(const char* path, int cmd, const std::string& file, int delayMs = 0, int failOn = 0);
    // Frames (1 ms of wall time apart, at most 10 s) until done().
    bool until(const std::function<bool()>& done);
    // Until the server has seen `count` requests and every reply was delivered.
    bool untilReplied(size_t count);
    // The store made here, switched to on `tab` with `focus`, until it is built.
    CStoreItemsView* openStore(int tab = 0, int focus = -1);
    // The store cell of a row of the shown list (0-based), or null.
    CItemView* cellAt(int row);
    // The catalogue loaded from a reply file without the network.
    void loadCatalogue(const std::string& file);
    // Taps the centre of a node (design points).
    void tapNode(gx::GXNode* node);
    std::vector<gxtest::RecordedRequest> requestsTo(const std::string& path) const;
    // "Path Cmd" of every request the server saw, in order.
    std::vector<std::string> serverLog() const;
    // The texts of the hub's tips, error tips as "error N".
    std::vector<std::string> tipTexts() const;
    // The one dialog of the hub's dialog layer of that class, or null.
    template <typename T>
    T* dialog() const;
    std::string reply(const std::string& file) const;

    gxtest::FakeGameServer server{VELMORA_STORE_REPLIES};

private:
    gxtest::MainThreadFrames m_frames;
};

template <typename T>
T* StoreScreenTest::dialog() const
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

}  // namespace storetest

#endif
