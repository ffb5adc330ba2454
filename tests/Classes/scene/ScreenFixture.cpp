/*
 * Builds the world a screen test runs in and takes it down again. SetUp fills the UI byte cache,
 * puts a temporary tables folder first in the file search, loads the tables, and then makes the
 * player model and the running scene. TearDown removes the nodes first, then the cards they may
 * still read, then the singletons, and finally restores the search paths. Touches enter through
 * the GL view, so they take the dispatcher's route to the nodes, TouchCounter among them.
 */
#include "tests/Classes/scene/ScreenFixture.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/scene/UIFileCache.h"
#include "tests/support/Singletons.h"

#include <algorithm>
#include <filesystem>

namespace screentest {

namespace {

// Every UI file the tests read (the fixtures', then the bundle's), by the
// name the code reads it under, and the empty bytes of the one that is missing.
void fillByteCache()
{
    // The cache outlives a single test, so later SetUps find the name held and add nothing.
    if (!GXBICache::Instance()->GetData("views/missing.ccbi")) {
        auto* none = new gx::extension::GXData(nullptr, 0);
        GXBICache::Instance()->AddData("views/missing.ccbi", none);
        none->release();
    }
    // The fixtures first: the bundle's files of the same name come after them.
    scenetest::CacheUIFiles(VELMORA_SCENE_FIXTURES);
    scenetest::CacheUIFiles(VELMORA_BUNDLE_DIR);
}

}  // namespace

// The priority must be set before the layer joins a scene, because onEnter reads it. The result is
// autoreleased: add it to a parent or retain it before the pool drains.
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
    // Comes before the base SetUp because the cached data stays after the test; created later, it
    // would look like objects the test left behind.
    fillByteCache();
    gxtest::DirectorTest::SetUp();
    gx::GXShaderCache::sharedShaderCache();
    m_director->setProjection(gx::kGXDirectorProjection2D);
    // The tests' table file takes the name tables.bin in this test's own folder, which is searched
    // ahead of the bundle.
    std::filesystem::copy_file(std::string(VELMORA_SCENE_TABLES) + "screens.bin", m_tables.file("tables.bin"));
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    m_searchPaths = files->getSearchPaths();
    // The tests' tables first: the bundle has a pack of its own.
    files->setSearchPaths({m_tables.path(), VELMORA_SCENE_FIXTURES, VELMORA_SCENE_SHEETS,
                           VELMORA_SCENE_SHEET_IMAGES, VELMORA_BUNDLE_DIR});
    // Paths already resolved under the old search order would otherwise still be used.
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
    // Done while the nodes still exist, so a finger a test left down is cancelled on live targets
    // and does not carry over into the next test.
    gx::GXEGLView::sharedOpenGLView()->cancelAllTouches();
    if (scene)
        scene->removeAllChildrenWithCleanup(true);
    hub = nullptr;
    CAnimationView::Purge();
    drainPool();
    // Only after the pool has drained, because autoreleased screens live until then.
    m_unlisted.clear();
    gxtest::dropInstance(UserPlistCache::s_instance);
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    gxtest::dropInstance(DatabaseMgr::s_instance);
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, gx::kResolutionExactFit);
    gxtest::DirectorTest::TearDown();
}

void ScreenTest::unlist(IGameCardBase* card)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CPlayerDataMgr::CardList* list = card && player ? player->GetObjectList(card->GetObjType()) : nullptr;
    // Also stops a second unlist of the same card: it is no longer in the list, so m_unlisted
    // never gets two owners for one pointer.
    if (!list || std::find(list->begin(), list->end(), card) == list->end())
        return;
    player->RemoveObj(card);
    m_unlisted.emplace_back(card);
}

void ScreenTest::unlist(int id, int type)
{
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        unlist(player->GetObjectByID(id, type));
}

CMainMenu* ScreenTest::makeHub()
{
    hub = new CMainMenu();
    hub->init();
    scene->addChild(hub);
    // The scene's reference is now the only one kept, so `hub` is valid only while the node stays
    // on the scene.
    hub->release();
    return hub;
}

gx::GXNode* ScreenTest::giveHubContent()
{
    gx::GXNode* content = gx::GXNode::create();
    content->setContentSize(gx::GXDirector::sharedDirector()->getWinSize());
    hub->addChild(content);
    // Registers the node under the name by which the hub finds its content. makeHub() must have
    // run first, as `hub` is used unchecked.
    hub->GetSubMenuNodes()["node_content"] = content;
    return content;
}

void ScreenTest::press(int id, float x, float y)
{
    touch(&gx::GXEGLViewProtocol::handleTouchesBegin, id, x, y);
}

void ScreenTest::drag(int id, float x, float y)
{
    touch(&gx::GXEGLViewProtocol::handleTouchesMove, id, x, y);
}

void ScreenTest::lift(int id, float x, float y)
{
    touch(&gx::GXEGLViewProtocol::handleTouchesEnd, id, x, y);
}

void ScreenTest::tap(float x, float y)
{
    // Press and lift share id 1 so that the lift ends this press; no frame runs between them.
    press(1, x, y);
    lift(1, x, y);
}

}  // namespace screentest
