/*
 * Checks where a package request may go over plain http: to this machine freely, to another host
 * only with kAllowPlainHttpVariable set, and the same again for the target of a redirect. One test
 * server plays both parts: its own base URL counts as this machine, while the name
 * updates.velmora.test counts as elsewhere although it leads to the same port. runUpdate() drives
 * one update and returns what it printed, so a refusal can be judged by its log line as well as by
 * the requests received.
 */
#include "tests/extensions/AssetsManager/UpdaterFixture.h"

#include "extensions/network/GXHttpTransport.h"
#include "extensions/network/GXTransportPolicy.h"

#include <cstdlib>
#include <sstream>

namespace updatertest {
namespace {

// Packages from a server that is not this machine by name (resolved to
// 127.0.0.1 through the transport's resolve option).
class AssetsManagerTransportTest : public UpdaterTest {
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        const std::string port = std::to_string(m_server.port());
        // The entry reads host:port:address; with port 8080 it would be
        // updates.velmora.test:8080:127.0.0.1. It names the port, so it has to be built from the
        // one this server listens on.
        setenv(gx::extension::kResolveVariable, ("updates.velmora.test:" + port + ":127.0.0.1").c_str(), 1);
        // A value inherited from the surrounding environment would let the refused requests
        // through.
        unsetenv(gx::extension::kAllowPlainHttpVariable);
    }
    void TearDown() override
    {
        // Environment variables belong to the whole process, so they would otherwise carry over
        // into tests that run later.
        unsetenv(gx::extension::kResolveVariable);
        unsetenv(gx::extension::kAllowPlainHttpVariable);
        UpdaterTest::TearDown();
    }
    VersionConfig namedServerConfig() const
    {
        VersionConfig made = config("1.2.0", {package("1.2.0_base.zip", 1)});
        // Replaces the base URL from config() with one that uses the name. The policy looks at the
        // host as written, not at the address it resolves to.
        made.m_baseUrl = "http://updates.velmora.test:" + std::to_string(m_server.port()) +
                         gxtest::FakeGameServer::kContentPath;
        return made;
    }
    // The package on this machine under /moved/, answered 307 towards the location.
    VersionConfig movedConfig(const std::string& location)
    {
        m_server.addRoute({"/moved/1.2.0_base.zip", gxtest::FakeRoute::kAnyCmd, "", 307, 0,
                           gxtest::FakeRoute::Fault::None, location});
        VersionConfig made = config("1.2.0", {package("1.2.0_base.zip", 1)});
        made.m_baseUrl = m_server.baseURL() + "/moved/";
        return made;
    }
    std::string namedPackageURL() const
    {
        return "http://updates.velmora.test:" + std::to_string(m_server.port()) + "/cdn/1.2.0_base.zip";
    }
    // The lines the update wrote to the log.
    std::string runUpdate() { return runUpdate(namedServerConfig()); }
    std::string runUpdate(const VersionConfig& made)
    {
        g_appVersion = "1.2.0";
        setCurrentVersion("1.1.5");
        AssetsManager* updater = makeUpdater(made);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(updater->update());
        // Capturing starts after update(), so the returned text holds only what the download
        // printed. The tests compare it whole, so an extra line would fail them.
        testing::internal::CaptureStdout();
        updater->startDownload();
        EXPECT_TRUE(finish());
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(AssetsManagerTransportTest, APackageFromAPlainHttpServerElsewhereIsRefusedUnfetched)
{
    const std::string log = runUpdate();
    EXPECT_TRUE(fetched().empty()) << "nothing was asked of the server";
    EXPECT_EQ(m_delegate.events.back(), "error:1");
    EXPECT_FALSE(storedExists("1.2.0_base.zip.download"));
    EXPECT_FALSE(storedExists("velmora"));
    EXPECT_EQ(log,
              "GX: not sending the package request to updates.velmora.test: only https or this machine may receive "
              "it\n");
}

TEST_F(AssetsManagerTransportTest, ADevelopmentServerIsLetThroughByTheSetting)
{
    setenv(gx::extension::kAllowPlainHttpVariable, "1", 1);
    runUpdate();
    EXPECT_EQ(fetched(), std::vector<std::string>{"/cdn/1.2.0_base.zip"});
    EXPECT_EQ(m_delegate.events.back(), "success");
}

TEST_F(AssetsManagerTransportTest, APackageRedirectedToPlainHttpElsewhereIsNotFetchedFromThere)
{
    // The first request is allowed, as it goes to this machine, so the check has to be made again
    // for the redirect's target. The one request seen and the unchanged version 1.1.5 show that it
    // stopped there.
    const std::string log = runUpdate(movedConfig(namedPackageURL()));
    EXPECT_EQ(fetched(), std::vector<std::string>{"/moved/1.2.0_base.zip"}) << "the redirect is not followed";
    EXPECT_EQ(m_delegate.events.back(), "error:1");
    EXPECT_FALSE(storedExists("1.2.0_base.zip.download"));
    EXPECT_FALSE(storedExists("velmora"));
    EXPECT_EQ(setting("current-version-code"), "1.1.5");
    EXPECT_EQ(log,
              "GX: not sending the redirected request to updates.velmora.test: only https or this machine may "
              "receive it\n");
}

TEST_F(AssetsManagerTransportTest, ARedirectOnThisMachineOrWithTheSettingIsFollowed)
{
    // The order matters: the setting is not taken back inside the loop, so the pass without it has
    // to come first.
    for (const bool allowed : {false, true}) {
        // Requests and events are cleared in each pass, so neither can be satisfied by what the
        // other left behind.
        m_server.clearRequests();
        if (allowed)
            setenv(gx::extension::kAllowPlainHttpVariable, "1", 1);
        // Without the setting the target is the server's own base URL, filled in for {{base}};
        // with it the target is the named host.
        const std::string location = allowed ? namedPackageURL() : "{{base}}/cdn/1.2.0_base.zip";
        runUpdate(movedConfig(location));
        EXPECT_EQ(fetched(), (std::vector<std::string>{"/moved/1.2.0_base.zip", "/cdn/1.2.0_base.zip"})) << location;
        EXPECT_EQ(m_delegate.events.back(), "success") << location;
        m_delegate.events.clear();
    }
}

TEST_F(AssetsManagerTransportTest, PackagesFromThisMachineNeedNoSetting)
{
    g_appVersion = "1.2.0";
    setCurrentVersion("1.1.5");
    AssetsManager* updater = makeUpdater(config("1.2.0", {package("1.2.0_base.zip", 1)}));
    ASSERT_TRUE(updater->update());
    updater->startDownload();
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_delegate.events.back(), "success");
}

}  // namespace
}  // namespace updatertest
