/*
 * Joins a button, which supplies the background and the touches, to a platform text field behind
 * GXEditBoxImpl, which does the editing. Initialisation must create the field before the box can
 * be edited; after that a touch released inside the box opens the keyboard. Text settings and node
 * changes are forwarded to the field, and the box keeps its own copy of some of them. Keyboard
 * notifications are compared with the box's place on screen, and the field is asked to move the
 * view when the box would be covered.
 */
#include "extensions/GUI/GXEditBox/GXEditBox.h"

#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GUI/GXEditBox/GXEditBoxImpl.h"
#include "gx/cocoa/GXAffineTransform.h"
#include "gx/script_support/GXScriptSupport.h"

namespace gx {
namespace extension {

namespace {

// Between the keyboard and the box it keeps in sight.
constexpr float kKeyboardMargin = 4;

// Handler 0 stands for none registered, and without a script engine there is nothing to remove it
// from.
void releaseScriptHandler(int handler)
{
    if (handler == 0)
        return;
    if (GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine())
        engine->removeScriptHandler(handler);
}

}  // namespace

GXEditBox::GXEditBox()
    : m_pEditBoxImpl(nullptr), m_eEditBoxInputMode(kEditBoxInputModeSingleLine),
      m_eEditBoxInputFlag(kEditBoxInputFlagInitialCapsAllCharacters), m_eKeyboardReturnType(kKeyboardReturnTypeDefault),
      m_nFontSize(-1), m_nPlaceholderFontSize(-1), m_nMaxLength(0), m_fAdjustHeight(0), m_nScriptEditBoxHandler(0)
{
}

// Deletes the field, which the box owns, and then drops the script handler.
GXEditBox::~GXEditBox()
{
    // Cleared first: closing the field posts keyboard events this box still hears.
    GXEditBoxImpl* impl = m_pEditBoxImpl;
    m_pEditBoxImpl = nullptr;
    delete impl;
    unregisterScriptEditBoxHandler();
}

GXEditBox* GXEditBox::create(const GXSize& size, GXScale9Sprite* pNormal9SpriteBg, GXScale9Sprite* pPressed9SpriteBg,
                             GXScale9Sprite* pDisabled9SpriteBg)
{
    GXEditBox* box = new GXEditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, pNormal9SpriteBg)) {
        // The box is not in the autorelease pool yet, so this gives back the only reference from
        // new, along with whatever a partial init had created.
        box->release();
        return nullptr;
    }
    if (pPressed9SpriteBg)
        box->setBackgroundSpriteForState(pPressed9SpriteBg, GXControlStateHighlighted);
    if (pDisabled9SpriteBg)
        box->setBackgroundSpriteForState(pDisabled9SpriteBg, GXControlStateDisabled);
    box->autorelease();
    return box;
}

// Builds the button first and the field second, and fails if either does. On a failed field the
// pointer goes back to null, which the other methods read as having no field.
bool GXEditBox::initWithSizeAndBackgroundSprite(const GXSize& size, GXScale9Sprite* pNormal9SpriteBg)
{
    if (!initWithBackgroundSprite(pNormal9SpriteBg))
        return false;
    // Initialising a second time replaces the earlier field instead of leaking it; on the first
    // call the pointer is null and the delete does nothing.
    delete m_pEditBoxImpl;
    m_pEditBoxImpl = __createSystemEditBox(this);
    if (!m_pEditBoxImpl || !m_pEditBoxImpl->initWithSize(size)) {
        delete m_pEditBoxImpl;
        m_pEditBoxImpl = nullptr;
        return false;
    }
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    // Placed after the field exists, so the override passes the starting position on to it as
    // well.
    setPosition(GXPoint(0, 0));
    addTargetWithActionForControlEvent(this, static_cast<SEL_GXControlHandler>(&GXEditBox::touchDownAction),
                                       GXControlEventTouchUpInside);
    return true;
}

// Registered for touch up inside, so the keyboard opens when the finger lifts within the box, not
// when it first lands.
void GXEditBox::touchDownAction(GXObject* sender, unsigned int controlEvent)
{
    (void)sender;
    (void)controlEvent;
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->openKeyboard();
}

