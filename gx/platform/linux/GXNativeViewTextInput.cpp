// The native view as the keyboard's responder: text to the input-method
// dispatcher, keyboard notifications to its delegates, the view shift.
#include "gx/platform/linux/GXNativeView.h"

#include "gx/cocoa/GXGeometryParser.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXTime.h"
#include "gx/platform/linux/AccelerometerDispatcher.h"
#include "gx/platform/linux/GXNativeNotificationCenter.h"
#include "gx/text_input_node/GXIMEDispatcher.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace gx {

namespace {

// The platform's small system font size, in points: the caret sits that far
// above the keyboard.
constexpr float kSmallSystemFontSize = 12;

// A missing key yields the zero rectangle instead of an error.
GXRect rectOf(const GXNativeNotification& notification, const char* key)
{
    auto found = notification.userInfo.find(key);
    return found == notification.userInfo.end() ? GXRectZero : GXRectFromString(found->second.c_str());
}

double durationOf(const GXNativeNotification& notification)
{
    // A missing entry gives 0, and so does text that strtod cannot read as a number.
    auto found = notification.userInfo.find(GXOnScreenKeyboard::kDurationKey);
    return found == notification.userInfo.end() ? 0.0 : std::strtod(found->second.c_str(), nullptr);
}

int statusBarOrientation()
{
    return AccelerometerDispatcher::sharedAccelerometerDispather()->statusBarOrientation();
}

// From view points (top-left) to the interface's bottom-left.
void orient(GXRect& rect, int orientation, float width, float height)
{
    // In portrait only y is flipped: in a view 480 high, a keyboard at y 280 and 200 high lands at
    // 480 - 280 - 200 = 0, the bottom edge.
    switch (orientation) {
    case kInterfaceOrientationPortrait:
        rect.origin.y = height - rect.origin.y - rect.size.height;
        break;
    case kInterfaceOrientationPortraitUpsideDown:
        rect.origin.x = width - (rect.origin.x + rect.size.width);
        break;
    // On its side the view's x and y trade places, and so do width and height.
    case kInterfaceOrientationLandscapeRight:
        std::swap(rect.size.width, rect.size.height);
        std::swap(rect.origin.x, rect.origin.y);
        break;
    case kInterfaceOrientationLandscapeLeft: {
        // Both origin fields are rewritten from each other's old values, hence the copy. In a view
        // 320 wide, (0, 280) sized 320 x 200 becomes (280, 0) sized 200 x 320.
        const GXRect old = rect;
        std::swap(rect.size.width, rect.size.height);
        rect.origin.x = old.origin.y;
        rect.origin.y = width - old.origin.x - old.size.width;
        break;
    }
    default:
        break;
    }
}

void scale(GXRect& rect, float sx, float sy)
{
    rect.origin.x *= sx;
    rect.origin.y *= sy;
    rect.size.width *= sx;
    rect.size.height *= sy;
}

}  // namespace

void GXNativeView::setContentScaleFactor(float factor)
{
    // Written this way round to turn away NaN too, which `factor <= 0` would let through.
    if (!(factor > 0))
        return;
    m_contentScaleFactor = factor;
    // Points are pixels divided by the factor: 960 pixels at a factor of 2 are 480 points.
    m_originalFrame = GXRect(0, 0, static_cast<float>(m_width) / factor, static_cast<float>(m_height) / factor);
    // The offsets of a running shift were measured in the old points, so the view goes back to its
    // place.
    m_shift = Shift();
}

GXSize GXNativeView::frameSize() const
{
    return m_originalFrame.size;
}

GXPoint GXNativeView::frameOffset() const
{
    // No duration means the target applies at once; this also keeps the division below away from
    // zero.
    if (m_shift.duration <= 0)
        return m_shift.to;
    const double elapsed = static_cast<double>(GXTime::nowMicroseconds() - m_shift.start) / 1e6;
    // The clamp holds the view at its target once time is up, so nothing has to end the shift.
    // Going from 0 to -100 over 0.25 seconds, after 0.1 seconds t is 0.4 and the offset -40.
    const float t = static_cast<float>(std::min(std::max(elapsed / m_shift.duration, 0.0), 1.0));
    return GXPoint(m_shift.from.x + (m_shift.to.x - m_shift.from.x) * t,
                   m_shift.from.y + (m_shift.to.y - m_shift.from.y) * t);
}

GXRect GXNativeView::getFrame() const
{
    const GXPoint offset = frameOffset();
    return GXRect(m_originalFrame.origin.x + offset.x, m_originalFrame.origin.y + offset.y,
                  m_originalFrame.size.width, m_originalFrame.size.height);
}

bool GXNativeView::canBecomeFirstResponder()
{
    // More than a query: asking drops the marked text, even when the answer is no.
    m_markedText.clear();
    return !m_useUITextField;
}

