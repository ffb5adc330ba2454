/*
 * Runs a push button whose look is found by state in four tables: titles, title colours, title
 * labels and backgrounds. The create calls end in initWithLabelAndBackgroundSprite, which makes
 * the tables and files the given content under the normal state. Changes to the current state's
 * content, to the sizing or to m_eState lead to needsLayout, which picks the entries for m_eState,
 * sizes the background and the button and shows the chosen nodes. Nodes filed through the
 * per-state setters become children of the button and stay hidden until a layout chooses them.
 * Touches drive the highlight, the control events and the long-click timer.
 */
#include "extensions/GUI/GXControlExtension/GXControlButton.h"

#include "extensions/GUI/GXControlExtension/GXColor3bObject.h"
#include "extensions/GUI/GXControlExtension/GXControlUtils.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/base_nodes/GXLabelProtocol.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXCommon.h"

namespace gx {
namespace extension {

namespace {

// Retains before it releases, because the old object may hold the last reference to the new one.
// Passing nullptr drops what the slot held and leaves it null, which is how the destructor uses
// it.
template <typename Object>
void replaceRetained(Object*& slot, Object* object)
{
    if (object == slot) {
        return;
    }
    if (object) {
        object->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = object;
}

// The state's entry, else the normal state's.
GXObject* entryFor(GXDictionary* table, GXControlState state)
{
    // A missing table gives null, and dynamic_cast passes null through, so callers can cast the
    // result without a check of their own.
    if (!table) {
        return nullptr;
    }
    GXObject* entry = table->objectForKey(static_cast<int>(state));
    return entry ? entry : table->objectForKey(static_cast<int>(GXControlStateNormal));
}

// Visits the backgrounds of all states, hidden ones included, so a later change of state needs no
// update of their size, opacity or colour. A sprite filed under two states is visited twice and
// gets the same value again.
template <typename Apply>
void forEachBackground(GXDictionary* table, Apply apply)
{
    if (!table) {
        return;
    }
    for (const GXDictElement& element : *table) {
        if (GXScale9Sprite* sprite = dynamic_cast<GXScale9Sprite*>(element.getObject())) {
            apply(sprite);
        }
    }
}

// A timer is found again by its selector, so schedule and unschedule must both use this one value.
const ScheduleSelector kLongClick = static_cast<ScheduleSelector>(&GXControlButton::LongClickHandle);

}  // namespace

// m_parentInited starts false and the tables start null, so a layout asked for before the button
// is ready returns at once. The default margins make a background that follows its title 16 wider
// and 4 taller than it.
GXControlButton::GXControlButton()
    : m_currentTitle(nullptr),
      m_currentTitleColor(gxWHITE),
      m_doesAdjustBackgroundImage(false),
      m_titleLabel(nullptr),
      m_backgroundSprite(nullptr),
      m_zoomOnTouchDown(false),
      m_isPushed(false),
      m_parentInited(false),
      m_titleDispatchTable(nullptr),
      m_titleColorDispatchTable(nullptr),
      m_titleLabelDispatchTable(nullptr),
      m_backgroundSpriteDispatchTable(nullptr),
      m_marginV(2),
      m_marginH(8),
      m_bLongClick(false),
      m_fClickFrequency(0.5f)
{
}

// Gives back only the references held by the slots. The label and background in use are also held
// by their tables and by the child list.
GXControlButton::~GXControlButton()
{
    replaceRetained(m_currentTitle, static_cast<GXString*>(nullptr));
    replaceRetained(m_titleLabel, static_cast<GXNode*>(nullptr));
    replaceRetained(m_backgroundSprite, static_cast<GXScale9Sprite*>(nullptr));
    replaceRetained(m_titleDispatchTable, static_cast<GXDictionary*>(nullptr));
    replaceRetained(m_titleColorDispatchTable, static_cast<GXDictionary*>(nullptr));
    replaceRetained(m_titleLabelDispatchTable, static_cast<GXDictionary*>(nullptr));
    replaceRetained(m_backgroundSpriteDispatchTable, static_cast<GXDictionary*>(nullptr));
}

// Creation

namespace {

// Runs the initialiser on a new button. A failure deletes it before autorelease, since the pool
// would otherwise release a deleted object later.
template <typename Init>
GXControlButton* made(Init init)
{
    GXControlButton* button = new GXControlButton();
    if (!init(button)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

}  // namespace

GXControlButton* GXControlButton::create()
{
    return made([](GXControlButton* b) { return b->init(); });
}

GXControlButton* GXControlButton::create(GXNode* label, GXScale9Sprite* backgroundSprite)
{
    return made([&](GXControlButton* b) { return b->initWithLabelAndBackgroundSprite(label, backgroundSprite); });
}

GXControlButton* GXControlButton::create(GXScale9Sprite* backgroundSprite)
{
    return made([&](GXControlButton* b) { return b->initWithBackgroundSprite(backgroundSprite); });
}

GXControlButton* GXControlButton::create(std::string title, const char* fontName, float fontSize)
{
    return made([&](GXControlButton* b) { return b->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize); });
}

bool GXControlButton::init()
{
    return initWithLabelAndBackgroundSprite(GXLabelTTF::create("", "Helvetica", 12), GXScale9Sprite::create());
}

bool GXControlButton::initWithBackgroundSprite(GXScale9Sprite* backgroundSprite)
{
    return initWithLabelAndBackgroundSprite(GXLabelTTF::create("", "Arial", 30), backgroundSprite);
}

bool GXControlButton::initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize)
{
    return initWithLabelAndBackgroundSprite(GXLabelTTF::create(title.c_str(), fontName, fontSize),
                                            GXScale9Sprite::create());
}

bool GXControlButton::initWithLabelAndBackgroundSprite(GXNode* label, GXScale9Sprite* backgroundSprite)
{
    // Both casts give null for a null label, so the test below also catches a label that could not
    // be created. It runs before GXControl::init, so unfit arguments leave the button as
    // constructed.
    GXLabelProtocol* text = dynamic_cast<GXLabelProtocol*>(label);
    GXRGBAProtocol* colour = dynamic_cast<GXRGBAProtocol*>(label);
    if (!text || !colour || !backgroundSprite) {
        GXLog("a control button needs a label with a text and a colour, and a background");
        return false;
    }
    if (!GXControl::init()) {
        return false;
    }
    // From here on needsLayout does its work, so the setters below may lay out a half-filled
    // button; that is why it checks the label and the background for null.
    m_parentInited = true;
    // The tables must exist before content is filed, as the per-state setters for titles, colours,
    // labels and backgrounds do nothing while theirs is null.
    setTitleDispatchTable(GXDictionary::create());
    setTitleColorDispatchTable(GXDictionary::create());
    setTitleLabelDispatchTable(GXDictionary::create());
    setBackgroundSpriteDispatchTable(GXDictionary::create());
    setTouchEnabled(true);
    m_isPushed = false;
    m_zoomOnTouchDown = true;
    replaceRetained(m_currentTitle, static_cast<GXString*>(nullptr));
    setAdjustBackgroundImage(true);
    setPreferredSize(GXSizeZero);
    m_zoomOnTouchDown = true;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(GXPoint(0.5f, 0.5f));
    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);
    setColor(gxWHITE);
    setOpacity(255);
    setOpacityModifyRGB(true);
    // The label's own text and colour become the normal entries, because a layout writes the
    // table's values into the label. Without a colour entry it would turn the label white.
    setTitleForState(GXString::create(text->getString()), GXControlStateNormal);
    setTitleColorForState(colour->getColor(), GXControlStateNormal);
    setTitleLabelForState(label, GXControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, GXControlStateNormal);
    // Stores the anchor that later layouts apply. This call does not lay out by itself, so
    // needsLayout follows to place the label by it.
    setLabelAnchorPoint(GXPoint(0.5f, 0.5f));
    needsLayout();
    return true;
}

// Look

void GXControlButton::setTitleLabel(GXNode* titleLabel)
{
    replaceRetained(m_titleLabel, titleLabel);
}

void GXControlButton::setBackgroundSprite(GXScale9Sprite* backgroundSprite)
{
    replaceRetained(m_backgroundSprite, backgroundSprite);
}

// Swapping a table does not lay the button out; the next needsLayout picks up the new content.
void GXControlButton::setTitleDispatchTable(GXDictionary* table)
{
    replaceRetained(m_titleDispatchTable, table);
}

void GXControlButton::setTitleColorDispatchTable(GXDictionary* table)
{
    replaceRetained(m_titleColorDispatchTable, table);
}

// Labels in the new table are not made children here, nor are those of the old one removed;
// setTitleLabelForState does both for a single entry.
void GXControlButton::setTitleLabelDispatchTable(GXDictionary* table)
{
    replaceRetained(m_titleLabelDispatchTable, table);
}

void GXControlButton::setBackgroundSpriteDispatchTable(GXDictionary* table)
{
    replaceRetained(m_backgroundSpriteDispatchTable, table);
}

// Both sides must be 0 to select sizing by title and margins. A size of (100, 0) counts as a fixed
// one: the flag goes off and the backgrounds receive it as it is.
void GXControlButton::setPreferredSize(GXSize size)
{
    if (size.width == 0 && size.height == 0) {
        m_doesAdjustBackgroundImage = true;
    } else {
        m_doesAdjustBackgroundImage = false;
        forEachBackground(m_backgroundSpriteDispatchTable, [&](GXScale9Sprite* sprite) { sprite->setPreferredSize(size); });
    }
    m_preferredSize = size;
    needsLayout();
}

// Overrides the mode that setPreferredSize chose but keeps the stored size; the next
// setPreferredSize chooses the mode again.
void GXControlButton::setAdjustBackgroundImage(bool adjustBackgroundImage)
{
    m_doesAdjustBackgroundImage = adjustBackgroundImage;
    needsLayout();
}

// Margins count on both sides, and only while the background follows the title: with marginH 10, a
// title 60 wide gets a background 80 wide.
void GXControlButton::setMargins(int marginH, int marginV)
{
    m_marginV = marginV;
    m_marginH = marginH;
    needsLayout();
}

void GXControlButton::setLabelAnchorPoint(GXPoint labelAnchorPoint)
{
    m_labelAnchorPoint = labelAnchorPoint;
    if (m_titleLabel) {
        m_titleLabel->setAnchorPoint(labelAnchorPoint);
    }
}

void GXControlButton::initLongClick(float seconds)
{
    setLongClick(true);
    setClickFrequency(seconds);
}

unsigned char GXControlButton::getOpacity()
{
    return GXLayerRGBA::getOpacity();
}

void GXControlButton::setOpacity(unsigned char opacity)
{
    GXLayerRGBA::setOpacity(opacity);
    forEachBackground(m_backgroundSpriteDispatchTable, [&](GXScale9Sprite* sprite) { sprite->setOpacity(opacity); });
}

const gxColor3B& GXControlButton::getColor()
{
    return GXLayerRGBA::getColor();
}

void GXControlButton::setColor(const gxColor3B& color)
{
    GXLayerRGBA::setColor(color);
    forEachBackground(m_backgroundSpriteDispatchTable, [&](GXScale9Sprite* sprite) { sprite->setColor(color); });
}

void GXControlButton::setEnabled(bool enabled)
{
    GXControl::setEnabled(enabled);
    needsLayout();
}

void GXControlButton::setSelected(bool selected)
{
    GXControl::setSelected(selected);
    needsLayout();
}

void GXControlButton::setHighlighted(bool highlighted)
{
    const GXControlState state = highlighted ? GXControlStateHighlighted : GXControlStateNormal;
    // A touch's end reaches every button of a dialog: those it leaves as
    // they were are not laid out again.
    if (state == m_eState && highlighted == isHighlighted()) {
        return;
    }
    m_eState = state;
    // Lays the button out for the new state.
    GXControl::setHighlighted(highlighted);
    // Ends a zoom still under way, so a quick press and release does not leave two actions pulling
    // towards 1.1 and 1.0 at once.
    if (GXAction* zoom = getActionByTag(kGXZoomActionTag)) {
        stopAction(zoom);
    }
    if (m_zoomOnTouchDown) {
        // The target is an absolute scale, not a factor: a button scaled to 2 by its owner goes to
        // 1.1 when pressed and to 1.0 when released.
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? 1.1f : 1.0f;
        GXAction* zoom = GXScaleTo::create(0.05f, scale);
        zoom->setTag(kGXZoomActionTag);
        runAction(zoom);
    }
}

// Works in a fixed order: hide the old nodes, choose the new ones, fill in the label, size the
// background from it, size the button from both, then centre and show them. Each step reads what
// earlier ones set, so moving one changes the measurements that follow.
void GXControlButton::needsLayout()
{
    if (!m_parentInited) {
        return;
    }
    if (m_titleLabel) {
        // The outgoing nodes are hidden first, since the lookups below may choose others. Those
        // chosen again are shown at the end.
        m_titleLabel->setVisible(false);
    }
    if (m_backgroundSprite) {
        m_backgroundSprite->setVisible(false);
    }
    setLabelAnchorPoint(m_labelAnchorPoint);

    replaceRetained(m_currentTitle, getTitleForState(m_eState));
    m_currentTitleColor = getTitleColorForState(m_eState);

    // This still uses the old content size. The two nodes only need a common point here, so that
    // their boxes overlap when the union is taken.
    const GXPoint centre(m_obContentSize.width / 2, m_obContentSize.height / 2);
    setTitleLabel(getTitleLabelForState(m_eState));
    // One label may serve several states, so its text and colour are written anew on each layout.
    // A null title leaves the text as it was.
    if (m_titleLabel) {
        GXLabelProtocol* text = dynamic_cast<GXLabelProtocol*>(m_titleLabel);
        if (text && m_currentTitle) {
            text->setString(m_currentTitle->getCString());
        }
        if (GXRGBAProtocol* colour = dynamic_cast<GXRGBAProtocol*>(m_titleLabel)) {
            colour->setColor(m_currentTitleColor);
        }
        m_titleLabel->setPosition(centre);
    }
    setBackgroundSprite(getBackgroundSpriteForState(m_eState));
    if (m_backgroundSprite) {
        m_backgroundSprite->setPosition(centre);
    }

    // Measured only now, with the text in place, because the background may depend on it. A title
    // of 60 by 20 with margins of 8 and 2 gives a background of 76 by 24.
    const GXSize titleSize = m_titleLabel ? m_titleLabel->boundingBox().size : GXSizeZero;
    if (m_backgroundSprite) {
        if (m_doesAdjustBackgroundImage) {
            m_backgroundSprite->setContentSize(
                GXSize(titleSize.width + 2 * m_marginH, titleSize.height + 2 * m_marginV));
        } else {
            // Each side is decided on its own: a sprite reporting (100, 0) over a title of 60 by
            // 20 becomes 100 by 20.
            GXSize size = m_backgroundSprite->getPreferredSize();
            if (size.width <= 0) {
                size.width = titleSize.width;
            }
            if (size.height <= 0) {
                size.height = titleSize.height;
            }
            m_backgroundSprite->setContentSize(size);
        }
    }

    const GXRect titleBox = m_titleLabel ? m_titleLabel->boundingBox() : GXRectZero;
    const GXRect backgroundBox = m_backgroundSprite ? m_backgroundSprite->boundingBox() : GXRectZero;
    // For boxes centred on the same point the union takes the larger width and the larger height:
    // 60 by 20 and 76 by 24 give 76 by 24.
    setContentSize(GXControlUtils::GXRectUnion(titleBox, backgroundBox).size);

    // The content size has just been set, so the centre is worked out again; for 76 by 24 it is
    // (38, 12).
    const GXPoint middle(m_obContentSize.width / 2, m_obContentSize.height / 2);
    if (m_titleLabel) {
        m_titleLabel->setPosition(middle);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite) {
        m_backgroundSprite->setPosition(middle);
        m_backgroundSprite->setVisible(true);
    }
}

// Per-state content

GXString* GXControlButton::getTitleForState(GXControlState state)
{
    // Only a missing table gives an empty string. A table with no entry for this state or the
    // normal one gives null, so callers must check.
    if (!m_titleDispatchTable) {
        return GXString::create("");
    }
    return dynamic_cast<GXString*>(entryFor(m_titleDispatchTable, state));
}

void GXControlButton::setTitleForState(GXString* title, GXControlState state)
{
    if (!m_titleDispatchTable) {
        return;
    }
    // A null title ends here with the state's own entry gone, so the state shows the normal title
    // again.
    m_titleDispatchTable->removeObjectForKey(static_cast<int>(state));
    if (title) {
        m_titleDispatchTable->setObject(title, static_cast<int>(state));
    }
    if (getState() == state) {
        needsLayout();
    }
}

gxColor3B GXControlButton::getTitleColorForState(GXControlState state)
{
    // White stands in for a missing table, a missing entry or an entry of another type.
    GXColor3bObject* colour = dynamic_cast<GXColor3bObject*>(entryFor(m_titleColorDispatchTable, state));
    return colour ? colour->value : gxWHITE;
}

void GXControlButton::setTitleColorForState(gxColor3B color, GXControlState state)
{
    if (!m_titleColorDispatchTable) {
        return;
    }
    m_titleColorDispatchTable->setObject(GXColor3bObject::create(color), static_cast<int>(state));
    if (getState() == state) {
        needsLayout();
    }
}

GXNode* GXControlButton::getTitleLabelForState(GXControlState state)
{
    return dynamic_cast<GXNode*>(entryFor(m_titleLabelDispatchTable, state));
}

bool GXControlButton::adopt(GXNode* node, const char* what)
{
    // A node without a parent or already in this button passes, so one node can be filed under
    // several states.
    if (node->getParent() && node->getParent() != this) {
        GXLog("a control button refused a %s that belongs to another node", what);
        return false;
    }
    return true;
}

void GXControlButton::setTitleLabelForState(GXNode* label, GXControlState state)
{
    if (!label) {
        GXLog("a control button refused a missing title label for the state %d", static_cast<int>(state));
        return;
    }
    if (!m_titleLabelDispatchTable || !adopt(label, "title label")) {
        return;
    }
    // Keeps the label alive while the old entry goes. The label may be that very entry set again,
    // and then the child list and the table both drop their references to it.
    label->retain();
    const int key = static_cast<int>(state);
    if (GXNode* previous = dynamic_cast<GXNode*>(m_titleLabelDispatchTable->objectForKey(key))) {
        removeChild(previous, true);
        m_titleLabelDispatchTable->removeObjectForKey(key);
    }
    m_titleLabelDispatchTable->setObject(label, key);
    label->setVisible(false);
    label->setAnchorPoint(GXPoint(0.5f, 0.5f));
    // A label shared with another state is a child already and must not be added twice. Labels go
    // to depth 1, while backgrounds keep their own z-order, so one of depth 0 is drawn beneath.
    if (!label->getParent()) {
        addChild(label, 1);
    }
    label->release();
    if (getState() == state) {
        needsLayout();
    }
}

void GXControlButton::setTitleTTFForState(const char* fontName, GXControlState state)
{
    GXString* title = getTitleForState(state);
    // The new label starts at size 12 whatever the old one had, so setTitleTTFSizeForState belongs
    // after this call.
    setTitleLabelForState(GXLabelTTF::create(title ? title->getCString() : "", fontName, 12), state);
}

const char* GXControlButton::getTitleTTFForState(GXControlState state)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontName() : "";
}

void GXControlButton::setTitleTTFSizeForState(float size, GXControlState state)
{
    // By fallback this may be the normal state's label, so sizing a state without its own changes
    // the normal one too. The layout test therefore compares the label in use, not the state.
    if (GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(getTitleLabelForState(state))) {
        label->setFontSize(size);
        if (label == m_titleLabel) {
            needsLayout();
        }
    }
}

float GXControlButton::getTitleTTFSizeForState(GXControlState state)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(getTitleLabelForState(state));
    // 0 means the state's label is not a GXLabelTTF, as with a bitmap font.
    return label ? label->getFontSize() : 0;
}