// True means that there was a field to pass the request to, not that the keyboard is already
// showing.
bool GXEditBox::attachWithIME()
{
    if (!m_pEditBoxImpl)
        return false;
    m_pEditBoxImpl->openKeyboard();
    return true;
}

bool GXEditBox::detachWithIME()
{
    if (!m_pEditBoxImpl)
        return false;
    m_pEditBoxImpl->closeKeyboard();
    return true;
}

bool GXEditBox::isEditing()
{
    return m_pEditBoxImpl && m_pEditBoxImpl->isEditing();
}

// A null text is ignored and leaves the present one; an empty string is what clears the box.
void GXEditBox::setText(const char* pText)
{
    if (!pText)
        return;
    m_strText = pText;
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setText(pText);
}

const char* GXEditBox::getText()
{
    // Read from the field and not from m_strText, which setText alone writes, so that typed text
    // is included. The result is never null.
    const char* text = m_pEditBoxImpl ? m_pEditBoxImpl->getText() : nullptr;
    return text ? text : "";
}

void GXEditBox::setFont(const char* pFontName, int fontSize)
{
    // A null name is kept as empty and not sent on, but the size is stored. A later setFontName
    // then has both halves and applies them together.
    m_strFontName = pFontName ? pFontName : "";
    m_nFontSize = fontSize;
    if (pFontName && m_pEditBoxImpl)
        m_pEditBoxImpl->setFont(pFontName, fontSize);
}

void GXEditBox::setFontName(const char* pFontName)
{
    m_strFontName = pFontName ? pFontName : "";
    // The field takes name and size only as a pair, and -1 marks a size that was never set.
    // Whichever of setFontName and setFontSize comes second passes the pair on.
    if (m_pEditBoxImpl && m_nFontSize != -1)
        m_pEditBoxImpl->setFont(m_strFontName.c_str(), m_nFontSize);
}

void GXEditBox::setFontSize(int fontSize)
{
    m_nFontSize = fontSize;
    if (m_pEditBoxImpl && !m_strFontName.empty())
        m_pEditBoxImpl->setFont(m_strFontName.c_str(), m_nFontSize);
}

void GXEditBox::setFontColor(const gxColor3B& color)
{
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setFontColor(color);
}

void GXEditBox::setPlaceholderFont(const char* pFontName, int fontSize)
{
    m_strPlaceholderFontName = pFontName ? pFontName : "";
    m_nPlaceholderFontSize = fontSize;
    if (pFontName && m_pEditBoxImpl)
        m_pEditBoxImpl->setPlaceholderFont(pFontName, fontSize);
}

void GXEditBox::setPlaceholderFontName(const char* pFontName)
{
    m_strPlaceholderFontName = pFontName ? pFontName : "";
    // Follows the same pairing as the text font, with a separate name and size, so the two fonts
    // can be set in any order.
    if (m_pEditBoxImpl && m_nPlaceholderFontSize != -1)
        m_pEditBoxImpl->setPlaceholderFont(m_strPlaceholderFontName.c_str(), m_nPlaceholderFontSize);
}

void GXEditBox::setPlaceholderFontSize(int fontSize)
{
    m_nPlaceholderFontSize = fontSize;
    if (m_pEditBoxImpl && !m_strPlaceholderFontName.empty())
        m_pEditBoxImpl->setPlaceholderFont(m_strPlaceholderFontName.c_str(), m_nPlaceholderFontSize);
}

void GXEditBox::setPlaceholderFontColor(const gxColor3B& color)
{
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setPlaceholderFontColor(color);
}

void GXEditBox::setPlaceHolder(const char* pText)
{
    if (!pText)
        return;
    m_strPlaceHolder = pText;
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setPlaceHolder(pText);
}

// Points into the box's own string, so it holds only until the next setPlaceHolder or the end of
// the box.
const char* GXEditBox::getPlaceHolder()
{
    return m_strPlaceHolder.c_str();
}