bool GXNativeView::becomeFirstResponder()
{
    // Has to come before the question below, which is answered from this flag.
    m_useUITextField = false;
    if (!canBecomeFirstResponder())
        return false;
    // A repeated call does not open the keyboard again, though the marked text is gone by now.
    if (!m_firstResponder) {
        m_firstResponder = true;
        // Set first: the field's resigning then leaves the keyboard up.
        if (m_responderField)
            m_responderField->resignFirstResponder();
        setTextInputActive(true);
        m_keyboard.show(frameSize());
    }
    return true;
}

bool GXNativeView::resignFirstResponder()
{
    m_useUITextField = true;
    if (m_firstResponder) {
        m_firstResponder = false;
        // An overlay that wants text keeps the platform's text input on; the on-screen keyboard
        // closes all the same.
        setTextInputActive(m_overlayWantsText);
        m_keyboard.hide(frameSize());
    }
    return true;
}

void GXNativeView::insertText(const std::string& text)
{
    m_markedText.clear();
    // The dispatcher takes the length as an int, so longer text is dropped whole rather than
    // passed with a wrong length.
    if (text.size() <= static_cast<size_t>(INT_MAX))
        GXIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), static_cast<int>(text.size()));
}

void GXNativeView::deleteBackward()
{
    m_markedText.clear();
    GXIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void GXNativeView::setMarkedText(const char* text)
{
    // A std::string must not be made from null. The text is only stored here; the dispatcher hears
    // of it when unmarkText commits it.
    m_markedText = text ? text : "";
}

void GXNativeView::unmarkText()
{
    // The copy matters: insertText clears m_markedText first, and a reference to it would be empty
    // by the time it is dispatched.
    if (!m_markedText.empty())
        insertText(std::string(m_markedText));
}

void GXNativeView::didMoveToWindow()
{
    GXNativeNotificationCenter* center = GXNativeNotificationCenter::defaultCenter();
    // Makes the call repeatable: a second registration would otherwise have each notification
    // handled twice.
    center->removeObserver(this);
    for (const char* name : {GXOnScreenKeyboard::kWillShowNotification, GXOnScreenKeyboard::kDidShowNotification,
                             GXOnScreenKeyboard::kWillHideNotification, GXOnScreenKeyboard::kDidHideNotification})
        center->addObserver(this, name, [this](const GXNativeNotification& n) { onUIKeyboardNotification(n); });
}

// Takes the two frames from view points to the interface's orientation, then to pixels, then to
// design points, and hands them to the dispatcher. The order matters, as each step works in the
// units the one before it left.
void GXNativeView::onUIKeyboardNotification(const GXNativeNotification& notification)
{
    GXRect begin = rectOf(notification, GXOnScreenKeyboard::kFrameBeginKey);
    GXRect end = rectOf(notification, GXOnScreenKeyboard::kFrameEndKey);
    const double duration = durationOf(notification);
    const float width = frameSize().width;
    float height = frameSize().height;

    const int orientation = statusBarOrientation();
    orient(begin, orientation, width, height);
    orient(end, orientation, width, height);
    // On its side, the interface is as high as the view is wide; the caret below is placed by this
    // height.
    if (orientation == kInterfaceOrientationLandscapeRight || orientation == kInterfaceOrientationLandscapeLeft)
        height = width;
    if (m_contentScaleFactor == 2.0f) {
        scale(begin, 2, 2);
        scale(end, 2, 2);
    }
    GXEGLView* glView = GXEGLView::sharedOpenGLView();
    // A design area cut at the top and bottom starts below the frame.
    const float viewportY = glView->getViewPortRect().origin.y;
    // The origin is negative here. With -40, a keyboard reaching 200 up the frame reaches 240
    // above the bottom of the design area, so its end height grows by 40.
    if (viewportY < 0) {
        begin.origin.y += viewportY;
        begin.size.height -= viewportY;
        end.size.height -= viewportY;
    }
    // Division by the view's scale gives design points: 240 pixels at a scale of 2 are 120.
    scale(begin, 1 / glView->getScaleX(), 1 / glView->getScaleY());
    scale(end, 1 / glView->getScaleX(), 1 / glView->getScaleY());

    GXIMEKeyboardNotificationInfo info;
    info.begin = begin;
    info.end = end;
    info.duration = static_cast<float>(duration);
    GXIMEDispatcher* dispatcher = GXIMEDispatcher::sharedDispatcher();
    if (notification.name == GXOnScreenKeyboard::kWillShowNotification) {
        // Stored before the dispatch, so a delegate that asks for a repeat gets this one. It is
        // kept as received, and a repeat is converted afresh.
        m_keyboardShowNotification.reset(new GXNativeNotification(notification));
        dispatcher->dispatchKeyboardWillShow(info);
    } else if (notification.name == GXOnScreenKeyboard::kDidShowNotification) {
        dispatcher->dispatchKeyboardDidShow(info);
        // A caret with no height. With all scales at 1, a height of 480 and a keyboard 200 high
        // from 0, it lies at 480 - 212 = 268.
        m_caretRect = GXRect(end.origin.x, height - (end.origin.y + end.size.height + kSmallSystemFontSize),
                             end.size.width, 0);
        // From here until the did-hide notification deliverTouch keeps touches from the engine;
        // will-show alone does not stop them.
        m_keyboardShown = true;
    } else if (notification.name == GXOnScreenKeyboard::kWillHideNotification) {
        dispatcher->dispatchKeyboardWillHide(info);
    } else if (notification.name == GXOnScreenKeyboard::kDidHideNotification) {
        m_caretRect = GXRectZero;
        dispatcher->dispatchKeyboardDidHide(info);
        m_keyboardShown = false;
    }
}

void GXNativeView::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance)
{
    // Design points become view points, and a negative distance counts as 0. With a vertical scale
    // of 2 and a content scale factor of 2, 100 becomes 200 pixels and then 100 points.
    distance = std::max(distance, 0.0f) * GXEGLView::sharedOpenGLView()->getScaleY();
    if (m_contentScaleFactor == 2.0f)
        distance /= 2;
    GXPoint target;
    // The shift is in the window's axes, where y grows downwards, so which way is up depends on
    // the orientation.
    switch (statusBarOrientation()) {
    case kInterfaceOrientationPortrait:
        target = GXPoint(0, -distance);
        break;
    case kInterfaceOrientationPortraitUpsideDown:
        target = GXPoint(0, distance);
        break;
    case kInterfaceOrientationLandscapeRight:
        target = GXPoint(distance, 0);
        break;
    case kInterfaceOrientationLandscapeLeft:
        target = GXPoint(-distance, 0);
        break;
    default:
        // An unknown orientation leaves a shift in progress as it is.
        return;
    }
    // Read before the fields below change, since frameOffset computes from them. A shift that
    // interrupts another thus starts where the view is, without a jump.
    m_shift.from = frameOffset();
    m_shift.to = target;
    m_shift.start = GXTime::nowMicroseconds();
    m_shift.duration = duration;
}

