#ifndef TESTS_GX_TOUCH_DISPATCHER_TOUCHDISPATCHTEST_H
#define TESTS_GX_TOUCH_DISPATCHER_TOUCHDISPATCHTEST_H

#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"
#include "tests/gx/platform/TestGLView.h"
#include "tests/gx/touch_dispatcher/TouchRecorder.h"

#include <string>
#include <vector>

namespace gxtest {

// A dispatcher fed by a GL view whose design area is its frame (480 x 320),
// recorders writing into one log, and a check that nothing leaks.
class TouchDispatchTest : public CocoaTest {
protected:
    void SetUp() override
    {
        CocoaTest::SetUp();
        dispatcher = new gx::GXTouchDispatcher();
        ASSERT_TRUE(dispatcher->init());
        view = new TestGLView();
        view->setFrameSize(480, 320);
        view->setDesignResolutionSize(480, 320, gx::kResolutionExactFit);
        view->setTouchDelegate(dispatcher);
    }

    void TearDown() override
    {
        delete view;
        dispatcher->release();
        for (TouchRecorder* recorder : m_recorders) {
            recorder->release();
        }
        CocoaTest::TearDown();
    }

    TouchRecorder* recorder(const std::string& name, bool claims = true)
    {
        m_recorders.push_back(new TouchRecorder(name, &log, claims));
        return m_recorders.back();
    }

    // The log so far, emptied.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    gx::GXTouchDispatcher* dispatcher = nullptr;
    TestGLView* view = nullptr;
    std::vector<std::string> log;

private:
    std::vector<TouchRecorder*> m_recorders;
};

typedef std::vector<std::string> Log;

}  // namespace gxtest

#endif
