/*
 * Drives text fields by direct calls, through the shared input-method dispatcher and through the
 * shared native view, and checks the text they keep, the text their label shows and whether the
 * keyboard is open. The kept input and the label are read separately, because the placeholder,
 * password mode and secure entry change only the label. A vetoing delegate answers the field's
 * questions and logs the text it was asked about, which shows both the order of the questions and
 * which of them were skipped. The dispatcher and the native view outlive each test, so fields are
 * detached and the keyboard is closed before the next one.
 */
#include "gx/text_input_node/GXTextFieldTTF.h"

#include "gx/text_input_node/GXIMEDispatcher.h"
#include "tests/gx/label_nodes/LabelTest.h"
#include "tests/gx/text_input_node/RecordingDelegate.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

using namespace gx;
using gxtest::RGBA;
using Log = std::vector<std::string>;

// Three-byte characters.
const char kOne[] = "\xE4\xB8\x80";
// Five characters in 15 bytes, so its first 12 bytes are exactly four characters.
const char kFive[] = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94";
const char kBullet[] = "\xE2\x80\xA2";

// Answers the vetoes it is given and writes down what it was asked.
class VetoingDelegate : public GXTextFieldDelegate {
public:
    // True refuses the action and false lets it go on, so a delegate with nothing set allows
    // everything.
    bool vetoAttach = false;
    bool vetoDetach = false;
    bool vetoText = false;
    bool vetoNewline = false;
    bool vetoDelete = false;
    bool vetoDraw = false;
    Log asked;

    bool onTextFieldAttachWithIME(GXTextFieldTTF*) override { return vetoAttach; }
    bool onTextFieldDetachWithIME(GXTextFieldTTF*) override { return vetoDetach; }
    bool onTextFieldInsertText(GXTextFieldTTF*, const char* text, int length) override
    {
        // Built from the length, because the text need not end in a 0 at that point.
        const std::string inserted(text, static_cast<size_t>(length));
        // A newline is logged as a word and has its own veto, so a test can refuse the newline
        // while accepting the text before it.
        asked.push_back("insert " + (inserted == "\n" ? std::string("newline") : inserted));
        return inserted == "\n" ? vetoNewline : vetoText;
    }
    bool onTextFieldDeleteBackward(GXTextFieldTTF*, const char* deleted, int length) override
    {
        asked.push_back("delete " + std::string(deleted, static_cast<size_t>(length)));
        return vetoDelete;
    }
    bool onDraw(GXTextFieldTTF*) override { return vetoDraw; }
};

// Hears its own detaching.
class ListeningField : public GXTextFieldTTF {
public:
    static ListeningField* create(Log* log)
    {
        ListeningField* field = new ListeningField();
        // Set before the field is handed out, since didDetachWithIME writes through this pointer
        // without checking it. The log must outlive the field's last detach.
        field->m_log = log;
        field->initWithPlaceHolder("", GXSizeZero, kGXTextAlignmentLeft, "DejaVu Sans", 12);
        field->autorelease();
        return field;
    }
    void didDetachWithIME() override
    {
        // The base handles the detach first, so the field behaves like a plain one and the entry
        // is only added to that.
        GXTextFieldTTF::didDetachWithIME();
        m_log->push_back("didDetach");
    }

private:
    Log* m_log = nullptr;
};

class TextFieldTest : public labeltest::LabelTest {
protected:
    void TearDown() override
    {
        // The view is shared, so a keyboard left open by a failed assertion would still be open in
        // the next test. It is closed before the base fixture is torn down.
        GXNativeView::sharedNativeView()->resignFirstResponder();
        labeltest::LabelTest::TearDown();
    }

    static GXTextFieldTTF* field(const char* placeholder = "type here")
    {
        return GXTextFieldTTF::textFieldWithPlaceHolder(placeholder, "DejaVu Sans", 12);
    }
    // What the label shows, as opposed to the input.
    static std::string shown(GXTextFieldTTF* field) { return field->GXLabelTTF::getString(); }
    static bool keyboardOpen() { return GXNativeView::sharedNativeView()->isFirstResponder(); }
    static void type(const std::string& text)
    {
        // Goes to whichever field is attached, as typing does, whereas calling insertText on a
        // field needs no attachment.
        GXIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), static_cast<int>(text.size()));
    }
    static std::string repeated(const char* piece, int times)
    {
        // Works on whole strings, so three bullets are nine bytes, and zero times gives the empty
        // text.
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    }
};

