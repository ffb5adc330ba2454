// The edit box's state, labels and the native field's settings and length
// check, typed through the native view with the keyboard stand-in.
#include "tests/extensions/GUI/GXEditBox/EditBoxTest.h"

#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/platform/GXEGLView.h"

namespace {

using namespace gx;
using namespace gx::extension;
using editboxtest::EditBoxTest;
using editboxtest::Log;
using Type = GXPlatformEvent::Type;

const char* const kHan = "\xE4\xB8\xAD";         // three UTF-8 bytes, one UTF-16 unit
// One character that takes two units shows whether a limit counts characters or units, and whether
// Backspace can split it.
const char* const kFace = "\xF0\x9F\x98\x80";    // four UTF-8 bytes, two UTF-16 units
const char* const kBullet = "\xE2\x97\x8F";

// The three sprites are compared by pointer, so the box has to use the very objects it was given.
// No state is set by the test, so what follows are the values a new box reports.
TEST_F(EditBoxTest, CreateTakesTheBackgroundsAndStartsFromTheDefaults)
{
    EXPECT_EQ(GXEditBox::create(GXSize(100, 40), nullptr), nullptr) << "no background, no box";

    GXScale9Sprite* normal = GXScale9Sprite::create();
    GXScale9Sprite* pressed = GXScale9Sprite::create();
    GXScale9Sprite* disabled = GXScale9Sprite::create();
    GXEditBox* box = GXEditBox::create(GXSize(100, 40), normal, pressed, disabled);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getBackgroundSpriteForState(GXControlStateNormal), normal);
    EXPECT_EQ(box->getBackgroundSpriteForState(GXControlStateHighlighted), pressed);
    EXPECT_EQ(box->getBackgroundSpriteForState(GXControlStateDisabled), disabled);
    EXPECT_FALSE(box->getZoomOnTouchDown());
    EXPECT_EQ(box->getPreferredSize().width, 100);
    EXPECT_EQ(box->getPreferredSize().height, 40);
    EXPECT_EQ(box->getPosition().x, 0);
    EXPECT_EQ(box->getPosition().y, 0);
    EXPECT_STREQ(box->getText(), "");
    EXPECT_STREQ(box->getPlaceHolder(), "");
    // A new box reports 0 but still accepts typing. Only a 0 that was set explicitly refuses it,
    // as the length test shows.
    EXPECT_EQ(box->getMaxLength(), 0);
    EXPECT_EQ(box->getScriptEditBoxHandler(), 0);

    GXLabelTTF* text = label(box, 0);
    GXLabelTTF* placeholder = label(box, 1);
    ASSERT_TRUE(text && placeholder) << "both labels are children at z 9999";
    // With no text the placeholder's label is the visible one, even while the placeholder itself
    // is empty.
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(text->getAnchorPoint().x, 0);
    EXPECT_EQ(text->getAnchorPoint().y, 0.5f);
    // The labels start 5 points in from the left and, anchored at half their height, sit on the
    // middle line: 40 / 2 = 20. The font size is 40 * 2 / 3 = 26.67, cut to 26.
    EXPECT_EQ(text->getPosition().x, 5);
    EXPECT_EQ(text->getPosition().y, 20);
    EXPECT_EQ(text->getFontSize(), 26) << "two thirds of the height, whole points";
    EXPECT_EQ(placeholder->getColor().r, 166);
}

// The two labels take turns: a text shows the first and hides the second, and an empty text does
// the opposite. Null is different from empty, as it leaves both the text and the labels as they
// were.
TEST_F(EditBoxTest, TextAndPlaceholderSwitchTheLabels)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->setPlaceHolder("Nick name");
    box->setPlaceHolder(nullptr);
    EXPECT_STREQ(box->getPlaceHolder(), "Nick name") << "a null text changes nothing";
    EXPECT_STREQ(label(box, 1)->getString(), "Nick name");

    box->setText("Ren");
    EXPECT_STREQ(box->getText(), "Ren");
    EXPECT_TRUE(label(box, 0)->isVisible());
    EXPECT_FALSE(label(box, 1)->isVisible());
    EXPECT_STREQ(label(box, 0)->getString(), "Ren");
    box->setText(nullptr);
    EXPECT_STREQ(box->getText(), "Ren");
    box->setText("");
    EXPECT_FALSE(label(box, 0)->isVisible());
    EXPECT_TRUE(label(box, 1)->isVisible());
}

