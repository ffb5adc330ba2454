/*
 * Joins an edit box in the scene to its native text field, keeping two scene labels as the picture
 * of the text while the field is hidden. Settings go to the field and, where they affect the look,
 * to the labels too. Sizes and positions arrive in design points and are converted to native
 * points through the view's scale and viewport. Opening the keyboard swaps the labels for the
 * field, and onEndEditing swaps them back. initWithSize must succeed before the other operations
 * are used, since they reach the field and the labels without checking for null.
 */
#include "extensions/GUI/GXEditBox/platform/linux/GXEditBoxImplIOS.h"

#include "extensions/GUI/GXEditBox/platform/linux/EditBoxImplIOS.h"
#include "gx/cocoa/GXAffineTransform.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXOnScreenKeyboard.h"

#include <cstring>
#include <string>

namespace gx {
namespace extension {

namespace {

// Between the box's edge and its labels.
constexpr float kEditBoxPadding = 5;
// High enough to draw the labels above the box's children of lower z order, such as a background.
constexpr int kLabelZOrder = 9999;
constexpr gxColor3B kPlaceholderGrey = {166, 166, 166};
const char* const kBullet = "\xE2\x97\x8F";

// Design points to the native view's points: through the viewport into
// pixels, from the top, halved on a retina screen.
GXPoint convertDesignCoordToScreenCoord(const GXPoint& designCoord, bool inRetinaMode)
{
    // Example: with the viewport at (0, 0), scale 2 and a frame 640 high, design point (100, 200)
    // becomes (200, 400) in pixels, (200, 240) measured from the top, and (100, 120) on a retina
    // screen.
    GXEGLView* eglView = GXEGLView::sharedOpenGLView();
    const float viewHeight = eglView->getFrameSize().height;
    const GXRect& viewport = eglView->getViewPortRect();
    GXPoint screen(viewport.origin.x + designCoord.x * eglView->getScaleX(),
                   viewport.origin.y + designCoord.y * eglView->getScaleY());
    screen.y = viewHeight - screen.y;
    if (inRetinaMode) {
        screen.x /= 2;
        screen.y /= 2;
    }
    return screen;
}

}  // namespace

GXEditBoxImpl* __createSystemEditBox(GXEditBox* pEditBox)
{
    return new GXEditBoxImplIOS(pEditBox);
}

GXEditBoxImplIOS::GXEditBoxImplIOS(GXEditBox* pEditText)
    : GXEditBoxImpl(pEditText), m_pLabel(nullptr), m_pLabelPlaceHolder(nullptr), m_obAnchorPoint(0.5f, 0.5f),
      m_nMaxTextLength(-1), m_bInRetinaMode(false)
{
    GXNativeView* view = GXNativeView::sharedNativeView();
    m_bInRetinaMode = view && view->getContentScaleFactor() == 2.0f;
}

GXEditBoxImplIOS::~GXEditBoxImplIOS()
{
    // A box that goes while editing takes the view's shift with it.
    if (m_systemControl && m_systemControl->isEditState()) {
        // The view is told directly to move to distance 0, as no end-of-editing callback will
        // come: the controller drops its delegate role before it resigns the focus.
        if (GXNativeView* view = GXNativeView::sharedNativeView())
            view->doAnimationWhenKeyboardMoveWithDuration(static_cast<float>(GXOnScreenKeyboard::kAnimationDuration), 0);
    }
    m_systemControl.reset();
}

bool GXEditBoxImplIOS::initWithSize(const GXSize& size)
{
    // Without a native view there is nothing to lay the field on, so the initialisation fails
    // before anything is made.
    if (!GXNativeView::sharedNativeView())
        return false;
    GXEGLView* eglView = GXEGLView::sharedOpenGLView();
    // The field's size in native points: a box of 200 x 60 at scale 2 is 400 x 120 pixels, or 200
    // x 60 points on a retina screen.
    GXRect rect(0, 0, size.width * eglView->getScaleX(), size.height * eglView->getScaleY());
    if (m_bInRetinaMode) {
        rect.size.width /= 2;
        rect.size.height /= 2;
    }
    m_systemControl = EditBoxImplIOS::create(rect, this);
    if (!m_systemControl)
        return false;
    // The order matters: the labels take their font name from the field, and setContentSize
    // positions the labels, so both must exist by then.
    initInactiveLabels(size);
    setContentSize(size);
    return true;
}

void GXEditBoxImplIOS::initInactiveLabels(const GXSize& size)
{
    const std::string fontName = m_systemControl->getTextField()->getFontName();
    // Two thirds of the height: a box 60 high gets a font size of 40.
    m_pLabel = GXLabelTTF::create("", fontName.c_str(), size.height * 2 / 3);
    // Anchored at the middle of the left edge, so the text starts at the padding and stays centred
    // vertically whatever its length.
    m_pLabel->setAnchorPoint(GXPoint(0, 0.5f));
    m_pLabel->setColor(gxWHITE);
    // The text is empty at first, so the placeholder label is the one left showing.
    m_pLabel->setVisible(false);
    m_pEditBox->addChild(m_pLabel, kLabelZOrder);

    m_pLabelPlaceHolder = GXLabelTTF::create("", fontName.c_str(), size.height * 2 / 3);
    m_pLabelPlaceHolder->setAnchorPoint(GXPoint(0, 0.5f));
    m_pLabelPlaceHolder->setColor(kPlaceholderGrey);
    m_pEditBox->addChild(m_pLabelPlaceHolder, kLabelZOrder);

    const int fontSize = static_cast<int>(size.height * 2 / 3);
    // Brings the field and both labels to the same whole-number size; a height of 50 gives 33, the
    // fraction being dropped.
    setFont(fontName.c_str(), fontSize);
    setPlaceholderFont(fontName.c_str(), fontSize);
}

void GXEditBoxImplIOS::setInactiveText(const char* pText)
{
    if (m_systemControl->getTextField()->secureTextEntry) {
        std::string bullets;
        for (size_t i = std::strlen(pText); i > 0; --i)
            bullets += kBullet;
        m_pLabel->setString(bullets.c_str());
    } else {
        m_pLabel->setString(pText);
    }
    // Clipped, not wrapped.
    const float maxWidth = m_pEditBox->getContentSize().width - kEditBoxPadding * 2;
    GXRect clipping = m_pLabel->getTextureRect();
    if (clipping.size.width > maxWidth) {
        clipping.size.width = maxWidth;
        m_pLabel->setTextureRect(clipping);
    }
}

void GXEditBoxImplIOS::setFont(const char* pFontName, int fontSize)
{
    // The native field is drawn outside the scene and needs the scaled size, while the labels
    // below take the design size because the scene scales them. Size 40 at scale 2 is 80, or 40
    // again on a retina screen.
    float nativeSize = static_cast<float>(fontSize) * GXEGLView::sharedOpenGLView()->getScaleX();
    if (m_bInRetinaMode)
        nativeSize /= 2;
    // An unknown or empty name is the system font.
    m_systemControl->getTextField()->setFont(pFontName, nativeSize);
    m_pLabel->setFontName(pFontName);
    m_pLabel->setFontSize(static_cast<float>(fontSize));
    m_pLabelPlaceHolder->setFontName(pFontName);
    m_pLabelPlaceHolder->setFontSize(static_cast<float>(fontSize));
}

void GXEditBoxImplIOS::setFontColor(const gxColor3B& color)
{
    // The field takes colour parts from 0 to 1, the label from 0 to 255; 255 becomes 1.0.
    m_systemControl->getTextField()->setTextColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f);
    m_pLabel->setColor(color);
}

void GXEditBoxImplIOS::setPlaceholderFont(const char* pFontName, int fontSize)
{
    (void)pFontName;
    (void)fontSize;
}

void GXEditBoxImplIOS::setPlaceholderFontColor(const gxColor3B& color)
{
    m_pLabelPlaceHolder->setColor(color);
}

void GXEditBoxImplIOS::setInputMode(EditBoxInputMode inputMode)
{
    GXNativeTextField* field = m_systemControl->getTextField();
    switch (inputMode) {
    case kEditBoxInputModeEmailAddr:
        field->keyboardType = GXKeyboardType::EmailAddress;
        break;
    case kEditBoxInputModeNumeric:
        field->keyboardType = GXKeyboardType::NumbersAndPunctuation;
        break;
    case kEditBoxInputModePhoneNumber:
        field->keyboardType = GXKeyboardType::PhonePad;
        break;
    case kEditBoxInputModeUrl:
        field->keyboardType = GXKeyboardType::URL;
        break;
    case kEditBoxInputModeDecimal:
        field->keyboardType = GXKeyboardType::DecimalPad;
        break;
    // Both modes use the default keyboard.
    case kEditBoxInputModeAny:
    case kEditBoxInputModeSingleLine:
        field->keyboardType = GXKeyboardType::Default;
        break;
    }
}

void GXEditBoxImplIOS::setInputFlag(EditBoxInputFlag inputFlag)
{
    GXNativeTextField* field = m_systemControl->getTextField();
    switch (inputFlag) {
    case kEditBoxInputFlagPassword:
        // Besides hiding the typing in the field, this is what setInactiveText checks to show
        // bullets in the label.
        field->secureTextEntry = true;
        break;
    case kEditBoxInputFlagSensitive:
        field->autocorrectionType = GXAutocorrection::No;
        break;
    case kEditBoxInputFlagInitialCapsWord:
        field->autocapitalizationType = GXAutocapitalization::Words;
        break;
    case kEditBoxInputFlagInitialCapsSentence:
        field->autocapitalizationType = GXAutocapitalization::Sentences;
        break;
    case kEditBoxInputFlagInitialCapsAllCharacters:
        field->autocapitalizationType = GXAutocapitalization::AllCharacters;
        break;
    }
}

void GXEditBoxImplIOS::setMaxLength(int maxLength)
{
    // Kept here and not in the field; the field's delegate asks for it at each change. The text
    // already present is not cut.
    m_nMaxTextLength = maxLength;
}

int GXEditBoxImplIOS::getMaxLength()
{
    return m_nMaxTextLength;
}

void GXEditBoxImplIOS::setReturnType(KeyboardReturnType returnType)
{
    // Changes the return key of the keyboard; the script events sent are the same for every type.
    GXNativeTextField* field = m_systemControl->getTextField();
    switch (returnType) {
    case kKeyboardReturnTypeDefault:
        field->returnKeyType = GXReturnKeyType::Default;
        break;
    case kKeyboardReturnTypeDone:
        field->returnKeyType = GXReturnKeyType::Done;
        break;
    case kKeyboardReturnTypeSend:
        field->returnKeyType = GXReturnKeyType::Send;
        break;
    case kKeyboardReturnTypeSearch:
        field->returnKeyType = GXReturnKeyType::Search;
        break;
    case kKeyboardReturnTypeGo:
        field->returnKeyType = GXReturnKeyType::Go;
        break;
    }
}

bool GXEditBoxImplIOS::isEditing()
{
    return m_systemControl->isEditState();
}

void GXEditBoxImplIOS::setText(const char* pText)
{
    GXNativeTextField* field = m_systemControl->getTextField();
    // Null is taken as empty text. The maximum length is not applied to text set from here, only
    // to edits made in the field.
    field->setText(pText ? pText : "");
    const std::string& text = field->getText();
    setInactiveText(text.c_str());
    // Exactly one of the two labels is left visible, chosen by whether the text is empty.
    m_pLabel->setVisible(!text.empty());
    m_pLabelPlaceHolder->setVisible(text.empty());
}

const char* GXEditBoxImplIOS::getText()
{
    return m_systemControl->getTextField()->getText().c_str();
}

void GXEditBoxImplIOS::setPlaceHolder(const char* pText)
{
    m_systemControl->getTextField()->setPlaceholder(pText ? pText : "");
    m_pLabelPlaceHolder->setString(pText ? pText : "");
}

void GXEditBoxImplIOS::doAnimationWhenKeyboardMove(float duration, float distance)
{
    // A box that is not editing drops a shift of zero or more, so that among several boxes the
    // edited one decides it; a negative distance passes from any box.
    if (m_systemControl->isEditState() || distance < 0)
        m_systemControl->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
}

void GXEditBoxImplIOS::openKeyboard()
{
    // Both labels are hidden so that they do not show behind the field, and the field is unhidden
    // because onEndEditing hid it after the last edit.
    m_pLabel->setVisible(false);
    m_pLabelPlaceHolder->setVisible(false);
    m_systemControl->getTextField()->setHidden(false);
    m_systemControl->openKeyboard();
}

void GXEditBoxImplIOS::closeKeyboard()
{
    // Ending the edit may run a script handler that removes the box, and this object with it, so
    // nothing may follow this call.
    m_systemControl->closeKeyboard();
}

void GXEditBoxImplIOS::setPosition(const GXPoint& pos)
{
    // The value is only stored; the field's place is worked out from the box's own transform, so
    // the box must have been moved before this is called.
    m_obPosition = pos;
    adjustTextFieldPosition();
}

void GXEditBoxImplIOS::setAnchorPoint(const GXPoint& anchorPoint)
{
    m_obAnchorPoint = anchorPoint;
    // The anchor changes where the box's corner lies, so the field is placed again at the same
    // position.
    setPosition(m_obPosition);
}

void GXEditBoxImplIOS::setContentSize(const GXSize& size)
{
    m_tContentSize = size;
    // Half the height matches the labels' left-middle anchor.
    m_pLabel->setPosition(GXPoint(kEditBoxPadding, size.height / 2));
    m_pLabelPlaceHolder->setPosition(GXPoint(kEditBoxPadding, size.height / 2));
    GXEGLView* eglView = GXEGLView::sharedOpenGLView();
    GXSize native(size.width * eglView->getScaleX(), size.height * eglView->getScaleY());
    if (m_bInRetinaMode) {
        native.width /= 2;
        native.height /= 2;
    }
    m_systemControl->setContentSize(native);
}

void GXEditBoxImplIOS::setVisible(bool visible)
{
    (void)visible;
}

void GXEditBoxImplIOS::visit() {}

void GXEditBoxImplIOS::onEnter()
{
    // The world transform depends on the box's ancestors, which may have changed since the last
    // placement, so the field is placed again.
    adjustTextFieldPosition();
    const char* text = getText();
    // Clips the label again to the box's present width.
    if (text && *text)
        setInactiveText(text);
}

void GXEditBoxImplIOS::adjustTextFieldPosition()
{
    const GXSize size = m_pEditBox->getContentSize();
    // The transform gives the upright rectangle that encloses the box in the world, so a rotated
    // box is placed by its bounding rectangle.
    const GXRect rect =
        GXRectApplyAffineTransform(GXRect(0, 0, size.width, size.height), m_pEditBox->nodeToWorldTransform());
    // Design y runs upwards, so the top edge is the origin plus the height: a box at y 100 and 60
    // high has its top at 160. The conversion then flips it to the native downward y.
    const GXPoint designCoord(rect.origin.x, rect.origin.y + rect.size.height);
    m_systemControl->setPosition(convertDesignCoordToScreenCoord(designCoord, m_bInRetinaMode));
}

void GXEditBoxImplIOS::onEndEditing()
{
    // Hidden first, so that the field does not cover the label that takes over.
    m_systemControl->getTextField()->setHidden(true);
    // Read afresh, because a script handler may have changed the text after the edit ended.
    const char* text = getText();
    if (text && *text) {
        m_pLabelPlaceHolder->setVisible(false);
        m_pLabel->setVisible(true);
        setInactiveText(text);
    } else {
        // The text label needs no change here: openKeyboard hid it, and setText hides it for empty
        // text.
        m_pLabelPlaceHolder->setVisible(true);
    }
}

}  // namespace extension
}  // namespace gx
