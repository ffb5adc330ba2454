#ifndef TESTS_EXTENSIONS_GUI_GXSCROLLVIEW_SCROLLVIEWTEST_H
#define TESTS_EXTENSIONS_GUI_GXSCROLLVIEW_SCROLLVIEWTEST_H

#include "extensions/GUI/GXScrollView/GXScrollView.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXEGLView.h"
#include "gx/shaders/GXShaderCache.h"
#include "tests/gx/director/DirectorFixture.h"

#include <string>
#include <vector>

namespace gxtest {

typedef std::vector<std::string> Log;

// Writes what a scroll view tells its delegate into a log.
class ScrollLog : public gx::extension::GXScrollViewDelegate {
public:
    void scrollViewDidScroll(gx::extension::GXScrollView*) override { log.push_back("scroll"); }
    void scrollViewDidZoom(gx::extension::GXScrollView*) override { log.push_back("zoom"); }
    void scrollViewDidEvent(gx::extension::GXScrollView*) override { log.push_back("event"); }
    // The log so far, emptied.
    Log take()
    {
        Log out;
        out.swap(log);
        return out;
    }
    Log log;
};

// Scroll and table views in a running scene under the director on the
// headless view, with the 2D projection, touched through the GL view and
// its touch dispatcher, and stepped frame by frame through the scheduler.
class ScrollViewTest : public DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        gx::GXShaderCache::sharedShaderCache();
        m_director->setProjection(gx::kGXDirectorProjection2D);
        scene = gx::GXScene::create();
        m_director->runWithScene(scene);
        m_director->mainLoop();
    }
    void TearDown() override
    {
        gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, gx::kResolutionExactFit);
        DirectorTest::TearDown();
    }

    // A window of w × h points on the 64-pixel view.
    void useWindow(float w, float h)
    {
        gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(w, h, gx::kResolutionExactFit);
        m_director->setProjection(gx::kGXDirectorProjection2D);
    }

    // A finger at a point in GL coordinates of the window (origin bottom left).
    void press(int id, float x, float y) { send(&gx::GXEGLViewProtocol::handleTouchesBegin, id, x, y); }
    void drag(int id, float x, float y) { send(&gx::GXEGLViewProtocol::handleTouchesMove, id, x, y); }
    void lift(int id, float x, float y) { send(&gx::GXEGLViewProtocol::handleTouchesEnd, id, x, y); }
    void cancel(int id, float x, float y) { send(&gx::GXEGLViewProtocol::handleTouchesCancel, id, x, y); }

    // One frame of the scheduler: actions, then per-frame selectors.
    void frame(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_director->getScheduler()->update(1.0f / 60);
    }

    gx::GXScene* scene = nullptr;

private:
    typedef void (gx::GXEGLViewProtocol::*Handler)(int, int[], float[], float[]);
    void send(Handler handler, int id, float x, float y)
    {
        gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
        const gx::GXSize design = view->getDesignResolutionSize();
        float px = x * view->getScaleX();
        float py = (design.height - y) * view->getScaleY();
        (view->*handler)(1, &id, &px, &py);
    }
};

}  // namespace gxtest

#endif