void GXControlButton::setTitleBMFontForState(const char* fntFile, GXControlState state)
{
    GXString* title = getTitleForState(state);
    GXLabelBMFont* label = GXLabelBMFont::create(title ? title->getCString() : "", fntFile);
    if (!label) {
        GXLog("a control button kept its title label: the font %s did not load", fntFile ? fntFile : "");
        return;
    }
    setTitleLabelForState(label, state);
}

const char* GXControlButton::getTitleBMFontForState(GXControlState state)
{
    GXLabelBMFont* label = dynamic_cast<GXLabelBMFont*>(getTitleLabelForState(state));
    return label ? label->getFntFile() : "";
}

GXScale9Sprite* GXControlButton::getBackgroundSpriteForState(GXControlState state)
{
    return dynamic_cast<GXScale9Sprite*>(entryFor(m_backgroundSpriteDispatchTable, state));
}

void GXControlButton::setBackgroundSpriteForState(GXScale9Sprite* sprite, GXControlState state)
{
    if (!sprite) {
        GXLog("a control button refused a missing background for the state %d", static_cast<int>(state));
        return;
    }
    if (!m_backgroundSpriteDispatchTable || !adopt(sprite, "background")) {
        return;
    }
    // The same sprite may be set again; this reference carries it over the removal of the old
    // entry.
    sprite->retain();
    const int key = static_cast<int>(state);
    if (GXNode* previous = dynamic_cast<GXNode*>(m_backgroundSpriteDispatchTable->objectForKey(key))) {
        removeChild(previous, true);
        m_backgroundSpriteDispatchTable->removeObjectForKey(key);
    }
    m_backgroundSpriteDispatchTable->setObject(sprite, key);
    sprite->setVisible(false);
    sprite->setAnchorPoint(GXPoint(0.5f, 0.5f));
    if (!sprite->getParent()) {
        addChild(sprite, sprite->getZOrder());
    }
    sprite->release();
    // Brings a background filed after setPreferredSize to the same size as the others: for (100,
    // 40) it is given (101, 41) and then (100, 40).
    if (!(m_preferredSize.width == 0 && m_preferredSize.height == 0)) {
        // A size it has already would not lay it out again.
        sprite->setPreferredSize(GXSize(m_preferredSize.width + 1, m_preferredSize.height + 1));
        sprite->setPreferredSize(m_preferredSize);
    }
    if (getState() == state) {
        needsLayout();
    }
}

