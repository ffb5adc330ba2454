// The home screen's reload of the player's information against the fake
// game server: the profile and the busy overlay by reply.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "tests/Classes/network/GameNetworkFixture.h"

#include <gtest/gtest.h>

namespace gxtest {
namespace {

class HomeReloadTest : public GameNetworkTest {
protected:
    void SetUp() override
    {
        GameNetworkTest::SetUp();
        logIn();
        CPlayerDataMgr::s_instance = new CPlayerDataMgr();
        m_hub = new CMainMenu();
        m_hub->init();
    }
    void TearDown() override
    {
        settle();
        m_hub->cleanup();
        m_hub->release();
        delete CPlayerDataMgr::s_instance;
        CPlayerDataMgr::s_instance = nullptr;
        GameNetworkTest::TearDown();
    }
    CMainMenu* m_hub = nullptr;
};

TEST_F(HomeReloadTest, TheReplyFillsTheProfileOrShowsItsCode)
{
    const struct {
        const char* reply;
        const char* nick;
        int tip;  // 0: none
    } cases[] = {
        {"mainpage.xml", "Kagemaru", 0},
        {"code101.xml", "", 101},
        {"malformed.xml", "", 0},
        {"truncated.xml", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_name = "";
        const size_t tips = m_hub->GetShownTips().size();
        m_server.addRoute({"/qx_r_mainpage", 1301, c.reply});
        auto* home = new CDefaultMainMenu();
        home->LoadUserInfo();
        EXPECT_TRUE(m_hub->IsLoadingShown()) << "behind the busy overlay";
        ASSERT_TRUE(waitFor([&] { return !m_hub->IsLoadingShown(); }));
        EXPECT_EQ(CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_name, c.nick);
        if (c.tip) {
            ASSERT_EQ(m_hub->GetShownTips().size(), tips + 1);
            EXPECT_EQ(m_hub->GetShownTips().back().code, c.tip);
        } else {
            EXPECT_EQ(m_hub->GetShownTips().size(), tips);
        }
        home->release();
    }
}

}  // namespace
}  // namespace gxtest
