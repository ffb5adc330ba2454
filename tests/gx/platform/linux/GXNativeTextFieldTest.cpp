// The platform's one-line text field over the native view: who gets the
// keys, what the delegate is asked, and where it is drawn.
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXNativeTextField.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/text_input_node/GXIMEDispatcher.h"
#include "tests/gx/text_input_node/RecordingDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gx;
using Log = std::vector<std::string>;
using Type = GXPlatformEvent::Type;

// Notes what it is asked as "<question> <details>"; refuses what `refuse` names.
class FieldLog : public GXNativeTextFieldDelegate {
public:
    // The answer comes from note, which records the question first, so a refused question still
    // shows up in the log.
    bool textFieldShouldBeginEditing(GXNativeTextField*) override { return note("begin"); }
    bool textFieldShouldChangeCharacters(GXNativeTextField*, size_t location, size_t length,
                                         const std::string& replacement) override
    {
        return note("change " + std::to_string(location) + "+" + std::to_string(length) + " '" + replacement + "'");
    }
    // This is a notification and bypasses note, so refusing "change" cannot suppress it even
    // though "changed" begins with the same letters.
    void textFieldEditingChanged(GXNativeTextField* field) override { heard.push_back("changed " + field->getText()); }
    bool textFieldShouldReturn(GXNativeTextField*) override { return note("return"); }
    bool textFieldShouldEndEditing(GXNativeTextField*) override { return note("end"); }

    Log heard;
    std::string refuse;

private:
    bool note(const std::string& what)
    {
        heard.push_back(what);
        // refuse is a prefix: "change" refuses every "change 1+0 'zz'" style question, while an
        // empty string refuses nothing.
        return refuse.empty() || what.compare(0, refuse.size(), refuse) != 0;
    }
};

class NativeTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The run loop is shared by the whole process, so TearDown has to put the wall clock back
        // for later tests.
        GXRunLoop::mainRunLoop()->setClock(GXRunLoop::Clock::Virtual);
        std::string error;
        view = GXNativeView::createHeadless(200, 100, &error);
        ASSERT_TRUE(view) << error;
        gxGLInvalidateStateCache();
        GXEGLView* glView = GXEGLView::sharedOpenGLView();
        glView->setFrameSize(200, 100);
        // Design size and frame size are equal, so one design unit is one view pixel. The field
        // below spans x from 10 to 110, which is why the touch test hits it at 50 and misses at
        // 150.
        glView->setDesignResolutionSize(200, 100, kResolutionExactFit);
        field.reset(new GXNativeTextField(GXRect(10, 10, 100, 30)));
        field->setDelegate(&asked);
    }
    void TearDown() override
    {
        // The field goes first, while both the view it may sit in and its delegate still exist.
        // Left to member destruction, asked would be gone before the field, as it is declared
        // last.
        field.reset();
        // TearDown also runs when the assertion in SetUp failed, and then there is no view.
        if (view)
            view->resignFirstResponder();
        refresh(30);
        view.reset();
        GXRunLoop::mainRunLoop()->setClock(GXRunLoop::Clock::Wall);
    }
    static void refresh(int times)
    {
        for (int i = 0; i < times; ++i)
            GXRunLoop::mainRunLoop()->refresh();
    }
    void key(Type type, const std::string& text = "")
    {
        GXPlatformEvent event;
        event.type = type;
        event.text = text;
        EXPECT_TRUE(view->handleEvent(event));
    }
    // Empties the log as it returns it, so each expectation covers only what happened since the
    // previous take.
    Log take()
    {
        Log taken;
        taken.swap(asked.heard);
        return taken;
    }

    std::unique_ptr<GXNativeView> view;
    std::unique_ptr<GXNativeTextField> field;
    FieldLog asked;
};

