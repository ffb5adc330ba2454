#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/gx/director/DirectorFixture.h"

namespace {

template <typename T>
void destroySingleton()
{
    delete Singleton<T>::s_instance;
    Singleton<T>::s_instance = nullptr;
}

class LoadSceneTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BUNDLE_DIR);
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    void TearDown() override
    {
        destroySingleton<CNetUser>();
        destroySingleton<CNetWork>();
        destroySingleton<QXRequestFiller>();
        destroySingleton<CRoundEventMgr>();
        destroySingleton<CServerListMgr>();
        destroySingleton<CServerLogin>();
        destroySingleton<CQXTrack>();
        gxtest::DirectorTest::TearDown();
    }
};

TEST_F(LoadSceneTest, TheBootSceneMakesTheServicesOnceAndShowsFailuresInItsDialog)
{
    CLoadScene* scene = CLoadScene::create();
    ASSERT_NE(scene, nullptr);
    CNetUser* user = Singleton<CNetUser>::s_instance;
    EXPECT_NE(Singleton<CServerLogin>::s_instance, nullptr);
    EXPECT_NE(Singleton<CServerListMgr>::s_instance, nullptr);
    EXPECT_NE(Singleton<CRoundEventMgr>::s_instance, nullptr);
    EXPECT_NE(Singleton<QXRequestFiller>::s_instance, nullptr);
    EXPECT_NE(user, nullptr);
    EXPECT_NE(Singleton<CNetWork>::s_instance, nullptr);
    EXPECT_NE(Singleton<CQXTrack>::s_instance, nullptr);
    ASSERT_NE(CLoadScene::create(), nullptr);
    EXPECT_EQ(Singleton<CNetUser>::s_instance, user) << "made only when missing";

    // Running, it takes the events in its per-frame update.
    m_director->runWithScene(scene);
    refresh(2);
    CQXRequest failed;
    CTimeOutMsg* event = new CTimeOutMsg(E_ROUNDMSG_TIMEOUT);
    event->SetRequest(&failed);
    Singleton<CRoundEventMgr>::s_instance->AddMsg(event);
    Singleton<CRoundEventMgr>::s_instance->AddMsg(new CLevelUpMsg(E_ROUNDMSG_LEVELUP));
    refresh(2);
    EXPECT_EQ(Singleton<CRoundEventMgr>::s_instance->TopMsg(), nullptr);
    EXPECT_EQ(scene->GetTimeOutDlg()->getParent(), scene);
    EXPECT_EQ(scene->GetTimeOutDlg()->getZOrder(), 4);
    EXPECT_EQ(scene->GetTimeOutDlg()->GetRequests(), std::vector<CQXRequest*>{&failed});
    purgeDirector();
}

}  // namespace
