/*
 * Checks the hooks through which the platform code asks the game for its notice address, its chat
 * page values and its reaction to a closed web page. The fixture installs the game's hooks before
 * a test and puts an empty table back after it. The hooks find the game through its singletons, so
 * each test first calls them with those objects absent, then adds the objects and compares the
 * answers. The web page hook returns nothing, so its effect is read from the text it prints.
 */
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/GameVersion.h"
#include "Classes/platform/NativeGameHooksInstall.h"
#include "Commom_ios/platform/native/NativeGameHooks.h"

#include <gtest/gtest.h>

namespace {

// Makes a game singleton for one test and removes it again.
template <typename T>
struct ScopedSingleton {
    ScopedSingleton() { Singleton<T>::s_instance = new T(); }
    ~ScopedSingleton()
    {
        delete Singleton<T>::s_instance;
        // The null matters as much as the delete: the hooks tell a missing object by this pointer,
        // and the chat test goes on to call them after its first login object has gone.
        Singleton<T>::s_instance = nullptr;
    }
    T* operator->() { return Singleton<T>::s_instance; }
};

class NativeGameHooksTest : public ::testing::Test {
protected:
    void SetUp() override { InstallNativeGameHooks(); }
    void TearDown() override { GetNativeGameHooks() = NativeGameHooks(); }
    // This refers to the shared table itself and is no copy, so it sees what SetUp installs.
    const NativeGameHooks& hooks = GetNativeGameHooks();
};

TEST_F(NativeGameHooksTest, TheNoticeAddressIsTheServerListsOnce)
{
    EXPECT_EQ(hooks.noticeURL(), "");  // no server list yet
    ScopedSingleton<CServerListMgr> servers;
    EXPECT_EQ(hooks.noticeURL(), "");
    servers->SetNoticeURL("https://notice.example/");
    EXPECT_EQ(hooks.noticeURL(), "https://notice.example/");
}

TEST_F(NativeGameHooksTest, TheChatPageNeedsTheLoginAndThePlayer)
{
    ChatPageQuery query;
    EXPECT_FALSE(hooks.chatPageQuery(query));
    {
        ScopedSingleton<CNetUser> user;
        EXPECT_FALSE(hooks.chatPageQuery(query));  // no player model
    }
    ScopedSingleton<CPlayerDataMgr> player;
    EXPECT_FALSE(hooks.chatPageQuery(query));  // no login
    ScopedSingleton<CNetUser> user;
    // Gold and silver get different values so that a swap shows: 7 must arrive as cash and 8 as
    // coin.
    player->GetPlayerInfoData()->m_gold = 7;
    player->GetPlayerInfoData()->m_silver = 8;
    ASSERT_TRUE(hooks.chatPageQuery(query));
    EXPECT_EQ(query.platform, "ios");
    EXPECT_EQ(query.version, GetGameVersion());
    EXPECT_EQ(query.userId, user->GetUserID());
    EXPECT_EQ(query.areaId, user->GetAreaID());
    EXPECT_EQ(query.cash, 7);
    EXPECT_EQ(query.coin, 8);
}

TEST_F(NativeGameHooksTest, AClosedWebPageReloadsTheUserInformationOfTheHomeScreenOnly)
{
    hooks.webPageClosed();  // no hub yet
    auto* hub = new CMainMenu();
    ASSERT_TRUE(hub->init());
    auto* home = new CDefaultMainMenu();
    class Other : public ISubMenu {};
    auto* other = new Other();
    // Without a session the home screen's reload says so and sends nothing.
    const char* const reload = "no session to load the player's information with";
    hub->SetCurrentSubMenu(other);
    testing::internal::CaptureStdout();
    hooks.webPageClosed();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find(reload), std::string::npos) << "another screen";
    hub->SetCurrentSubMenu(home);
    testing::internal::CaptureStdout();
    hooks.webPageClosed();
    EXPECT_NE(testing::internal::GetCapturedStdout().find(reload), std::string::npos) << "the home screen";
    other->release();
    home->release();
    hub->cleanup();
    hub->release();
}

}  // namespace
