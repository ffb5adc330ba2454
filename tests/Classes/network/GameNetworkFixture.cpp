/*
 * Builds the world the network tests run in: the singletons the network code looks up, a local
 * fake server chosen as the game area, and the HTTP client. SetUp counts the live objects before
 * making any of these, and TearDown takes everything down, runs a frame and expects the same
 * count, so a test that leaks an object fails at its end. In between, logIn adds the session,
 * settle waits for the client to go idle, and normalisedBody makes request bodies comparable.
 */
#include "tests/Classes/network/GameNetworkFixture.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/support/Singletons.h"

#include <regex>

namespace gxtest {

void GameNetworkTest::SetUp()
{
    // A fatal failure here makes the test framework skip the test body, but TearDown still runs.
    ASSERT_FALSE(networkFixtures().empty()) << "VELMORA_NETWORK_FIXTURES is not set";
    gx::GXDirector::sharedDirector();
    // The hub's end asks the texture cache to drop unused textures; the cache lives on.
    gx::GXTextureCache::sharedTextureCache();
    // A hub reads its files (door, dialogs, home screen) once: the byte cache
    // keeps those bytes for the process.
    {
        // The hub is made and released ahead of the count below; objects it leaves cached would
        // otherwise look like leaks of the first test that opens a hub.
        auto* warm = new CMainMenu();
        warm->init();
        warm->cleanup();
        warm->release();
    }
    m_frames.frame();
    // The baseline comes after the warm-up and before the first singleton: whatever is made from
    // here on must be gone by the end of TearDown.
    m_liveObjects = gx::GXObject::liveObjectCount();
    ASSERT_TRUE(m_server.start());
    Singleton<CServerLogin>::s_instance = new CServerLogin();
    // Two pointers to one object: the singleton serves the game code, m_servers gives tests the
    // setters of the derived type.
    m_servers = new TestServerListMgr();
    Singleton<CServerListMgr>::s_instance = m_servers;
    Singleton<CRoundEventMgr>::s_instance = new CRoundEventMgr();
    Singleton<QXRequestFiller>::s_instance = new QXRequestFiller();
    Singleton<CNetUser>::s_instance = new CNetUser();
    Singleton<CNetWork>::s_instance = new CNetWork();
    CNetUser* user = Singleton<CNetUser>::s_instance;
    // The server must have started by now, as its base URL becomes the area's domain.
    user->SetDomain(m_server.baseURL().c_str());
    user->SetPlatformID(4);
    user->SetAreaID(9);
    user->SetGroupID(2);
    CServerLogin* account = Singleton<CServerLogin>::s_instance;
    account->SetUserID("acct-77");
    // The space and the ampersand show that values are escaped: the session appears in bodies as
    // acct%20session%261.
    account->SetSession("acct session&1");
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    client->setTimeoutForConnect(2);
    client->setTimeoutForRead(5);
}

void GameNetworkTest::TearDown()
{
    // The client goes first, while the singletons its transfers may still refer to exist.
    gx::extension::GXHttpClient::destroyInstance();
    gxtest::dropInstance(Singleton<CNetUser>::s_instance);
    gxtest::dropInstance(Singleton<CNetWork>::s_instance);
    gxtest::dropInstance(Singleton<QXRequestFiller>::s_instance);
    gxtest::dropInstance(Singleton<CRoundEventMgr>::s_instance);
    gxtest::dropInstance(Singleton<CServerListMgr>::s_instance);
    gxtest::dropInstance(Singleton<CServerLogin>::s_instance);
    m_servers = nullptr;
    m_server.stop();
    // One frame runs before the count, as in SetUp, so both counts are taken at the same point.
    m_frames.frame();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), m_liveObjects) << "owners, completions and transfers all released";
}

// Domain, platform, area and group come from SetUp; the user id and session added here are what
// make FillNormalData add the common fields.
void GameNetworkTest::logIn()
{
    CNetUser* user = Singleton<CNetUser>::s_instance;
    user->SetUserID("10042");
    user->SetSessionID("s-3f9a");
}

// The client's scheduler target is paused when it has nothing left to deliver. Returns false if
// that does not happen within waitFor's 10 seconds.
bool GameNetworkTest::settle()
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    return waitFor([&] { return scheduler->isTargetPaused(client); });
}

// The value is matched in its escaped form, with %2F for a slash, %20 for a space and %3A for a
// colon. A wrong format fails the test without stopping it, and a body without the field comes
// back unchanged.
std::string GameNetworkTest::normalisedBody(const std::string& body)
{
    static const std::regex time("Clinettime=([^&]*)");
    static const std::regex format(
        "[0-9]{4}%2F[0-9]{2}%2F[0-9]{2}%20[0-9]{2}%3A[0-9]{2}%3A[0-9]{2}%20"
        "(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday)");
    std::smatch match;
    if (std::regex_search(body, match, time)) {
        EXPECT_TRUE(std::regex_match(match[1].str(), format)) << match[1].str();
    }
    return std::regex_replace(body, time, "Clinettime=T");
}

}  // namespace gxtest

namespace gxtest {

std::string GameNetworkTest::served(const std::string& name) const
{
    return m_server.filled(networkFixture(name));
}

}  // namespace gxtest
