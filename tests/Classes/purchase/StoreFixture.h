#ifndef TESTS_CLASSES_PURCHASE_STOREFIXTURE_H
#define TESTS_CLASSES_PURCHASE_STOREFIXTURE_H

#include "tests/Classes/network/GameNetworkFixture.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

class CMainMenu;
class CPlayerDataMgr;
class CTradeMgr;

namespace gxtest {

// A hub screen that counts its header rebuilds.
class CountingScreen;

// The signed-in session of the network fixture with the hub, the player
// model, the recruit offers, the store and the payment tips' texts.
class StoreTest : public GameNetworkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CTradeMgr* trade() const;
    CPlayerDataMgr* player() const;
    CMainMenu* hub() const { return m_hub; }
    // The recorded requests to one path.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    // Waits until the server has seen `count` requests in all and the client is idle.
    bool waitForServer(size_t count);
    // The texts of the hub's tips, in order.
    std::vector<std::string> tipTexts() const;

    // "Uid" to "GroupID" of the signed-in session.
    static const std::string kCommon;

    TempDir m_dir;
    CMainMenu* m_hub = nullptr;

private:
    std::vector<std::string> m_searchPaths;
};

}  // namespace gxtest

#endif
