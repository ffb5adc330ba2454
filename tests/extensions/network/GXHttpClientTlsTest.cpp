/*
 * Checks over real TLS connections which server certificates the client accepts. Each case sets or
 * clears VELMORA_CA_FILE, remakes the client, starts a secure server with a certificate for this
 * machine or for another host, and sends one GET.
 */
#include "tests/extensions/network/HttpClientFixture.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"

#include <cstdlib>

using namespace gx::extension;

namespace gxtest {
namespace {

TEST_F(HttpClientTest, HttpsVerifiesTheChainAndTheHostName)
{
    TempDir folder;
    const TestCertificates certificates(folder.path());
    ASSERT_TRUE(certificates.ok) << certificates.error;
    struct Case {
        const char* name;
        bool otherHost;
        bool trustTheAuthority;
        bool succeeds;
    };
    const Case cases[] = {
        {"trusted authority, right host", false, true, true},
        {"authority unknown to the system store", false, false, false},
        {"trusted authority, another host's certificate", true, true, false},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        if (c.trustTheAuthority)
            setenv("VELMORA_CA_FILE", certificates.caFile.c_str(), 1);
        else
            unsetenv("VELMORA_CA_FILE");
        // The setting is read when the client is made.
        GXHttpClient::destroyInstance();
        m_client = GXHttpClient::getInstance();
        // A new server for each case, since the certificate is given when it starts. The fixture's
        // own m_server takes no part.
        FakeGameServer secure(networkFixtures());
        ASSERT_TRUE(secure.startSecure(c.otherHost ? certificates.otherCertificate : certificates.loopbackCertificate,
                                       c.otherHost ? certificates.otherKey : certificates.loopbackKey))
            << c.name;
        ASSERT_TRUE(sendAndWait(newRequest(GXHttpRequest::kHttpGet, secure.baseURL() + "/qx_r_mainpage"), ++count))
            << c.name;
        const Delivery& delivery = m_recorder->deliveries.back();
        EXPECT_EQ(delivery.succeeded, c.succeeds) << c.name << ": " << delivery.error;
        // A refused connection must leave the body empty as well as fail.
        EXPECT_EQ(delivery.body, c.succeeds ? networkFixture("mainpage.xml") : "") << c.name;
    }
    // The environment belongs to the whole process, so the setting would otherwise carry over to
    // later tests.
    unsetenv("VELMORA_CA_FILE");
}

}  // namespace
}  // namespace gxtest