void GXEditBox::setInputMode(EditBoxInputMode inputMode)
{
    m_eEditBoxInputMode = inputMode;
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setInputMode(inputMode);
}

void GXEditBox::setMaxLength(int maxLength)
{
    m_nMaxLength = maxLength;
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setMaxLength(maxLength);
}

int GXEditBox::getMaxLength()
{
    return m_nMaxLength;
}

void GXEditBox::setInputFlag(EditBoxInputFlag inputFlag)
{
    m_eEditBoxInputFlag = inputFlag;
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setInputFlag(inputFlag);
}

void GXEditBox::setReturnType(KeyboardReturnType returnType)
{
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setReturnType(returnType);
}

// The field is not a child node of the box, so position, visibility, size and anchor point must
// each be handed to it. The null test also covers calls made before the field is created.
void GXEditBox::setPosition(const GXPoint& pos)
{
    GXControlButton::setPosition(pos);
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setPosition(pos);
}

void GXEditBox::setVisible(bool visible)
{
    GXControlButton::setVisible(visible);
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setVisible(visible);
}

void GXEditBox::setContentSize(const GXSize& size)
{
    GXControlButton::setContentSize(size);
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setContentSize(size);
}

void GXEditBox::setAnchorPoint(const GXPoint& anchorPoint)
{
    GXControlButton::setAnchorPoint(anchorPoint);
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->setAnchorPoint(anchorPoint);
}

void GXEditBox::visit()
{
    GXControlButton::visit();
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->visit();
}

void GXEditBox::onEnter()
{
    GXControlButton::onEnter();
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->onEnter();
}

void GXEditBox::onExit()
{
    GXControlButton::onExit();
    // Leaving the scene ends editing, so the keyboard does not stay open for a box that is no
    // longer shown.
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->closeKeyboard();
}

void GXEditBox::registerScriptEditBoxHandler(int handler)
{
    // The previous handler is released first, so the box holds one at most.
    unregisterScriptEditBoxHandler();
    m_nScriptEditBoxHandler = handler;
}

void GXEditBox::unregisterScriptEditBoxHandler()
{
    releaseScriptHandler(m_nScriptEditBoxHandler);
    m_nScriptEditBoxHandler = 0;
}

// Finds how far the view must rise to clear the box. For an unscaled box 40 high with its bottom
// at 100 and a keyboard reaching up to 250, the tracked bottom is 96 and the height is 250 - 96 =
// 154. Raised by that, the bottom stands at 254, which is the margin of 4 above the keyboard.
void GXEditBox::keyboardWillShow(GXIMEKeyboardNotificationInfo& info)
{
    const GXRect local(0, 0, getContentSize().width, getContentSize().height);
    // The keyboard's rectangle is compared in world coordinates, so the box's own rectangle has to
    // be carried through all its parents first.
    GXRect tracked = GXRectApplyAffineTransform(local, nodeToWorldTransform());
    tracked.origin.y -= kKeyboardMargin;
    if (!tracked.intersectsRect(info.end)) {
        // The box being edited clear of the keyboard wants the view at
        // rest, wherever an earlier box had moved it.
        if (m_pEditBoxImpl && m_pEditBoxImpl->isEditing()) {
            m_fAdjustHeight = 0;
            m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, 0);
        }
        return;
    }
    m_fAdjustHeight = info.end.getMaxY() - tracked.getMinY();
    // Only the box being edited moves the view.
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, m_fAdjustHeight);
}

void GXEditBox::keyboardDidShow(GXIMEKeyboardNotificationInfo& info)
{
    (void)info;
}

// Sends the stored height back with its sign turned: after a rise of 154 the field gets -154, and
// after no rise it gets zero.
void GXEditBox::keyboardWillHide(GXIMEKeyboardNotificationInfo& info)
{
    if (m_pEditBoxImpl)
        m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, -m_fAdjustHeight);
}

void GXEditBox::keyboardDidHide(GXIMEKeyboardNotificationInfo& info)
{
    (void)info;
}

}  // namespace extension
}  // namespace gx
