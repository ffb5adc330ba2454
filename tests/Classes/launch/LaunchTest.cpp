#include "tests/Classes/launch/LaunchTest.h"

#include "tests/Classes/scene/UIFileCache.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/launch/CLoadInitInfoSceneLua.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "Classes/notice/CSystemADMgr.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "Commom_ios/platform/native/NoticeDialog.h"
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXNativeView.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/textures/GXTextureCache.h"
#include "gx/GXScheduler.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "libs/lua/gx_support/GXLuaStack.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "tests/support/Singletons.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace launchtest {

namespace {

void useWritableFolder(const std::string& path)
{
    gx::GXUserDefault::purgeSharedUserDefault();
    gx::GXUserDefaultStore::purgeStandardStore();
    gx::GXFileUtils::purgeFileUtils();
    gx::GXFileUtilsIOS::setWritableRoot(path);
    gx::GXFileUtilsIOS::setBundleRoot(path.empty() ? "" : VELMORA_BUNDLE_DIR);
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
}

}  // namespace

void LaunchTest::SetUp()
{
    DirectorTest::SetUp();
    useWritableFolder(m_writable.path());
    m_server.setContentFolder(VELMORA_TEST_PACKAGES);
    ASSERT_TRUE(m_server.start());
    setenv(CServerListMgr::kBaseURLVariable, m_server.baseURL().c_str(), 1);
    // The bindings the launch scripts call, as the application registers them.
    tolua_CLoadInitInfoScene_open(gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState());
    // A hub's door reads its file once, and the UI files a hub and the launch
    // scenes read: the byte cache keeps those bytes for the process.
    gx::GXPoolManager::sharedPoolManager()->pop();
    const long before = gx::GXObject::liveObjectCount();
    // A dialog's end asks the texture cache to drop unused textures; the cache lives on.
    gx::GXTextureCache::sharedTextureCache();
    CAnimationView::Install();
    CAnimationView::Purge();
    // Every UI file of the bundle: the byte cache keeps them for the process.
    scenetest::CacheUIFiles(VELMORA_BUNDLE_DIR);
    gx::GXPoolManager::sharedPoolManager()->pop();
    m_liveObjects += gx::GXObject::liveObjectCount() - before;
    // No notice dialog yet in this run.
    g_iNoticeDialogOpen = 2;
}

void LaunchTest::TearDown()
{
    // The scenes go first: they may still use the services while they leave.
    // A test that ended the director has settled the transfers itself.
    if (gx::GXDirector::currentDirector()) {
        EXPECT_TRUE(settle()) << "every transfer ends";
        // The door, and the requests the session keeps (they hold their
        // screens), give their textures back to the director's caches.
        CAnimationView::Purge();
        gxtest::dropInstance(Singleton<CNetUser>::s_instance);
        // A film still playing gives its picture and its sound back.
        if (VideoPlayerHelper::sharedVideoPlayerHelper()->isPlaying())
            VideoPlayerHelper::sharedVideoPlayerHelper()->movieFinishedCallback();
        // The login scene's music: the engine's objects go with the test.
        gxaudio::SimpleAudioEngine::end();
        purgeDirector();
    }
    destroyServices();
    gx::extension::GXHttpClient::destroyInstance();
    unsetenv(CServerListMgr::kBaseURLVariable);
    m_server.stop();
    DirectorTest::TearDown();
    useWritableFolder("");
}

void LaunchTest::destroyServices()
{
    gxtest::dropInstance(Singleton<DatabaseMgr>::s_instance);
    gxtest::dropInstance(Singleton<CNetUser>::s_instance);
    gxtest::dropInstance(Singleton<CNetWork>::s_instance);
    gxtest::dropInstance(Singleton<QXRequestFiller>::s_instance);
    gxtest::dropInstance(Singleton<CRoundEventMgr>::s_instance);
    gxtest::dropInstance(Singleton<CServerListMgr>::s_instance);
    gxtest::dropInstance(Singleton<CServerLogin>::s_instance);
    gxtest::dropInstance(Singleton<CQXTrack>::s_instance);
    gxtest::dropInstance(Singleton<CPlayerDataMgr>::s_instance);
    gxtest::dropInstance(Singleton<CPlayingRoundMgr>::s_instance);
    gxtest::dropInstance(Singleton<CPlayerMarkFragmentsMgr>::s_instance);
    gxtest::dropInstance(Singleton<CChapterMgr>::s_instance);
    gxtest::dropInstance(Singleton<CUserGuideManager>::s_instance);
    gxtest::dropInstance(Singleton<CPlayerNinjaRecruitMgr>::s_instance);
    gxtest::dropInstance(Singleton<UserPlistCache>::s_instance);
    gxtest::dropInstance(Singleton<CFightResultData>::s_instance);
    gxtest::dropInstance(Singleton<CSoundMgr>::s_instance);
    gxtest::dropInstance(Singleton<CUserDefaultMgr>::s_instance);
    gxtest::dropInstance(Singleton<CTradeMgr>::s_instance);
    gxtest::dropInstance(Singleton<CSystemADMgr>::s_instance);
    gxtest::dropInstance(Singleton<CNoticeDataMgr>::s_instance);
    CAnimationView::Purge();
}

void LaunchTest::useBundleDesign()
{
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(768, 1024, gx::kResolutionExactFit);
}

void LaunchTest::tap(float x, float y)
{
    gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
    const gx::GXSize design = view->getDesignResolutionSize();
    int id = 1;
    float px = x * view->getScaleX();
    float py = (design.height - y) * view->getScaleY();
    view->handleTouchesBegin(1, &id, &px, &py);
    view->handleTouchesEnd(1, &id, &px, &py);
}

std::vector<unsigned char> LaunchTest::pixels()
{
    return gx::GXNativeView::sharedNativeView()->readPixels();
}

void LaunchTest::expectColour(const std::vector<unsigned char>& image, int x, int y, int r, int g, int b,
                              int tolerance)
{
    const gx::GXSize design = gx::GXEGLView::sharedOpenGLView()->getDesignResolutionSize();
    const size_t px = static_cast<size_t>(x * kSize / design.width);
    const size_t py = static_cast<size_t>(y * kSize / design.height);
    const unsigned char* p = &image[(py * kSize + px) * 4];
    EXPECT_NEAR(p[0], r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], b, tolerance) << "at " << x << "," << y;
}

bool LaunchTest::runUntil(const std::function<bool()>& done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        refresh(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool LaunchTest::settle()
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    // Frames of their own too: a scene that is not running gets no display-link ticks.
    return runUntil([&] {
        m_frames.frame();
        return scheduler->isTargetPaused(client);
    });
}

CLoadScene* LaunchTest::runBootScene()
{
    gx::GXScene* scene = gx::GXScene::create();
    CLoadScene* layer = new CLoadScene();
    EXPECT_TRUE(layer->init());
    layer->autorelease();
    scene->addChild(layer);
    m_director->runWithScene(scene);
    m_director->startAnimation();
    return layer;
}

}  // namespace launchtest