void GXControlButton::setBackgroundSpriteFrameForState(GXSpriteFrame* spriteFrame, GXControlState state)
{
    // A null frame is passed on as a null sprite, which is logged and refused there.
    setBackgroundSpriteForState(spriteFrame ? GXScale9Sprite::createWithSpriteFrame(spriteFrame) : nullptr, state);
}

// Touches: each method keeps the button alive, as a listener may remove it.

bool GXControlButton::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    // The parents are checked as well, since a button can be visible itself and yet sit in a
    // hidden panel.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) {
        return false;
    }
    retain();
    // The flag and the highlight are set before the event is sent, so a listener asking for either
    // finds the button pressed.
    m_isPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(GXControlEventTouchDown);
    // A listener that removed the button has also ended its timers.
    if (m_bLongClick && m_bRunning) {
        schedule(kLongClick, m_fClickFrequency);
    }
    release();
    return true;
}

void GXControlButton::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    retain();
    // A button disabled or selected during a press loses its highlight without sending an event.
    if (!isEnabled() || !isPushed() || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
    } else {
        // The highlight records whether the finger was inside at the last move. A finger that
        // leaves and returns thus sends TouchDragExit once, TouchDragOutside while out,
        // TouchDragEnter once and then TouchDragInside.
        const bool inside = isTouchInside(touch);
        if (inside && !isHighlighted()) {
            setHighlighted(true);
            sendActionsForControlEvents(GXControlEventTouchDragEnter);
        } else if (inside) {
            sendActionsForControlEvents(GXControlEventTouchDragInside);
        } else if (isHighlighted()) {
            setHighlighted(false);
            sendActionsForControlEvents(GXControlEventTouchDragExit);
        } else {
            sendActionsForControlEvents(GXControlEventTouchDragOutside);
        }
    }
    release();
}

void GXControlButton::gxTouchEnded(GXTouch* touch, GXEvent*)
{
    retain();
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? GXControlEventTouchUpInside : GXControlEventTouchUpOutside);
    // Done whatever m_bLongClick says now, as it may have been switched off during the press while
    // the timer ran on.
    unschedule(kLongClick);
    release();
}

void GXControlButton::gxTouchCancelled(GXTouch*, GXEvent*)
{
    retain();
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(GXControlEventTouchCancel);
    // A repeat left running would fire early in the next press, or at all
    // once long click is off.
    unschedule(kLongClick);
    release();
}

void GXControlButton::LongClickHandle(float)
{
    // Dragging off the button clears the highlight but not the timer, so repeats pause and resume
    // when the finger returns. At an interval of 0.5, a hold of about 1.2 s sends the event twice
    // here and once more on release inside.
    if (m_isPushed && m_eState == GXControlStateHighlighted) {
        sendActionsForControlEvents(GXControlEventTouchUpInside);
    }
}

}  // namespace extension
}  // namespace gx