TEST_F(EditBoxTest, TextFromOutsideIsUtf8AndNeverCut)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    // Three characters go in against a limit of 2 and come back whole, because setText does not
    // apply the limit that typing obeys.
    box->setMaxLength(2);
    const std::string whole = std::string(kHan) + kHan + kHan;
    box->setText(whole.c_str());
    EXPECT_EQ(std::string(box->getText()), whole) << "the limit is for typing";
    // The literal is split because a hex escape takes every hex digit after it, and the letter b
    // is one. The last two bytes begin a three-byte sequence that never ends, so each of them is
    // replaced separately.
    box->setText("a\xFF" "b\xE4\xB8");
    EXPECT_EQ(std::string(box->getText()), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD")
        << "each stray byte becomes U+FFFD";
}

// The count follows the UTF-8 bytes, not the characters: one character of three bytes shows three
// bullets, and "ab" shows two.
TEST_F(EditBoxTest, PasswordShowsOneBulletPerByte)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->setInputFlag(kEditBoxInputFlagPassword);
    box->setText(kHan);
    EXPECT_EQ(std::string(label(box, 0)->getString()), std::string(kBullet) + kBullet + kBullet);
    box->setText("ab");
    EXPECT_EQ(std::string(label(box, 0)->getString()), std::string(kBullet) + kBullet);
    EXPECT_STREQ(box->getText(), "ab") << "the text itself is kept";
}

TEST_F(EditBoxTest, ALongTextIsClippedAtTheWidthLessTen)
{
    GXEditBox* box = addBox(384, 600, 120, 40);
    box->setText("a text far too long for a box of this width");
    // The box is 120 wide and 10 are taken off, which leaves 110. The cut is made on the part of
    // the label's texture that is shown.
    EXPECT_FLOAT_EQ(label(box, 0)->getTextureRect().size.width, 110);
    box->setText("ok");
    EXPECT_LT(label(box, 0)->getTextureRect().size.width, 110) << "a short text keeps its own width";
}

// The box is opened first so that the test can get hold of its field. Each setter is then expected
// to reach that open field at once, without the editing being started again.
TEST_F(EditBoxTest, InputModesFlagsAndReturnTypesReachTheField)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    GXNativeTextField* field = editingField();
    ASSERT_TRUE(field);

    const struct {
        EditBoxInputMode mode;
        GXKeyboardType keyboard;
    } modes[] = {
        {kEditBoxInputModeAny, GXKeyboardType::Default},
        {kEditBoxInputModeEmailAddr, GXKeyboardType::EmailAddress},
        {kEditBoxInputModeNumeric, GXKeyboardType::NumbersAndPunctuation},
        {kEditBoxInputModePhoneNumber, GXKeyboardType::PhonePad},
        {kEditBoxInputModeUrl, GXKeyboardType::URL},
        {kEditBoxInputModeDecimal, GXKeyboardType::DecimalPad},
        {kEditBoxInputModeSingleLine, GXKeyboardType::Default},
    };
    // Two modes lead to the default keyboard. They stand at the two ends of the table, so the last
    // one also shows that the setting returns from the decimal pad.
    for (const auto& c : modes) {
        box->setInputMode(c.mode);
        EXPECT_EQ(field->keyboardType, c.keyboard) << "mode " << c.mode;
    }
    const struct {
        KeyboardReturnType type;
        GXReturnKeyType key;
    } returns[] = {
        {kKeyboardReturnTypeDone, GXReturnKeyType::Done},     {kKeyboardReturnTypeSend, GXReturnKeyType::Send},
        {kKeyboardReturnTypeSearch, GXReturnKeyType::Search}, {kKeyboardReturnTypeGo, GXReturnKeyType::Go},
        {kKeyboardReturnTypeDefault, GXReturnKeyType::Default},
    };
    for (const auto& c : returns) {
        box->setReturnType(c.type);
        EXPECT_EQ(field->returnKeyType, c.key) << "return type " << c.type;
    }
    // Each flag sets its own setting and undoes none.
    box->setInputFlag(kEditBoxInputFlagSensitive);
    EXPECT_EQ(field->autocorrectionType, GXAutocorrection::No);
    box->setInputFlag(kEditBoxInputFlagInitialCapsWord);
    EXPECT_EQ(field->autocapitalizationType, GXAutocapitalization::Words);
    box->setInputFlag(kEditBoxInputFlagInitialCapsSentence);
    EXPECT_EQ(field->autocapitalizationType, GXAutocapitalization::Sentences);
    // The password flag comes between two capitalisation flags. The later one replaces the
    // capitalisation but must leave secure entry and the autocorrection setting from the first
    // flag alone.
    box->setInputFlag(kEditBoxInputFlagPassword);
    EXPECT_TRUE(field->secureTextEntry);
    box->setInputFlag(kEditBoxInputFlagInitialCapsAllCharacters);
    EXPECT_EQ(field->autocapitalizationType, GXAutocapitalization::AllCharacters);
    EXPECT_TRUE(field->secureTextEntry);
    EXPECT_EQ(field->autocorrectionType, GXAutocorrection::No);

    box->setFontColor(gxColor3B{255, 0, 0});
    // The field's colour channels run from 0 to 1 and the label's from 0 to 255, so the same red
    // is 1 here and 255 below.
    EXPECT_EQ(field->getTextColor()[0], 1);
    EXPECT_EQ(field->getTextColor()[1], 0);
    EXPECT_EQ(label(box, 0)->getColor().r, 255);
    EXPECT_EQ(label(box, 0)->getColor().g, 0);
}

