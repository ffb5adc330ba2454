#ifndef TESTS_CLASSES_HOME_STORESCREENFIXTURE_H
#define TESTS_CLASSES_HOME_STORESCREENFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "tests/Classes/scene/MainMenu/OnlineHubFixture.h"

#include <cstdint>
#include <string>
#include <vector>

class CItemView;
class CStoreItemsView;

namespace storetest {

// The store on the sample bundle (its UI files, sheets and table pack) in a
// hub against the fake game server, which answers from the store's reply
// files: the catalogue, the player's data and whatever a test routes. The
// game clock stands at kNow.
class StoreScreenTest : public hubtest::OnlineHubTest {
protected:
    static constexpr int64_t kNow = 1000000001;

    StoreScreenTest() : OnlineHubTest(VELMORA_STORE_REPLIES) {}
    void SetUp() override;
    void TearDown() override;

    // The store made here, switched to on `tab` with `focus`, once its
    // table is built and its replies are in.
    CStoreItemsView* openStore(int tab = 0, int focus = -1);
    // The store cell of a row of the shown list (0-based), or null.
    CItemView* cellAt(int row);
    // The catalogue loaded from a reply file without the network.
    void loadCatalogue(const std::string& file);
    // The texts of the hub's tips, error tips as "error N".
    std::vector<std::string> tipTexts() const;
};

}  // namespace storetest

#endif
