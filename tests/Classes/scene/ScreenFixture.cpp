#include "tests/Classes/scene/ScreenFixture.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <GLES2/gl2.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace screentest {

namespace {

// Every UI file the tests read (the fixtures', then the bundle's), by the
// name the code reads it under, and the empty bytes of the one that is missing.
void fillByteCache()
{
    if (!GXBICache::Instance()->GetData("views/missing.ccbi")) {
        auto* none = new gx::extension::GXData(nullptr, 0);
        GXBICache::Instance()->AddData("views/missing.ccbi", none);
        none->release();
    }
    // The fixtures first: the bundle's files of the same name come after them.
    for (const char* folder : {VELMORA_SCENE_FIXTURES, VELMORA_BUNDLE_DIR}) {
        const std::filesystem::path root(folder);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".ccbi")
                continue;
            const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
            if (GXBICache::Instance()->GetData(name.c_str()))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                                   std::istreambuf_iterator<char>());
            auto* data = new gx::extension::GXData(bytes.data(), bytes.size());
            GXBICache::Instance()->AddData(name.c_str(), data);
            data->release();
        }
    }
}

}  // namespace

TouchCounter* TouchCounter::create(int priority)
{
    TouchCounter* layer = new TouchCounter();
    layer->init();
    layer->m_priority = priority;
    layer->autorelease();
    return layer;
}

void TouchCounter::onEnter()
{
    GXLayer::onEnter();
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void TouchCounter::onExit()
{
    GXLayer::onExit();
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void ScreenTest::SetUp()
{
    fillByteCache();
    gxtest::DirectorTest::SetUp();
    gx::GXShaderCache::sharedShaderCache();
    m_director->setProjection(gx::kGXDirectorProjection2D);
    std::filesystem::copy_file(std::string(VELMORA_SCENE_TABLES) + "screens.bin", m_tables.file("tables.bin"));
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    m_searchPaths = files->getSearchPaths();
    // The tests' tables first: the bundle has a pack of its own.
    files->setSearchPaths({m_tables.path(), VELMORA_SCENE_FIXTURES, VELMORA_SCENE_SHEETS,
                           VELMORA_SCENE_SHEET_IMAGES, VELMORA_BUNDLE_DIR});
    files->purgeCachedEntries();
    DatabaseMgr::s_instance = new DatabaseMgr();
    DatabaseMgr::s_instance->LoadClientTables(0);
    EXPECT_EQ(DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_EN, 0), 1);
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    UserPlistCache::s_instance = new UserPlistCache();
    scene = gx::GXScene::create();
    m_director->runWithScene(scene);
    m_director->mainLoop();
}

void ScreenTest::TearDown()
{
    gx::GXEGLView::sharedOpenGLView()->cancelAllTouches();
    if (scene)
        scene->removeAllChildrenWithCleanup(true);
    hub = nullptr;
    CAnimationView::Purge();
    drainPool();
    delete UserPlistCache::s_instance;
    UserPlistCache::s_instance = nullptr;
    delete CPlayerDataMgr::s_instance;
    CPlayerDataMgr::s_instance = nullptr;
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, gx::kResolutionExactFit);
    gxtest::DirectorTest::TearDown();
}

CMainMenu* ScreenTest::makeHub()
{
    hub = new CMainMenu();
    hub->init();
    scene->addChild(hub);
    hub->release();
    return hub;
}

gx::GXNode* ScreenTest::giveHubContent()
{
    gx::GXNode* content = gx::GXNode::create();
    content->setContentSize(gx::GXDirector::sharedDirector()->getWinSize());
    hub->addChild(content);
    hub->GetSubMenuNodes()["node_content"] = content;
    return content;
}

void ScreenTest::press(int id, float x, float y)
{
    send(&gx::GXEGLViewProtocol::handleTouchesBegin, id, x, y);
}

void ScreenTest::drag(int id, float x, float y)
{
    send(&gx::GXEGLViewProtocol::handleTouchesMove, id, x, y);
}

void ScreenTest::lift(int id, float x, float y)
{
    send(&gx::GXEGLViewProtocol::handleTouchesEnd, id, x, y);
}

void ScreenTest::tap(float x, float y)
{
    press(1, x, y);
    lift(1, x, y);
}

void ScreenTest::frame(int times)
{
    for (int i = 0; i < times; ++i)
        m_director->getScheduler()->update(1.0f / 60);
}

std::vector<gxtest::RGBA> ScreenTest::draw()
{
    gx::GXNativeView::sharedNativeView()->bindFramebuffer();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    scene->visit();
    const std::vector<unsigned char> bytes = gx::GXNativeView::sharedNativeView()->readPixels();
    std::vector<gxtest::RGBA> image(bytes.size() / 4);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = gxtest::RGBA{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    return image;
}

void ScreenTest::drainPool()
{
    gx::GXPoolManager::sharedPoolManager()->pop();
}

void ScreenTest::send(Handler handler, int id, float x, float y)
{
    gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
    const gx::GXSize design = view->getDesignResolutionSize();
    float px = x * view->getScaleX();
    float py = (design.height - y) * view->getScaleY();
    (view->*handler)(1, &id, &px, &py);
}

}  // namespace screentest