TEST_F(EditBoxTest, FontsAreStoredAndPassedOnOnceBothAreKnown)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    GXNativeTextField* field = editingField();
    ASSERT_TRUE(field);
    const float scale = GXEGLView::sharedOpenGLView()->getScaleX();
    // The box is 60 high, so the field starts at 40 design points, which is 40 * 1.109375 = 44.375
    // on the view.
    EXPECT_FLOAT_EQ(field->getFontSize(), 40 * scale) << "the field starts at two thirds of the height";

    // The size is kept until a name arrives. The setFontName call below then passes both, and the
    // field goes to 20 * 1.109375 = 22.1875.
    box->setFontSize(20);
    EXPECT_FLOAT_EQ(field->getFontSize(), 40 * scale) << "no name yet: nothing passed on";
    box->setFontName("Marker Felt");
    EXPECT_EQ(field->getFontName(), "Marker Felt");
    EXPECT_FLOAT_EQ(field->getFontSize(), 20 * scale);
    EXPECT_EQ(label(box, 0)->getFontSize(), 20);
    // After a null name the size of 30 stays behind, and so does the 24 set on its own. The field
    // remains at 22.1875 until setFont is called with a name that is not null.
    box->setFont(nullptr, 30);
    EXPECT_FLOAT_EQ(field->getFontSize(), 20 * scale) << "a null name stores the empty name and passes nothing";
    box->setFontSize(24);
    EXPECT_FLOAT_EQ(field->getFontSize(), 20 * scale);
    box->setFont("", 18);
    EXPECT_EQ(field->getFontName(), "") << "the system font";
    EXPECT_FLOAT_EQ(field->getFontSize(), 18 * scale);
}

