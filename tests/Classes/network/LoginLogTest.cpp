/*
 * Checks two reports sent about the account, the login log of CServerLogin and the activity report
 * of CQXTrack. Each test points them at a server, triggers the report and looks at the path and
 * exact body the fake server recorded. The last test uses an address where the connection fails
 * and expects silence.
 */
#include "tests/Classes/network/GameNetworkFixture.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/GameVersion.h"

namespace gxtest {
namespace {

TEST_F(GameNetworkTest, TheLoginLogNamesTheChosenServerAndTheAccount)
{
    m_servers->setAccountServer(m_server.baseURL(), "");
    ServerInfoData chosen;
    // The login log takes its Area from m_id, while the activity report below takes z from
    // m_areaid.
    chosen.m_id = 7;
    m_servers->SetSelectConfig(chosen);
    Singleton<CServerLogin>::s_instance->AddLoginLog();
    ASSERT_TRUE(m_server.waitForRequests(1, 10));
    const RecordedRequest received = m_server.requests()[0];
    EXPECT_EQ(received.path, "/vq_w_dir");
    EXPECT_EQ(received.body, "Cmd=1&Area=7&Uid=acct-77&Session=acct%20session%261&Pt=1");
    // Lets the reply be delivered before TearDown destroys the client.
    ASSERT_TRUE(settle());
}

TEST_F(GameNetworkTest, TheActivityReportDescribesTheAccountTheServerAndTheClient)
{
    CQXTrack track;
    track.SetTrackServer(m_server.baseURL().c_str());
    // The tracker appends its own path to the base URL it is given.
    EXPECT_EQ(track.GetTrackServer(), m_server.baseURL() + "/qx_w_report");
    ServerInfoData chosen;
    chosen.m_areaid = 5;
    m_servers->SetSelectConfig(chosen);
    track.ActiveReport();
    ASSERT_TRUE(m_server.waitForRequests(1, 10));
    EXPECT_EQ(m_server.requests()[0].path, "/qx_w_report");
    // The account's id is sent as u and the area id 5 as z; the fields from pf onwards are sent
    // even when empty.
    EXPECT_EQ(m_server.requests()[0].body,
              "Cmd=1&u=acct-77&c=1&z=5&av=" + GetGameVersion() + "&pf=&dev=&ip=&p=&net=&o=");
    ASSERT_TRUE(settle());
}

TEST_F(GameNetworkTest, FailedReportsAndLogsAreNeitherShownNorRetried)
{
    // Nothing is expected to listen on port 1 of this machine, so both requests fail at the
    // connection and the fake server sees none.
    m_servers->setAccountServer("http://127.0.0.1:1", "");
    CQXTrack track;
    track.SetTrackServer("http://127.0.0.1:1");
    track.ActiveReport();
    Singleton<CServerLogin>::s_instance->AddLoginLog();
    ASSERT_TRUE(settle());
    EXPECT_EQ(Singleton<CRoundEventMgr>::s_instance->TopMsg(), nullptr) << "no time-out event";
    EXPECT_EQ(m_server.requestCount(), 0u);
}

}  // namespace
}  // namespace gxtest
