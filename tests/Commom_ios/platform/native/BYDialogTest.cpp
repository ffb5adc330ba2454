/*
 * Follows dialogs through showing, stacking, dismissal and release, mostly by the order of the
 * callbacks they receive. RecordingDialog writes each callback and its own destruction to one
 * shared list, which the tests compare as a whole. Time moves only through advance(), so a test
 * decides whether a bounce or fade has ended before its next step. The dialogs are reference
 * counted, and many tests release theirs right after show() to prove that a shown dialog stays
 * alive without its creator.
 */
#include "Commom_ios/platform/native/BYDialog.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"

namespace {

// Kept outside the dialogs so that it can still be read after a dialog has recorded its own end.
std::vector<std::string> g_heard;

// A dialog with a plain content view that says what it hears.
class RecordingDialog : public BYDialog {
public:
    // The caller owns the reference it gets and must release it. The name is set before
    // initialisation, so whatever is recorded from then on carries it.
    static RecordingDialog* create(const char* name)
    {
        RecordingDialog* dialog = new RecordingDialog();
        dialog->m_name = name;
        dialog->initWithFrame(gx::GXRect(0, 0, 0, 0));
        return dialog;
    }
    // Recorded when the last reference goes, which shows whether something still holds the dialog.
    ~RecordingDialog() override { g_heard.push_back(m_name + ":gone"); }

protected:
    void loadContentView() override
    {
        m_content.frame = gx::GXRect(0, 0, 100, 50);
        setContentView(&m_content);
    }
    void willPresentDialog() override { g_heard.push_back(m_name + ":willPresent"); }
    void didPresentDialog() override { g_heard.push_back(m_name + ":didPresent"); }
    void willDismissDialog() override { g_heard.push_back(m_name + ":willDismiss"); }
    void didDismissDialog() override { g_heard.push_back(m_name + ":didDismiss"); }

private:
    std::string m_name;
    PlatformView m_content;
};

class BYDialogTest : public nativetest::NativeViewTest {
protected:
    void SetUp() override
    {
        // The list outlives each test, so it is cleared to keep an earlier test's entries out.
        NativeViewTest::SetUp();
        g_heard.clear();
    }
};

TEST_F(BYDialogTest, ASecondDialogHidesTheFirstAndItsDismissalBouncesTheFirstBack)
{
    RecordingDialog* first = RecordingDialog::create("first");
    first->show();
    first->release();  // the creator lets go right after show
    ASSERT_NE(BYDialog::maskWindow(), nullptr);
    EXPECT_TRUE(BYDialog::maskWindow()->isKeyWindow());
    EXPECT_TRUE(first->visible());
    // On the 480 x 640 screen a 100 x 50 dialog starts at (480 - 100) / 2 = 190 and (640 - 50) / 2
    // = 295.
    EXPECT_EQ(nativetest::describe(first->frame), nativetest::describe(gx::GXRect(190, 295, 100, 50))) << "centred on the screen";
    // Long enough for the bounce to end, which brings the scale to 1 and sends didPresent.
    advance(0.5);
    EXPECT_EQ(first->scale, 1.0f);

    RecordingDialog* second = RecordingDialog::create("second");
    second->show();
    second->release();
    // The first is only hidden: it keeps its place at the bottom of the stack and returns when the
    // second goes.
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(second->visible());
    EXPECT_EQ(BYDialog::dialogStack(), (std::vector<BYDialog*>{first, second}));
    advance(0.5);

    second->dismissAnimated(true);
    // The alpha has its final value at once, but the dialog leaves the stack only when the fade
    // has run.
    EXPECT_EQ(second->alpha, 0.0f);
    advance(0.4);
    ASSERT_EQ(BYDialog::dialogStack(), (std::vector<BYDialog*>{first}));
    EXPECT_TRUE(first->visible());
    EXPECT_NE(BYDialog::maskWindow(), nullptr) << "the mask stays while a dialog is up";
    // Lets the first dialog finish bouncing back before it is dismissed.
    advance(0.5);

    // Without animation the dismissal is complete when the call returns. With the last dialog
    // gone, the mask window goes too and the main window takes the keys again.
    first->dismissAnimated(false);
    EXPECT_EQ(BYDialog::maskWindow(), nullptr);
    EXPECT_TRUE(PlatformWindow::mainWindow()->isKeyWindow());
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first:willPresent", "first:didPresent", "second:willPresent",
                                                 "second:didPresent", "second:willDismiss", "second:didDismiss",
                                                 "second:gone", "first:willDismiss", "first:didDismiss",
                                                 "first:gone"}))
        << "didPresent comes once per dialog, also after a bounce back";
}

