/*
 * Drives one native text field for an edit box, from opening the keyboard to handing the typed
 * text back. Opening adds the field to the native view and gives it the focus; the field then
 * calls back here as the delegate, and those callbacks keep the editing flag, check lengths and
 * run script events. When editing ends, the text goes to the box's implementation before the
 * script hears of it. A script handler may destroy this object, so the code holds the box or
 * checks a liveness token around such calls.
 */
#include "extensions/GUI/GXEditBox/platform/linux/EditBoxImplIOS.h"

#include "extensions/GUI/GXEditBox/platform/linux/GXEditBoxImplIOS.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/script_support/GXScriptSupport.h"

namespace gx {
namespace extension {

namespace {

// Between the field's edge and its text, in design points.
constexpr float kTextInset = 5;

}  // namespace

std::unique_ptr<EditBoxImplIOS> EditBoxImplIOS::create(const GXRect& frame, GXEditBoxImplIOS* editBox)
{
    // Written as !(x >= 0) so that a NaN size is refused along with a negative one; zero is
    // accepted.
    if (!editBox || !(frame.size.width >= 0) || !(frame.size.height >= 0))
        return nullptr;
    return std::unique_ptr<EditBoxImplIOS>(new EditBoxImplIOS(frame, editBox));
}

EditBoxImplIOS::EditBoxImplIOS(const GXRect& frame, GXEditBoxImplIOS* editBox)
    : m_textField(new GXNativeTextField(frame)), m_editBox(editBox), m_alive(std::make_shared<bool>(true))
{
    GXNativeView* view = GXNativeView::sharedNativeView();
    const float contentScale = view ? view->getContentScaleFactor() : 1;
    // The inset is scaled from design points to pixels, then to native points: with scale 2 and
    // content scale 2 it is 5 * 2 / 2 = 5.
    m_textField->setTextInset(kTextInset * GXEGLView::sharedOpenGLView()->getScaleX() / contentScale);
    m_textField->setFont("", frame.size.height * 2 / 3);
    m_textField->setTextColor(1, 1, 1);
    m_textField->setDelegate(this);
    m_textField->returnKeyType = GXReturnKeyType::Default;
}

EditBoxImplIOS::~EditBoxImplIOS()
{
    // The delegate goes first, so that giving up the focus cannot call back into an object being
    // destroyed.
    m_textField->setDelegate(nullptr);
    m_textField->resignFirstResponder();
    m_textField->removeFromSuperview();
}

void EditBoxImplIOS::openKeyboard()
{
    GXNativeView* view = GXNativeView::sharedNativeView();
    if (!view)
        return;
    m_textField->addToView(view);
    m_textField->becomeFirstResponder();
}

void EditBoxImplIOS::closeKeyboard()
{
    // Resigning ends the editing and runs script handlers, which may destroy this object. The weak
    // token is a local, so it can still be tested afterwards, before any member is touched.
    const std::weak_ptr<bool> alive = m_alive;
    m_textField->resignFirstResponder();
    if (alive.expired())
        return;
    m_textField->removeFromSuperview();
    // Also when the field never got the keyboard.
    m_editState = false;
}

void EditBoxImplIOS::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance)
{
    if (GXNativeView* view = GXNativeView::sharedNativeView())
        view->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
}

void EditBoxImplIOS::setPosition(const GXPoint& pos)
{
    GXRect frame = m_textField->getFrame();
    frame.origin = pos;
    m_textField->setFrame(frame);
}

void EditBoxImplIOS::setContentSize(const GXSize& size)
{
    GXRect frame = m_textField->getFrame();
    frame.size = size;
    m_textField->setFrame(frame);
}

void EditBoxImplIOS::animationSelector()
{
    if (GXNativeView* view = GXNativeView::sharedNativeView())
        view->doAnimationWhenAnotherEditBeClicked();
}

void EditBoxImplIOS::sendEvent(const char* name)
{
    // The handler is looked up for each event, so one replaced during "ended" does not get the
    // following "return". Callers hold the box during the call.
    GXEditBox* box = m_editBox->getEditBox();
    const int handler = box->getScriptEditBoxHandler();
    GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine();
    if (handler != 0 && engine)
        engine->executeEvent(handler, name, box, "GXEditBox");
}

bool EditBoxImplIOS::textFieldShouldBeginEditing(GXNativeTextField* field)
{
    (void)field;
    // Set before the keyboard notification is repeated, because the implementation passes on a
    // shift that is not negative only for a box in the editing state.
    m_editState = true;
    GXNativeView* view = GXNativeView::sharedNativeView();
    if (view && view->isKeyboardShown()) {
        const std::weak_ptr<bool> alive = m_alive;
        // Run from the loop, after this callback has returned; by then the box may be gone, hence
        // the token.
        GXRunLoop::mainRunLoop()->postDelayed(
            [this, alive] {
                if (!alive.expired())
                    animationSelector();
            },
            0);
    }
    // Held through the handler, which may remove the box; nothing of this
    // controller is touched after the release.
    GXEditBox* box = m_editBox->getEditBox();
    box->retain();
    sendEvent("began");
    box->release();
    return true;
}

bool EditBoxImplIOS::textFieldShouldChangeCharacters(GXNativeTextField* field, size_t location, size_t length,
                                                      const std::string& replacement)
{
    (void)location;
    const int maxLength = m_editBox->getMaxLength();
    if (maxLength < 0)
        return true;
    const size_t oldLength = GXNativeTextField::utf16Length(field->getText());
    const size_t inserted = GXNativeTextField::utf16Length(replacement);
    // A change that makes the text no longer is let through, so a text set
    // longer than the limit can still be cut down.
    if (inserted <= length)
        return true;
    // With a limit of 5 and 5 units present, replacing 2 by 3 gives 5 - 2 + 3 = 6 and is refused.
    return oldLength - length + inserted <= static_cast<size_t>(maxLength);
}

void EditBoxImplIOS::textFieldEditingChanged(GXNativeTextField* field)
{
    (void)field;
    GXEditBox* box = m_editBox->getEditBox();
    box->retain();
    sendEvent("changed");
    box->release();
}

bool EditBoxImplIOS::textFieldShouldReturn(GXNativeTextField* field)
{
    // Sends no event itself: "ended" and "return" both come from textFieldShouldEndEditing. This
    // object may be gone after the call, so no member is used below it.
    field->resignFirstResponder();
    return false;
}

bool EditBoxImplIOS::textFieldShouldEndEditing(GXNativeTextField* field)
{
    m_editState = false;
    GXEditBoxImplIOS* impl = m_editBox;
    GXEditBox* box = impl->getEditBox();
    box->retain();
    // Stored before the events, so a handler that asks the box's implementation for its text gets
    // the final one.
    impl->setText(field->getText().c_str());
    sendEvent("ended");
    sendEvent("return");
    // Comes after the events because it reads the text again, and so shows what a handler may have
    // set.
    impl->onEndEditing();
    box->release();
    return true;
}

}  // namespace extension
}  // namespace gx
