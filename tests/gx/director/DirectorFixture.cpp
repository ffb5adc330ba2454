/*
 * Gives director tests a headless GL view, virtual time and a check for leaked objects. The view
 * is created once and shared, whereas the director is made in SetUp and purged in TearDown. Live
 * objects are counted before the director exists and again after it is gone, so whatever a test
 * leaves alive fails that test.
 */
#include "tests/gx/director/DirectorFixture.h"

#include "gx/GXScheduler.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXDirectorCaller.h"

namespace gxtest {

// Shared by all recording scenes, so the order of messages between two scenes can be checked as
// well. SetUp empties it.
std::vector<std::string> g_lifeCycle;

RecordingScene* RecordingScene::create(const char* name)
{
    RecordingScene* scene = new RecordingScene();
    scene->init();
    scene->m_name = name;
    scene->autorelease();
    return scene;
}

void RecordingScene::onEnter()
{
    // The base class runs first in each of these overrides, so messages that it passes on to
    // recording scenes are logged before this scene's own.
    gx::GXScene::onEnter();
    g_lifeCycle.push_back(m_name + ":enter");
}

void RecordingScene::onEnterTransitionDidFinish()
{
    gx::GXScene::onEnterTransitionDidFinish();
    g_lifeCycle.push_back(m_name + ":enterFinished");
}

void RecordingScene::onExitTransitionDidStart()
{
    gx::GXScene::onExitTransitionDidStart();
    g_lifeCycle.push_back(m_name + ":exitStarted");
}

void RecordingScene::onExit()
{
    gx::GXScene::onExit();
    g_lifeCycle.push_back(m_name + ":exit");
}

void RecordingScene::cleanup()
{
    gx::GXScene::cleanup();
    g_lifeCycle.push_back(m_name + ":cleanup");
}

namespace {

gx::GXNativeView* processView()
{
    static std::string error;
    // Function statics are initialised once, so later tests get the same view. If creation failed,
    // every call reports the kept error and returns null.
    static std::unique_ptr<gx::GXNativeView> view = gx::GXNativeView::createHeadless(64, 64, &error);
    EXPECT_TRUE(view) << error;
    return view.get();
}

}  // namespace

void DirectorTest::SetUp()
{
    gx::GXNativeView* view = processView();
    // A fatal failure leaves SetUp at once, so nothing below touches a missing view.
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->makeCurrent());
    view->bindFramebuffer();
    gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Virtual);
    g_lifeCycle.clear();
    // The process's GL view keeps a few objects of its own.
    gx::GXEGLView* glView = gx::GXEGLView::sharedOpenGLView();
    // Taken after the GL view exists and before the director does; any other order would count the
    // view's own objects as leaks or hide the director's.
    m_liveObjects = gx::GXObject::liveObjectCount();
    m_director = gx::GXDirector::sharedDirector();
    m_director->setOpenGLView(glView);
    glView->setDesignResolutionSize(kSize, kSize, gx::kResolutionExactFit);
}

void DirectorTest::TearDown()
{
    // A test may already have purged the director itself.
    if (gx::GXDirector::currentDirector())
        purgeDirector();
    gx::GXDirectorCaller::destroy();
    gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Wall);
    EXPECT_EQ(gx::GXObject::liveObjectCount(), m_liveObjects) << "the purged director leaves nothing behind";
}

void DirectorTest::purgeDirector()
{
    gx::GXDirector* director = gx::GXDirector::currentDirector();
    // end() only asks for the purge; the main loop pass that follows carries it out, so the
    // director is still there in between.
    director->end();
    director->mainLoop();
    EXPECT_EQ(gx::GXDirector::currentDirector(), nullptr);
    m_director = nullptr;
}

void DirectorTest::refresh(int times)
{
    for (int i = 0; i < times; ++i)
        gx::GXRunLoop::mainRunLoop()->refresh();
}

void DirectorTest::frame(int times)
{
    // Bypasses the run loop and the director's own timing, so no drawing or real time enters.
    for (int i = 0; i < times; ++i)
        m_director->getScheduler()->update(1.0f / 60);
}

std::vector<RGBA> DirectorTest::drawAndRead(gx::GXNode* root)
{
    gx::GXNativeView::sharedNativeView()->bindFramebuffer();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    root->visit();
    const std::vector<unsigned char> bytes = gx::GXNativeView::sharedNativeView()->readPixels();
    // Four bytes per pixel, so a 64 x 64 window gives 4096 entries.
    std::vector<RGBA> image(bytes.size() / 4);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = RGBA{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    return image;
}

void DirectorTest::touch(TouchHandler handler, int id, float x, float y)
{
    gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
    const gx::GXSize design = view->getDesignResolutionSize();
    float px = x * view->getScaleX();
    // Design y grows upwards but touch y grows downwards: with height 64 and scale 1, a point at y
    // = 10 is sent as 54.
    float py = (design.height - y) * view->getScaleY();
    (view->*handler)(1, &id, &px, &py);
}

void DirectorTest::drainPool()
{
    gx::GXPoolManager::sharedPoolManager()->pop();
}

}  // namespace gxtest