TEST_F(BYDialogTest, ShowTwicePresentsOnceAndDismissingAHiddenDialogDoesNothing)
{
    RecordingDialog* dialog = RecordingDialog::create("one");
    // Not shown yet, so this must leave no entry in the list.
    dialog->dismissAnimated(true);
    dialog->show();
    dialog->show();
    EXPECT_EQ(BYDialog::dialogStack().size(), 1u);
    dialog->dismissAnimated(true);
    // The fade is already running; a second call must not repeat the callbacks.
    dialog->dismissAnimated(true);
    // Dismissed before its bounce ended: it never presented.
    advance(1);
    EXPECT_EQ(BYDialog::maskWindow(), nullptr);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"one:willPresent", "one:willDismiss", "one:didDismiss"}));
    // The creator kept its reference this time, so the dialog outlives its dismissal and ends
    // here.
    dialog->release();
    EXPECT_EQ(g_heard.back(), "one:gone");
}

TEST_F(BYDialogTest, DialogsStillShownAtTheProgramsEndGoUnannounced)
{
    RecordingDialog* first = RecordingDialog::create("first");
    first->show();
    first->release();
    advance(0.5);
    RecordingDialog* second = RecordingDialog::create("second");
    second->show();
    second->release();
    g_heard.clear();
    // Empties the stack without any dismiss callbacks. The first dialog's bounce is over, so
    // nothing else holds it and it ends at once.
    BYDialog::releaseShownAtExit();
    EXPECT_EQ(BYDialog::maskWindow(), nullptr);
    EXPECT_TRUE(BYDialog::dialogStack().empty());
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first:gone"})) << "the second's bounce still holds it";
    advance(1);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first:gone", "second:gone"})) << "its bounce ends on nothing";
}

TEST_F(BYDialogTest, OnlyANewValidOrientationAnimatesTheLayout)
{
    RecordingDialog* dialog = RecordingDialog::create("turning");
    dialog->show();
    // Portrait is already the current orientation, so nothing turns.
    BYDialog::setStatusBarOrientation(BYDialog::kPortrait);
    EXPECT_EQ(dialog->rotationAnimations(), 0);
    BYDialog::setStatusBarOrientation(BYDialog::kLandscapeRight);
    EXPECT_EQ(dialog->rotationAnimations(), 1);
    // Landscape right is a quarter turn, given in radians.
    EXPECT_FLOAT_EQ(dialog->rotation, 3.14159265f / 2);
    // 5 is not a valid orientation and is ignored.
    BYDialog::setStatusBarOrientation(5);
    EXPECT_EQ(dialog->rotationAnimations(), 1);
    // Counts as a second change, and also puts the shared orientation back to portrait for the
    // tests that follow.
    BYDialog::setStatusBarOrientation(BYDialog::kPortrait);
    EXPECT_EQ(dialog->rotationAnimations(), 2);
    EXPECT_FLOAT_EQ(BYDialog::rotationFor(BYDialog::kPortraitUpsideDown), -3.14159265f);
    EXPECT_FLOAT_EQ(BYDialog::rotationFor(BYDialog::kLandscapeLeft), 3 * 3.14159265f / 2);
    dialog->dismissAnimated(false);
    dialog->release();
}

TEST_F(BYDialogTest, TheBaseHasNoContentView)
{
    // Overrides nothing, so initialisation has no content view to work with: it fails, prints a
    // message and leaves a size of zero.
    class Bare : public BYDialog {};
    Bare* bare = new Bare();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(bare->initWithFrame(gx::GXRect(0, 0, 10, 10)));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("must override"), std::string::npos);
    EXPECT_EQ(nativetest::describe(bare->sizeThatFits()), nativetest::describe(gx::GXSize(0, 0)));
    bare->release();
}

}  // namespace