void GXNativeView::doAnimationWhenAnotherEditBeClicked()
{
    if (m_keyboardShowNotification) {
        // A copy, because handling the notification replaces the stored one and would free the
        // very object being posted.
        const GXNativeNotification notification = *m_keyboardShowNotification;
        GXNativeNotificationCenter::defaultCenter()->postNotification(notification);
    }
}

void GXNativeView::addTextFieldView(GXNativeTextFieldView* field)
{
    if (field && std::find(m_textFields.begin(), m_textFields.end(), field) == m_textFields.end())
        m_textFields.push_back(field);
}

void GXNativeView::removeTextFieldView(GXNativeTextFieldView* field)
{
    m_textFields.erase(std::remove(m_textFields.begin(), m_textFields.end(), field), m_textFields.end());
    // Gives up the keys as well, so m_responderField does not go on pointing at a field that has
    // left.
    textFieldDidResignFirstResponder(field);
}

void GXNativeView::textFieldDidBecomeFirstResponder(GXNativeTextFieldView* field)
{
    GXNativeTextFieldView* previous = m_responderField;
    if (!field || previous == field)
        return;
    // Set before the previous field resigns: its report then no longer matches and cannot close
    // the keyboard.
    m_responderField = field;
    if (m_firstResponder) {
        // The flags are changed directly because the view's own resignFirstResponder would hide
        // the keyboard the new field needs.
        m_firstResponder = false;
        m_useUITextField = true;
    }
    // No longer the responder: its resigning leaves the keyboard up.
    if (previous)
        previous->resignFirstResponder();
    // The field may have gone with the other one's ending.
    if (m_responderField != field)
        return;
    setTextInputActive(true);
    m_keyboard.show(frameSize());
}

void GXNativeView::textFieldDidResignFirstResponder(GXNativeTextFieldView* field)
{
    if (!field || m_responderField != field)
        return;
    m_responderField = nullptr;
    // When the view itself is taking over, it has already set this flag, and the keyboard stays up
    // for it.
    if (!m_firstResponder) {
        setTextInputActive(m_overlayWantsText);
        m_keyboard.hide(frameSize());
    }
}

void GXNativeView::handleTouchesAfterKeyboardShow()
{
    for (GXNativeTextFieldView* field : m_textFields) {
        if (field->isFirstResponder()) {
            field->resignFirstResponder();
            // Stops at the first one, also because resigning may change the list this loop walks.
            return;
        }
    }
}

}  // namespace gx

namespace gx {

void GXNativeView::setOverlayWantsText(bool wants)
{
    // Remembered for later: when the view or a field gives up the keys, this decides whether text
    // input stays on.
    m_overlayWantsText = wants;
    setTextInputActive(wants || m_firstResponder || m_responderField);
}

}  // namespace gx