// A change is checked by the length the text would have afterwards, in UTF-16 units, and is taken
// or refused as a whole. Nothing is shortened to fit.
TEST_F(EditBoxTest, TheLengthCheckCountsUtf16UnitsAndRefusesChangesWhole)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->setMaxLength(4);
    EXPECT_EQ(box->getMaxLength(), 4);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    ASSERT_TRUE(editingField());

    for (const char* letter : {"a", "b", "c", "d", "e"})
        key(Type::Text, letter);
    EXPECT_STREQ(box->getText(), "abcd") << "a fifth character is refused";

    key(Type::Backspace);
    key(Type::Backspace);
    EXPECT_STREQ(box->getText(), "ab");
    // "ab" has two units, so three more would make 5 against a limit of 4.
    key(Type::Text, "xyz");
    EXPECT_STREQ(box->getText(), "ab") << "three characters into two are refused as a whole";
    // Two units and two more make exactly 4, which is still allowed. The next character needs a
    // single unit and is refused.
    key(Type::Text, kFace);
    EXPECT_EQ(std::string(box->getText()), std::string("ab") + kFace) << "one character of two units fits";
    key(Type::Text, kHan);
    EXPECT_EQ(std::string(box->getText()), std::string("ab") + kFace);
    key(Type::Backspace);
    EXPECT_STREQ(box->getText(), "ab") << "Backspace takes the whole character";

    // A negative maximum switches the check off.
    box->setMaxLength(-1);
    key(Type::Text, "unlimited");
    EXPECT_STREQ(box->getText(), "abunlimited");

    // A text set longer than the limit can still be cut down, not grown.
    box->setMaxLength(2);
    key(Type::Backspace);
    EXPECT_STREQ(box->getText(), "abunlimite");
    key(Type::Text, "x");
    EXPECT_STREQ(box->getText(), "abunlimite");

    box->setMaxLength(0);
    box->setText("");
    key(Type::Text, "a");
    EXPECT_STREQ(box->getText(), "") << "a maximum of 0 takes nothing";
}

TEST_F(EditBoxTest, TheFieldIsOneLine)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    // The line break becomes a space, and the rest of the typed text is kept.
    key(Type::Text, "two\nlines");
    EXPECT_STREQ(box->getText(), "two lines");
    // Composed characters are held as the field's marked text, outside the box's text. The
    // committed character then takes their place, so "ni" does not appear in the result.
    key(Type::Composition, "ni");
    ASSERT_TRUE(editingField());
    EXPECT_EQ(editingField()->getMarkedText(), "ni");
    EXPECT_STREQ(box->getText(), "two lines") << "composed text is not text yet";
    key(Type::Text, "\xE4\xBD\xA0");
    EXPECT_EQ(std::string(box->getText()), "two lines\xE4\xBD\xA0");
    EXPECT_EQ(editingField()->getMarkedText(), "");
}

// Visibility of the box and of its open field are separate. Hiding the box neither ends the
// editing nor takes the field off the view; only the end of the editing hides the field.
TEST_F(EditBoxTest, HidingTheBoxLeavesAnEditingFieldAlone)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->setText("kept");
    box->touchDownAction(box, GXControlEventTouchUpInside);
    GXNativeTextField* field = editingField();
    ASSERT_TRUE(field);
    EXPECT_FALSE(label(box, 0)->isVisible()) << "the labels hide while editing";
    EXPECT_FALSE(label(box, 1)->isVisible());

    box->setVisible(false);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(field->isHidden());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(view->hasOverlay(field));

    key(Type::Return);
    EXPECT_EQ(editingField(), nullptr) << "Return ends the editing";
    // The field is still there after the editing has ended, so the pointer taken earlier can be
    // used here.
    EXPECT_TRUE(field->isHidden());
    // isVisible reports the label's own flag, which does not take the hidden parent into account.
    EXPECT_TRUE(label(box, 0)->isVisible()) << "the label shows the text again, under the hidden box";
}

TEST_F(EditBoxTest, PasswordsNeverReachTheLog)
{
    GXEditBox* box = addBox(384, 230, 300, 60);
    box->setInputFlag(kEditBoxInputFlagPassword);
    // The capture starts before the first secret is set and runs past the keyboard's way down and
    // a drawn frame, so output from those steps is searched too. It covers standard output only.
    testing::internal::CaptureStdout();
    box->setText("s3cret-set");
    box->touchDownAction(box, GXControlEventTouchUpInside);
    key(Type::Text, "s3cret-typed");
    key(Type::Composition, "s3cret-composed");
    key(Type::Return);
    settle();
    director->mainLoop();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("s3cret"), std::string::npos) << out;
    // The typed text is added after the set text. The composed text was never committed, and
    // Return does not add it.
    EXPECT_EQ(std::string(box->getText()), "s3cret-sets3cret-typed");
}

}  // namespace
