#include "Classes/launch/CDialogUpdateProgressView.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/launch/CSelectAvatorScene.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXReply.h"
#include "Classes/platform/SVMgr.h"
#include "Classes/platform/SVMgrWarp.h"
#include "extensions/AssetsManager/AssetsManager.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/support/GXUserDefault.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/launch/LaunchTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gx::extension::AssetsManager;
using gx::extension::VersionConfig;

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CLoginSceneTest : public launchtest::LaunchTest {
protected:
    // Boots and runs until the login scene is up.
    CLoginScene* boot()
    {
        CLoadScene* scene = CLoadScene::create();
        if (!scene)
            return nullptr;
        m_director->runWithScene(scene);
        m_director->startAnimation();
        runUntil([&] { return loginScene() != nullptr; });
        return loginScene();
    }
    CLoginScene* loginScene() const { return dynamic_cast<CLoginScene*>(m_director->getRunningScene()); }
    bool onLoader() const { return GetLoadScene() != nullptr; }

    std::vector<gxtest::RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<gxtest::RecordedRequest> found;
        for (const gxtest::RecordedRequest& request : m_server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }
    static std::string setting(const char* key) { return gx::GXUserDefault::sharedUserDefault()->getStringForKey(key); }
};

TEST_F(CLoginSceneTest, BootChecksTheVersionInstallsTheUpdateAndSignsIntoTheRecommendedServer)
{
    CLoginScene* login = boot();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(runUntil([&] { return onLoader(); }));

    const std::vector<gxtest::RecordedRequest> version = requestsTo("/qx_r_version");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].body, "Uin=&Session=&Pt=1&ServerID=7&GroupID=0&Cmd=2") << "server 7 is recommended";
    ASSERT_EQ(requestsTo("/cdn/1.0.1_update.zip").size(), 1u);
    EXPECT_EQ(fileText(m_writable.file("update/notice.txt")), "resource update 1.0.1 installed");
    EXPECT_FALSE(gx::GXFileUtils::sharedFileUtils()->isFileExist(m_writable.file("1.0.1_update.zip")))
        << "the package goes once unpacked";
    EXPECT_EQ(setting("current-version-code"), "1.0.1");
    EXPECT_EQ(gx::GXFileUtils::sharedFileUtils()->getSearchPaths().front(), m_writable.path());

    const std::vector<gxtest::RecordedRequest> area = requestsTo("/qx_w_login2");
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(area[0].body, "Uin=&Session=&Pt=1&ServerID=7&GroupID=0&Cmd=2200");
    const CNetUser* user = Singleton<CNetUser>::s_instance;
    EXPECT_EQ(user->GetUserID(), "10042");
    EXPECT_EQ(user->GetSessionID(), "s-3f9a");
    EXPECT_EQ(user->GetServerDomain(), m_server.baseURL());
    EXPECT_EQ(user->GetAreaID(), 7);
    EXPECT_EQ(user->GetPayID(), 3);
    EXPECT_EQ(setting("userlocal"), "{\n   \"servers\" : [ 7 ]\n}\n") << "saved on leaving";

    // The post-login loader read the tables again and logged the login.
    EXPECT_NE(Singleton<DatabaseMgr>::s_instance, nullptr);
    ASSERT_TRUE(runUntil([&] { return requestsTo("/vq_w_dir").size() == 1; }));
    EXPECT_EQ(requestsTo("/vq_w_dir")[0].body, "Cmd=1&Area=7&Uid=&Session=&Pt=1");
}

TEST_F(CLoginSceneTest, WithTheServerVersionInstalledItSignsInWithoutAnUpdater)
{
    m_server.addRoute({"/qx_r_version", 2, "version_current.xml"});
    ASSERT_NE(boot(), nullptr);
    ASSERT_TRUE(runUntil([&] { return onLoader(); }));
    EXPECT_TRUE(requestsTo("/cdn/1.0.0_base.zip").empty());
    EXPECT_EQ(setting("current-version-code"), "") << "nothing installed, nothing recorded";
}

