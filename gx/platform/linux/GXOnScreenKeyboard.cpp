/*
 * Keeps the keyboard's state in a shared State that show and hide change through move, and that
 * draw and covers read. move sets up and posts the will notification at once, then leaves a timed
 * task to set shown and post the did notification. So shown lags behind up by the animation, and a
 * keyboard going away is still drawn and still takes touches.
 */
#include "gx/platform/linux/GXOnScreenKeyboard.h"

#include "gx/platform/linux/GXNativeNotificationCenter.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace gx {

const char* const GXOnScreenKeyboard::kWillShowNotification = "UIKeyboardWillShowNotification";
const char* const GXOnScreenKeyboard::kDidShowNotification = "UIKeyboardDidShowNotification";
const char* const GXOnScreenKeyboard::kWillHideNotification = "UIKeyboardWillHideNotification";
const char* const GXOnScreenKeyboard::kDidHideNotification = "UIKeyboardDidHideNotification";
const char* const GXOnScreenKeyboard::kFrameBeginKey = "UIKeyboardFrameBeginUserInfoKey";
const char* const GXOnScreenKeyboard::kFrameEndKey = "UIKeyboardFrameEndUserInfoKey";
const char* const GXOnScreenKeyboard::kDurationKey = "UIKeyboardAnimationDurationUserInfoKey";

namespace {

std::string rectText(const GXRect& rect)
{
    char text[128];
    std::snprintf(text, sizeof text, "{{%.9g,%.9g},{%.9g,%.9g}}", rect.origin.x, rect.origin.y, rect.size.width,
                  rect.size.height);
    return text;
}

}  // namespace

GXOnScreenKeyboard::GXOnScreenKeyboard() : m_state(std::make_shared<State>()) {}

void GXOnScreenKeyboard::show(const GXSize& view)
{
    // Testing up, not shown, makes a second show during the animation do nothing.
    if (!m_state->up)
        move(true, view);
}

void GXOnScreenKeyboard::hide(const GXSize& view)
{
    if (m_state->up)
        move(false, view);
}

void GXOnScreenKeyboard::move(bool up, const GXSize& view)
{
    // Both change before the will notification goes out, so an observer calling hide from inside
    // it finds up already set, and the newer number outdates this call's task.
    m_state->up = up;
    const unsigned long transition = ++m_state->transition;
    const float height = view.height * kHeightShare;
    // In a view 480 points high the frame is 216 high, with its top at 264 on screen and at 480
    // off screen.
    const GXRect onScreen(0, view.height - height, view.width, height);
    const GXRect offScreen(0, view.height, view.width, height);
    GXNativeNotification notification;
    notification.userInfo[kFrameBeginKey] = rectText(up ? offScreen : onScreen);
    notification.userInfo[kFrameEndKey] = rectText(up ? onScreen : offScreen);
    notification.userInfo[kDurationKey] = std::to_string(kAnimationDuration);
    notification.name = up ? kWillShowNotification : kWillHideNotification;
    GXNativeNotificationCenter::defaultCenter()->postNotification(notification);

    notification.name = up ? kDidShowNotification : kDidHideNotification;
    std::weak_ptr<State> state = m_state;
    GXRunLoop::mainRunLoop()->postDelayed(
        [state, transition, up, notification] {
            std::shared_ptr<State> live = state.lock();
            // If show is transition 1 and hide follows as 2 within 0.25 s, the first task finds 2
            // and leaves shown alone.
            if (!live || live->transition != transition)
                return;
            live->shown = up;
            GXNativeNotificationCenter::defaultCenter()->postNotification(notification);
        },
        kAnimationDuration);
}

int GXOnScreenKeyboard::heightInPixels(int height)
{
    return static_cast<int>(std::lround(static_cast<float>(height) * kHeightShare));
}

void GXOnScreenKeyboard::draw(int width, int height) const
{
    if (!m_state->shown)
        return;
    // glClear obeys the scissor box and the clear colour, so both are saved here and put back for
    // later drawing.
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLfloat clearColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, heightInPixels(height));
    glClearColor(kGrey / 255.0f, kGrey / 255.0f, kGrey / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissor)
        glDisable(GL_SCISSOR_TEST);
}

bool GXOnScreenKeyboard::covers(float y, int height) const
{
    // y runs down from the top: in 960 pixels the keyboard is 432 high and takes y from 528.
    return m_state->shown && y >= static_cast<float>(height - heightInPixels(height));
}

}  // namespace gx