TEST_F(TextFieldTest, StartsEmptyUnlimitedAndPlainShowingItsPlaceholder)
{
    GXTextFieldTTF* made[] = {
        field(),
        GXTextFieldTTF::textFieldWithPlaceHolder("type here", GXSize(60, 20), kGXTextAlignmentCenter, "DejaVu Sans",
                                                 12),
    };
    // Both factories must give the same starting state; only the second was also given a size and
    // an alignment, checked after the loop.
    for (GXTextFieldTTF* f : made) {
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(f->getString(), "");
        EXPECT_STREQ(f->getContentText(), "");
        EXPECT_EQ(shown(f), "type here");
        EXPECT_STREQ(f->getPlaceHolder(), "type here");
        EXPECT_EQ(f->getCharCount(), 0);
        // INT_MAX stands for no limit.
        EXPECT_EQ(f->getMaxCharCount(), INT_MAX);
        EXPECT_FALSE(f->getPwdMode());
        EXPECT_FALSE(f->isSecureTextEntry());
        EXPECT_EQ(f->getDelegate(), nullptr);
        const gxColor3B grey = f->getColorSpaceHolder();
        EXPECT_EQ(grey.r, 127);
        EXPECT_EQ(grey.g, 127);
        EXPECT_EQ(grey.b, 127);
    }
    EXPECT_EQ(made[1]->getDimensions().width, 60);
    EXPECT_EQ(made[1]->getHorizontalAlignment(), kGXTextAlignmentCenter);

    const std::string thousand(1000, 'x');
    made[0]->setString(thousand.c_str());
    EXPECT_EQ(made[0]->getCharCount(), 1000) << "no limit cuts";
    EXPECT_EQ(shown(made[0]), thousand);

    // Initialised directly with a placeholder, the input still starts empty.
    GXTextFieldTTF* direct = new GXTextFieldTTF();
    ASSERT_TRUE(direct->initWithPlaceHolder("name", GXSizeZero, kGXTextAlignmentLeft, "DejaVu Sans", 12));
    direct->autorelease();
    EXPECT_STREQ(direct->getString(), "");
    EXPECT_EQ(shown(direct), "name");
    EXPECT_EQ(direct->getCharCount(), 0);
}