// One reply file per case.
class CLoginSceneReplyTest : public CLoginSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CLoginSceneReplyTest, AVersionReplyWithoutDataStartsNoUpdaterAndSignsIn)
{
    m_server.addRoute({"/qx_r_version", 2, GetParam()});
    CLoginScene* login = boot();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(runUntil([&] { return onLoader(); }));
    EXPECT_EQ(login->GetAssetsManager(), nullptr);
}

TEST_P(CLoginSceneReplyTest, AnAreaLoginReplyWithoutDataGivesNoSession)
{
    m_server.addRoute({"/qx_r_version", 2, "version_current.xml"});
    m_server.addRoute({"/qx_w_login2", 2200, GetParam()});
    CLoginScene* login = boot();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(runUntil([&] { return requestsTo("/qx_w_login2").size() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(Singleton<CNetUser>::s_instance->GetSessionID(), "");
    EXPECT_TRUE(Singleton<CServerListMgr>::s_instance->GetChacheList().empty());
    EXPECT_EQ(loginScene(), login) << "the scene stays";
}

INSTANTIATE_TEST_SUITE_P(Replies, CLoginSceneReplyTest,
                         ::testing::Values("malformed.xml", "code101.xml", "ok.xml", "truncated.xml"));

TEST_F(CLoginSceneTest, AnAreaLoginWithoutACharacterGivesNoSessionAndOpensTheNewCharacterScreen)
{
    m_server.addRoute({"/qx_r_version", 2, "version_current.xml"});
    m_server.addRoute({"/qx_w_login2", 2200, "login2_noreg.xml"});
    CLoginScene* login = boot();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(runUntil([&] { return requestsTo("/qx_w_login2").size() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(Singleton<CNetUser>::s_instance->GetSessionID(), "");
    ASSERT_TRUE(runUntil([&] {
        gx::GXScene* running = m_director->getRunningScene();
        return running && running->getChildrenCount() > 0 &&
               dynamic_cast<CSelectAvatorScene*>(running->getChildren()->objectAtIndex(0));
    }));
}

TEST_F(CLoginSceneTest, ThePostLoginLoaderLoadsThePlayerAndOpensTheHub)
{
    m_server.addRoute({"/qx_r_version", 2, "version_current.xml"});
    ASSERT_NE(boot(), nullptr);
    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
    ASSERT_TRUE(settle());
    for (const char* path : {"/qx_r_bagage", "/qx_r_ninjalist", "/qx_r_markchip", "/qx_r_adventure"})
        EXPECT_EQ(requestsTo(path).size(), 1u) << path;
    EXPECT_EQ(requestsTo("/qx_r_mainpage").size(), 2u) << "the loader's, then the home screen's";
    EXPECT_FALSE(GetMainMenu()->IsLoadingShown()) << "the home screen's reply closed its busy overlay";
    EXPECT_EQ(GetMainMenu()->GetCurrentSubMenuType(), E_DEFAULTMENU);
    const CProfileData* profile = Singleton<CPlayerDataMgr>::s_instance->GetPlayerInfoData();
    EXPECT_EQ(profile->m_name, "Kagemaru");
    EXPECT_EQ(profile->m_gold, 120);
}

TEST_F(CLoginSceneTest, ThePlatformSignInGivesTheAccountAndTheNickName)
{
    m_server.addRoute({"/qx_r_version", 2, "version_current.xml"});
    CLoginScene* login = boot();
    ASSERT_NE(login, nullptr);
    SVMgr::sharedSVMgr()->initObservers();
    SVMgrWarp* platform = SVMgrWarp::sharedSVMgrWarp();
    platform->login(login);
    ASSERT_TRUE(runUntil([&] { return !login->GetNickName().empty(); }));
    EXPECT_EQ(login->GetNickName(), platform->nickName());
    CServerLogin* account = Singleton<CServerLogin>::s_instance;
    EXPECT_EQ(account->GetUserID(), platform->memberId());
    EXPECT_EQ(account->GetSession(), platform->session());
    EXPECT_FALSE(account->GetSession().empty());
    ASSERT_TRUE(settle());
}

TEST_F(CLoginSceneTest, AFailedDownloadLeavesTheForcedDialogInItsFailedState)
{
    m_server.addRoute({"/qx_r_version", 2, "version_missing.xml"});
    CLoginScene* login = boot();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(runUntil([&] { return login->GetUpdateDialog() != nullptr; }));
    CDialogUpdateProgressView* dialog = login->GetUpdateDialog();
    EXPECT_EQ(dialog->GetTotalSize(), 2048) << "the reply's number, unchanged";
    EXPECT_EQ(dialog->GetPackageSizeText(), "2MB");
    EXPECT_FALSE(dialog->IsCancelShown()) << "forced";
    EXPECT_FALSE(dialog->IsWaitingConfirm()) << "confirmed at once";
    ASSERT_TRUE(runUntil([&] { return !login->GetAssetsManager()->isDownloading(); }));
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(login->GetUpdateDialog(), dialog) << "error 1 keeps the dialog";
    EXPECT_TRUE(requestsTo("/qx_w_login2").empty());
    EXPECT_EQ(setting("current-version-code"), "");
}

TEST_F(CLoginSceneTest, AnUnpackingFailureClosesTheDialogAndSignsNothingIn)
{
    m_server.addRoute({"/qx_r_version", 2, "version_corrupt.xml"});
    CLoginScene* login = boot();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(runUntil([&] { return login->GetUpdateDialog() != nullptr; }));
    ASSERT_TRUE(runUntil([&] { return login->GetUpdateDialog() == nullptr; }));
    EXPECT_TRUE(requestsTo("/qx_w_login2").empty());
    EXPECT_EQ(setting("current-version-code"), "");
    EXPECT_EQ(setting("downloaded-version-code"), "1.3.0") << "downloaded and matched, never installed";
}

TEST(CLoginSceneVersionConfig, PackagesAreSortedByValAndBadNumbersReadZero)
{
    const QXReply reply(
        "<R code=\"0\"><updatechip><version val=\"1.3.0\"/><cdn>http://cdn/</cdn><filelist>"
        "<file><name>1.3.0_c.zip</name><size>30</size><md5>cc</md5><ignor>0</ignor><val>3</val><force>1</force></file>"
        "<file><name>1.2.0_a.zip</name><size>x10</size><md5>aa</md5><ignor>0</ignor><val>-1</val><force>yes</force>"
        "</file>"
        "<file><name>1.2.5_b.zip</name><size>20</size><md5>bb</md5><ignor>1</ignor><val>one</val><force>0</force></file>"
        "<file><name>1.2.6_d.zip</name><size>99999999999</size><val>0</val></file>"
        "</filelist></updatechip></R>");
    VersionConfig config;
    ASSERT_TRUE(CLoginScene::ReadVersionConfig(reply.Root()->FirstChildElement("updatechip"), &config));
    EXPECT_EQ(config.m_version, "1.3.0");
    EXPECT_EQ(config.m_baseUrl, "http://cdn/");
    ASSERT_EQ(config.m_files.size(), 4u);
    const char* order[] = {"1.2.0_a.zip", "1.2.5_b.zip", "1.2.6_d.zip", "1.3.0_c.zip"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(config.m_files[i].m_name, order[i]) << i << ": a non-numeric val reads 0, equal ones keep their order";
    EXPECT_EQ(config.m_files[0].m_size, 0) << "not a number";
    EXPECT_EQ(config.m_files[0].m_force, 0);
    EXPECT_EQ(config.m_files[1].m_ignore, 1);
    EXPECT_EQ(config.m_files[2].m_size, 0) << "beyond 32 bits";
    EXPECT_EQ(config.m_files[2].m_md5, "");
    EXPECT_EQ(config.m_files[3].m_force, 1);
    EXPECT_FALSE(CLoginScene::ReadVersionConfig(nullptr, &config));
}

}  // namespace