TEST_F(NativeTextFieldTest, Utf16LengthsCountSurrogatePairsAndStrayBytes)
{
    // A two or three byte character is one unit and an emoji beyond U+FFFF is two. Bytes that form
    // no valid character count one each, so the cut-off sequence E4 B8 gives 2.
    const struct {
        const char* text;
        size_t units;
    } cases[] = {
        {"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {"\xE4\xB8\xAD", 1}, {"\xF0\x9F\x98\x80", 2}, {"a\xFF", 2}, {"\xE4\xB8", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GXNativeTextField::utf16Length(c.text), c.units) << c.text;
}

TEST_F(NativeTextFieldTest, OnlyAFieldInTheViewBecomesFirstResponder)
{
    // A field outside a view is turned down before the delegate is asked, hence the empty log.
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_TRUE(take().empty());
    field->addToView(view.get());
    asked.refuse = "begin";
    EXPECT_FALSE(field->becomeFirstResponder());
    asked.refuse.clear();
    ASSERT_TRUE(field->becomeFirstResponder());
    // One "begin" is from the refused attempt and one from the accepted attempt.
    EXPECT_EQ(take(), (Log{"begin", "begin"}));
    EXPECT_EQ(view->firstResponderField(), field.get());
    // The keyboard state follows the responder change only after some run loop refreshes, so the
    // tests step the loop before reading it.
    refresh(30);
    EXPECT_TRUE(view->isKeyboardShown());
}

TEST_F(NativeTextFieldTest, KeysAreAskedForInUtf16UnitsAndARefusalChangesNothing)
{
    field->addToView(view.get());
    ASSERT_TRUE(field->becomeFirstResponder());
    take();
    key(Type::Text, "a");
    key(Type::Text, "\xF0\x9F\x98\x80");
    key(Type::Text, "b");
    // The emoji takes units 1 and 2, so "b" is inserted at 3. The literal is split before "b"
    // because b is a hex digit and would otherwise extend the \x80 escape.
    EXPECT_EQ(take(), (Log{"change 0+0 'a'", "changed a", "change 1+0 '\xF0\x9F\x98\x80'", "changed a\xF0\x9F\x98\x80",
                           "change 3+0 'b'", "changed a\xF0\x9F\x98\x80" "b"}));
    // The first Backspace removes one unit at 3, the second removes both halves of the surrogate
    // pair at 1+2.
    key(Type::Backspace);
    key(Type::Backspace);
    EXPECT_EQ(take(), (Log{"change 3+1 ''", "changed a\xF0\x9F\x98\x80", "change 1+2 ''", "changed a"}));

    asked.refuse = "change";
    key(Type::Text, "zz");
    key(Type::Backspace);
    EXPECT_EQ(field->getText(), "a");
    // Both questions were asked, but no "changed" follows, since the text stayed as it was.
    EXPECT_EQ(take(), (Log{"change 1+0 'zz'", "change 0+1 ''"}));

    key(Type::Return);
    EXPECT_EQ(take(), (Log{"return"}));
    EXPECT_TRUE(field->isFirstResponder()) << "the delegate decides what Return does";
}

TEST_F(NativeTextFieldTest, WithoutADelegateReturnResigns)
{
    // With no delegate there is nobody to refuse, so typing is accepted and Return ends the
    // editing by itself.
    field->setDelegate(nullptr);
    field->addToView(view.get());
    ASSERT_TRUE(field->becomeFirstResponder());
    key(Type::Text, "ok");
    key(Type::Return);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->getText(), "ok");
    key(Type::Text, "lost");
    EXPECT_EQ(field->getText(), "ok") << "no keys after resigning";
}

TEST_F(NativeTextFieldTest, TheViewAndAFieldHandTheKeysOverWithTheKeyboardUp)
{
    Log imeLog;
    imetest::RecordingDelegate delegate("ime", &imeLog);
    ASSERT_TRUE(delegate.attachWithIME());
    ASSERT_TRUE(view->becomeFirstResponder());
    refresh(30);
    ASSERT_TRUE(view->isKeyboardShown());
    // Drops what attaching and showing the keyboard logged, so that the loop below sees only what
    // arrives once the field has the keys.
    imeLog.clear();

    field->addToView(view.get());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(view->isFirstResponder());
    key(Type::Text, "x");
    EXPECT_EQ(field->getText(), "x");
    refresh(30);
    EXPECT_TRUE(view->isKeyboardShown());
    for (const std::string& line : imeLog)
        EXPECT_EQ(line.find("insert"), std::string::npos) << "the dispatcher got no key: " << line;

    take();
    ASSERT_TRUE(view->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    // Taking the keys back asks the field's delegate for permission to end, just as a direct
    // resign does.
    EXPECT_EQ(take(), (Log{"end"}));
    refresh(30);
    EXPECT_TRUE(view->isKeyboardShown()) << "still up for the view";
    ASSERT_TRUE(view->resignFirstResponder());
    refresh(30);
    EXPECT_FALSE(view->isKeyboardShown());
}

TEST_F(NativeTextFieldTest, ADelegateThatKeepsEditingKeepsTheKeys)
{
    field->addToView(view.get());
    ASSERT_TRUE(field->becomeFirstResponder());
    asked.refuse = "end";
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    asked.refuse.clear();
    EXPECT_TRUE(field->resignFirstResponder());
    refresh(30);
    EXPECT_FALSE(view->isKeyboardShown());
}

TEST_F(NativeTextFieldTest, AFieldDestroyedWhileEditingLeavesSilently)
{
    field->addToView(view.get());
    ASSERT_TRUE(field->becomeFirstResponder());
    refresh(30);
    take();
    // Kept only as an address to look up after the field is destroyed; it must not be
    // dereferenced.
    GXNativeOverlay* gone = field.get();
    field.reset();
    EXPECT_TRUE(take().empty()) << "no delegate call from a destructor";
    EXPECT_EQ(view->firstResponderField(), nullptr);
    EXPECT_FALSE(view->hasOverlay(gone));
    // With no first responder the event is still handled, and the text goes to no field.
    key(Type::Text, "nowhere");
    refresh(30);
    EXPECT_FALSE(view->isKeyboardShown());
}

TEST_F(NativeTextFieldTest, TouchesOnTheEditingFieldStayWithIt)
{
    field->addToView(view.get());
    ASSERT_TRUE(field->becomeFirstResponder());
    refresh(30);
    take();
    EXPECT_TRUE(field->overlayTouch(GXNativeView::TouchPhase::Began, 50, 20));
    EXPECT_FALSE(field->overlayTouch(GXNativeView::TouchPhase::Began, 150, 20));
    GXPlatformEvent down;
    down.type = Type::MouseDown;
    down.x = 50;
    down.y = 20;
    EXPECT_TRUE(view->handleEvent(down));
    EXPECT_TRUE(field->isFirstResponder()) << "a touch on the field keeps it editing";
    // The button has to be released before the next press, because the view ignores a mouse down
    // while the button is already held.
    GXPlatformEvent up = down;
    up.type = Type::MouseUp;
    EXPECT_TRUE(view->handleEvent(up));
    down.x = 150;
    EXPECT_TRUE(view->handleEvent(down));
    EXPECT_FALSE(field->isFirstResponder()) << "a touch elsewhere on the view ends it";
    field->setHidden(true);
    EXPECT_FALSE(field->overlayTouch(GXNativeView::TouchPhase::Began, 50, 20));
}

}  // namespace
