/*
 * Follows the shared GL view through its life on top of a native view that logs each request. The
 * native view has to exist first, because the GL view takes its frame size from it. Once the
 * native view is deleted, the same calls must do nothing and still return.
 */
#include "gx/platform/EAGLView.h"
#include "gx/platform/GXEGLView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A native view that only records what the GL view asks of it.
class RecordingNativeView : public gx::EAGLView {
public:
    // Registers itself as the shared native view, which is how the GL view finds it without being
    // handed a pointer.
    RecordingNativeView() { setSharedEGLView(this); }

    int getWidth() const override { return 1136; }
    int getHeight() const override { return 640; }
    void swapBuffers() override { calls.push_back("swap"); }
    void layoutSubviews() override { calls.push_back("layout"); }
    bool becomeFirstResponder() override
    {
        calls.push_back("keyboard on");
        return true;
    }
    bool resignFirstResponder() override
    {
        calls.push_back("keyboard off");
        return true;
    }
    void removeFromSuperview() override { calls.push_back("remove"); }

    std::vector<std::string> calls;
};

// The view is a process-wide singleton, so one test walks its whole life.
TEST(GXEGLViewTest, SharedViewTakesTheNativeSizeAndForwardsToIt)
{
    {
        RecordingNativeView* native = new RecordingNativeView();
        ASSERT_EQ(gx::EAGLView::sharedEGLView(), native);

        gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
        EXPECT_EQ(view, gx::GXEGLView::sharedOpenGLView());
        EXPECT_TRUE(view->isOpenGLReady());
        EXPECT_FLOAT_EQ(view->getFrameSize().width, 1136);
        EXPECT_FLOAT_EQ(view->getFrameSize().height, 640);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 1136);

        view->swapBuffers();
        view->setIMEKeyboardState(true);
        view->setIMEKeyboardState(false);
        // Sets both scales and asks the native view for a new layout, the "layout" entry in the
        // log below.
        EXPECT_TRUE(view->setContentScaleFactor(2));
        EXPECT_FLOAT_EQ(view->getScaleX(), 2);
        EXPECT_FLOAT_EQ(view->getScaleY(), 2);
        view->end();
        // Comparing the whole log proves the order and that no request was sent twice.
        EXPECT_EQ(native->calls, (std::vector<std::string>{"swap", "keyboard on", "keyboard off",
                                                          "layout", "remove"}));
        // Deleting the native view also clears the shared pointer, which the second half of the
        // test relies on.
        delete native;
    }

    // Without a native view the GL view is not ready and forwards nothing.
    EXPECT_EQ(gx::EAGLView::sharedEGLView(), nullptr);
    // Asked for again after end(); the earlier pointer is not used any more.
    gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
    EXPECT_FALSE(view->isOpenGLReady());
    view->swapBuffers();
    view->setIMEKeyboardState(true);
    view->end();
    // Succeeds even with no native view to lay out.
    EXPECT_TRUE(view->setContentScaleFactor(1));
}

}  // namespace