TEST_F(TextFieldTest, SetStringAppliesTheLimitAndTheModes)
{
    struct Case {
        const char* name;
        // Counted in characters, not bytes: a limit of 4 cuts the 15 bytes of kFive to 12.
        int maximum;
        bool password;
        bool secure;
        std::string text;
        // What getString returns. It stays the real text even when the label is masked.
        std::string input;
        int count;
        // Password mode shows one star per character, so "a" and a three-byte character give "**".
        // Secure entry shows one bullet per byte, so that three-byte character alone gives three.
        // With both on, the stars win.
        std::string shows;
    } const cases[] = {
        {"plain", INT_MAX, false, false, "abc", "abc", 3, "abc"},
        {"cut to four characters", 4, false, false, kFive, std::string(kFive, 12), 4, std::string(kFive, 12)},
        {"cut, in password mode", 4, true, false, kFive, std::string(kFive, 12), 4, "****"},
        {"password mode counts characters", INT_MAX, true, false, std::string("a") + kOne, std::string("a") + kOne,
         2, "**"},
        {"secure: a bullet per byte of one character", INT_MAX, false, true, kOne, kOne, 1, repeated(kBullet, 3)},
        {"secure: a bullet per letter", INT_MAX, false, true, "abc", "abc", 3, repeated(kBullet, 3)},
        {"password mode over secure entry", INT_MAX, true, true, "abc", "abc", 3, "***"},
        {"a limit of 0 keeps nothing", 0, false, false, "abc", "", 0, "type here"},
        {"a negative limit keeps nothing", -1, false, false, "abc", "", 0, "type here"},
        {"null is the empty text", INT_MAX, false, false, "", "", 0, "type here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXTextFieldTTF* f = field();
        // Limit and password mode act only when text is set, so they have to come before
        // setString.
        f->setMaxCharCount(c.maximum);
        f->setPwdMode(c.password);
        f->setSecureTextEntry(c.secure);
        // An empty text is passed as null, which must act like "" and bring the placeholder back.
        f->setString(c.text.empty() ? nullptr : c.text.c_str());
        EXPECT_EQ(f->getString(), c.input);
        EXPECT_EQ(f->getCharCount(), c.count);
        EXPECT_EQ(shown(f), c.shows);
    }
}

TEST_F(TextFieldTest, ModesAndLimitTakeEffectAtTheNextSetStringButSecureEntryAtOnce)
{
    GXTextFieldTTF* f = field();
    f->setString("abcdef");
    f->setMaxCharCount(2);
    f->setPwdMode(true);
    // Neither the kept text nor the label has changed yet, although the new limit is shorter than
    // the text.
    EXPECT_STREQ(f->getString(), "abcdef");
    EXPECT_EQ(shown(f), "abcdef");
    // The field is handed its own buffer, so the text must survive being both source and target.
    // Setting it again applies both settings: "abcdef" is cut to "ab" and shown as "**".
    f->setString(f->getString());
    EXPECT_STREQ(f->getString(), "ab");
    EXPECT_EQ(shown(f), "**");

    GXTextFieldTTF* secure = field();
    secure->setString("ab");
    // Unlike password mode, secure entry redraws the label without a new setString, and switching
    // it off brings the plain text back at once.
    secure->setSecureTextEntry(true);
    EXPECT_EQ(shown(secure), repeated(kBullet, 2));
    secure->setSecureTextEntry(false);
    EXPECT_EQ(shown(secure), "ab");
}

TEST_F(TextFieldTest, ThePlaceholderShowsAtOnceOnlyWhileTheInputIsEmpty)
{
    GXTextFieldTTF* f = field();
    f->setPlaceHolder("other");
    EXPECT_EQ(shown(f), "other");
    f->setString("typed");
    // Stored but not shown, because there is input; it would appear only once the input is empty.
    f->setPlaceHolder("third");
    EXPECT_EQ(shown(f), "typed");
    EXPECT_STREQ(f->getPlaceHolder(), "third");
    // Null counts as an empty placeholder, so the emptied field below shows nothing at all.
    f->setPlaceHolder(nullptr);
    EXPECT_STREQ(f->getPlaceHolder(), "");
    f->setString("");
    EXPECT_EQ(shown(f), "");
}

TEST_F(TextFieldTest, InsertionStopsAtANewlineWhichClosesTheKeyboard)
{
    struct Case {
        const char* name;
        std::string typed;
        bool vetoText;
        bool vetoNewline;
        std::string input;
        bool open;
        // The text before the newline is asked about first and the newline second. What follows
        // the newline is never asked about, even when the newline is vetoed.
        Log asked;
    } const cases[] = {
        {"letters", "ab", false, false, "ab", true, {"insert ab"}},
        {"the rest after a newline is dropped", "ab\ncd", false, false, "ab", false, {"insert ab", "insert newline"}},
        {"a lone newline", "\n", false, false, "", false, {"insert newline"}},
        {"a vetoed newline keeps it open", "ab\ncd", false, true, "ab", true, {"insert ab", "insert newline"}},
        {"a vetoed text skips the newline too", "ab\ncd", true, false, "", true, {"insert ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VetoingDelegate delegate;
        delegate.vetoText = c.vetoText;
        delegate.vetoNewline = c.vetoNewline;
        GXTextFieldTTF* f = field();
        f->setDelegate(&delegate);
        ASSERT_TRUE(f->attachWithIME());
        ASSERT_TRUE(keyboardOpen());
        // For "ab\ncd" the field takes "ab", then the newline detaches it and "cd" is lost. If
        // "ab" is vetoed, the newline is not looked at and the keyboard stays open.
        type(c.typed);
        EXPECT_EQ(f->getString(), c.input);
        EXPECT_EQ(keyboardOpen(), c.open);
        // Attachment and keyboard must change together: an open keyboard without a field, or the
        // reverse, fails here.
        EXPECT_EQ(GXIMEDispatcher::sharedDispatcher()->getAttachedDelegate() == f, c.open);
        EXPECT_EQ(delegate.asked, c.asked);
        // Needed where a veto or plain letters left the field attached; after an accepted newline
        // there is nothing left to detach.
        f->detachWithIME();
        // The delegate dies at the end of this pass, while the autoreleased field may live longer
        // and must not keep a pointer to it.
        f->setDelegate(nullptr);
    }
}

TEST_F(TextFieldTest, InsertionsAddUpUnderTheLimitAndTakeOnlyTheirLength)
{
    GXTextFieldTTF* f = field();
    f->setMaxCharCount(4);
    f->insertText("ab", 2);
    f->insertText(kOne, 3);
    // "ab" and the three-byte character make three characters, so there is room for one more: "x"
    // is kept and "yz" dropped. The result is four characters in six bytes.
    f->insertText("xyz", 3);
    EXPECT_EQ(f->getString(), std::string("ab") + kOne + "x");
    EXPECT_EQ(f->getCharCount(), 4);

    GXTextFieldTTF* exact = field();
    // Two bytes with no terminating 0: only they may be read.
    std::unique_ptr<char[]> bytes(new char[2]{'h', 'i'});
    exact->insertText(bytes.get(), 2);
    exact->insertText("abcdef", 1);
    // Null and a negative length add nothing, so the text stays "hia".
    exact->insertText(nullptr, 2);
    exact->insertText("q", -1);
    EXPECT_STREQ(exact->getString(), "hia");
}

TEST_F(TextFieldTest, DeleteBackwardTakesOffTheLastWholeCharacter)
{
    struct Case {
        const char* name;
        std::string input;
        std::string left;
        std::string shows;
        // The bytes the delegate is shown, which must be the whole character rather than its last
        // byte.
        std::string deleted;
    } const cases[] = {
        {"after a letter and a three-byte character", std::string("a") + kOne, "a", "a", kOne},
        {"a lone three-byte character", kOne, "", "type here", kOne},
        {"a lone letter", "z", "", "type here", "z"},
        {"continuation bytes alone, never before the start", "\x80\x80", "", "type here", "\x80\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VetoingDelegate delegate;
        GXTextFieldTTF* f = field();
        f->setDelegate(&delegate);
        // Setting text asks the delegate nothing, so the log below holds only the deletion.
        f->setString(c.input.c_str());
        // Going back over continuation bytes has to stop at the start of the text: for "\x80\x80"
        // no lead byte is found, and both bytes go in one deletion.
        f->deleteBackward();
        EXPECT_EQ(f->getString(), c.left);
        EXPECT_EQ(shown(f), c.shows);
        // The only case that leaves something leaves a single "a".
        EXPECT_EQ(f->getCharCount(), c.left.empty() ? 0 : 1);
        EXPECT_EQ(delegate.asked, (Log{"delete " + c.deleted}));
        f->setDelegate(nullptr);
    }

    VetoingDelegate vetoing;
    vetoing.vetoDelete = true;
    GXTextFieldTTF* kept = field();
    kept->setDelegate(&vetoing);
    kept->setString("ab");
    kept->deleteBackward();
    EXPECT_STREQ(kept->getString(), "ab");
    kept->setString("");
    // The vetoed deletion above was logged when it was asked, so the log is emptied before
    // checking that an empty input asks nothing.
    vetoing.asked.clear();
    kept->deleteBackward();
    EXPECT_TRUE(vetoing.asked.empty()) << "an empty input asks nothing";
    kept->setDelegate(nullptr);
}

TEST_F(TextFieldTest, ASecondFieldAttachesOnlyWhenTheFirstLetsGo)
{
    for (bool firstLetsGo : {true, false}) {
        SCOPED_TRACE(firstLetsGo ? "the first lets go" : "the first keeps it");
        Log log;
        VetoingDelegate firstDelegate;
        // The veto sits on the first field's delegate, so it decides whether the second may
        // attach.
        firstDelegate.vetoDetach = !firstLetsGo;
        ListeningField* first = ListeningField::create(&log);
        first->setDelegate(&firstDelegate);
        GXTextFieldTTF* second = field();
        ASSERT_TRUE(first->attachWithIME());
        ASSERT_TRUE(keyboardOpen());
        refresh(30);  // the keyboard is up
        ASSERT_TRUE(GXNativeView::sharedNativeView()->isKeyboardShown());

        EXPECT_EQ(second->attachWithIME(), firstLetsGo);
        EXPECT_EQ(GXIMEDispatcher::sharedDispatcher()->getAttachedDelegate(),
                  firstLetsGo ? static_cast<GXIMEDelegate*>(second) : first);
        // The first field is told of the detach only if it really happened; a refused attach
        // leaves no entry.
        EXPECT_EQ(log, firstLetsGo ? Log{"didDetach"} : Log{});
        EXPECT_TRUE(keyboardOpen()) << "either way the keyboard stays as it was";
        // Checked again later, because a hide started by the change of field would take time to
        // show.
        refresh(30);
        EXPECT_TRUE(GXNativeView::sharedNativeView()->isKeyboardShown());

        // Lifted so that the cleanup also works in the second pass, where the first field is still
        // attached and would refuse.
        firstDelegate.vetoDetach = false;
        // Detaches whichever field ended up attached, the second in one pass and the first in the
        // other.
        GXIMEDispatcher::sharedDispatcher()->getAttachedDelegate()->detachWithIME();
        first->setDelegate(nullptr);
        EXPECT_FALSE(keyboardOpen());
        refresh(30);
    }
}

TEST_F(TextFieldTest, AVetoedAttachLeavesTheKeyboardClosed)
{
    VetoingDelegate delegate;
    delegate.vetoAttach = true;
    GXTextFieldTTF* f = field();
    f->setDelegate(&delegate);
    EXPECT_FALSE(f->attachWithIME());
    EXPECT_FALSE(keyboardOpen());
    delegate.vetoAttach = false;
    // The earlier refusal leaves no trace, and the same field attaches once its delegate agrees.
    ASSERT_TRUE(f->attachWithIME());
    delegate.vetoDetach = true;
    // A refused detach must leave the keyboard open, or the field would stay attached with no way
    // to type.
    EXPECT_FALSE(f->detachWithIME());
    EXPECT_TRUE(keyboardOpen());
    delegate.vetoDetach = false;
    EXPECT_TRUE(f->detachWithIME());
    EXPECT_FALSE(keyboardOpen());
    f->setDelegate(nullptr);
}

TEST_F(TextFieldTest, KeyboardEventsReachFieldsThatAreNotAttached)
{
    Log log;
    // Never attached: being constructed is enough to hear keyboard events.
    imetest::RecordingDelegate listener("listener", &log);
    GXTextFieldTTF* f = field();
    ASSERT_TRUE(f->attachWithIME());
    // The events arrive as the keyboard opens, not all within attachWithIME, so time has to pass
    // before the log is complete.
    refresh(30);
    EXPECT_EQ(log, (Log{"listener:willShow", "listener:didShow"}));
    f->detachWithIME();
    refresh(30);
    EXPECT_EQ(log, (Log{"listener:willShow", "listener:didShow", "listener:willHide", "listener:didHide"}));
}

// The brightest pixel of an image.
RGBA brightest(const std::vector<RGBA>& image)
{
    // Compares the sum of red, green and blue and ignores alpha. On a black background this finds
    // a pixel the glyphs cover fully, free of edge smoothing. The image must not be empty, since
    // the end iterator would be dereferenced.
    return *std::max_element(image.begin(), image.end(), [](const RGBA& a, const RGBA& b) {
        return a.r + a.g + a.b < b.r + b.g + b.b;
    });
}

TEST_F(TextFieldTest, ThePlaceholderIsDrawnInItsColourAndTheFieldKeepsItsOwn)
{
    GXTextFieldTTF* f = field("MMM");
    f->setColor(gxColor3B{255, 0, 0});
    f->setAnchorPoint(GXPoint(0, 0));
    f->setPosition(GXPoint(2, 20));
    // The placeholder's default grey is expected although the field is set to red, within 2 per
    // channel for rounding.
    EXPECT_TRUE(gxtest::near(brightest(render(f)), RGBA{127, 127, 127, 255}, 2));
    // Drawing the placeholder must not leave its grey behind as the field's colour.
    EXPECT_EQ(f->getColor().r, 255);
    EXPECT_EQ(f->getColor().g, 0);

    // The same letters as the placeholder, so only the colour can tell the two drawings apart.
    f->setString("MMM");
    EXPECT_TRUE(gxtest::near(brightest(render(f)), RGBA{255, 0, 0, 255}, 2)) << "typed text in the field's colour";

    VetoingDelegate delegate;
    delegate.vetoDraw = true;
    f->setDelegate(&delegate);
    EXPECT_EQ(brightest(render(f)), (RGBA{0, 0, 0, 255})) << "a vetoed draw draws nothing";
    f->setDelegate(nullptr);
}

TEST_F(TextFieldTest, TypedTextNeverReachesTheLog)
{
    const std::string output = captured([&] {
        GXTextFieldTTF* f = field();
        f->setPwdMode(true);
        ASSERT_TRUE(f->attachWithIME());
        // Goes in through the native view, the way real keys arrive, so the whole path is covered
        // by the captured output.
        GXNativeView::sharedNativeView()->insertText("hunter2");
        GXNativeView::sharedNativeView()->setMarkedText("swordfish");
        // Unmarking commits the marked text, so it is appended to what was typed before.
        GXNativeView::sharedNativeView()->unmarkText();
        GXNativeView::sharedNativeView()->insertText("\n");
        refresh(30);
        // Proves that both texts arrived; otherwise their absence from the output would mean
        // nothing.
        EXPECT_EQ(std::string(f->getString()), "hunter2swordfish");
    });
    EXPECT_EQ(output.find("hunter2"), std::string::npos);
    EXPECT_EQ(output.find("swordfish"), std::string::npos);
}

}  // namespace
