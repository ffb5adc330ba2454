/*
 * Wraps a label node as a menu entry, with a zoom as press feedback and a colour change when
 * disabled. A press records the resting scale and grows the item, a release shrinks it back to
 * that scale, and activation drops the animation at once. Both zooms share one tag, so that each
 * can find and stop the other.
 */
#include "gx/menu_nodes/GXMenuItemLabel.h"

#include "gx/actions/GXScaleTo.h"
#include "gx/base_nodes/GXLabelProtocol.h"

namespace gx {

namespace {

constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;

}  // namespace

GXMenuItemLabel* GXMenuItemLabel::create(GXNode* label, GXObject* target, ObjectSelector selector)
{
    GXMenuItemLabel* item = new GXMenuItemLabel();
    if (!item->initWithLabel(label, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

GXMenuItemLabel* GXMenuItemLabel::create(GXNode* label)
{
    return create(label, nullptr, nullptr);
}

bool GXMenuItemLabel::initWithLabel(GXNode* label, GXObject* target, ObjectSelector selector)
{
    // Must come first: it enables the item by setting the flag directly, without touching the
    // label's colour.
    initWithTarget(target, selector);
    m_fOriginalScale = 1.0f;
    m_tColorBackup = gxWHITE;
    m_tDisabledColor = gxc3(126, 126, 126);
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void GXMenuItemLabel::setString(const char* label)
{
    if (GXLabelProtocol* text = dynamic_cast<GXLabelProtocol*>(m_pLabel)) {
        text->setString(label);
        // New text can change the label's size, and rect() works from the item's own content size.
        setContentSize(m_pLabel->getContentSize());
    }
}

void GXMenuItemLabel::setLabel(GXNode* label)
{
    // Without this check the current label would be added a second time and then removed.
    if (label == m_pLabel)
        return;
    if (label) {
        addChild(label, label->getZOrder(), label->getTag());
        label->setAnchorPoint(GXPoint(0, 0));
        setContentSize(label->getContentSize());
    }
    if (m_pLabel)
        removeChild(m_pLabel, true);
    m_pLabel = label;
}

void GXMenuItemLabel::activate()
{
    if (!m_bEnabled)
        return;
    // Ends the press zoom, and any other action on the item, so the selector finds it at its
    // resting scale.
    stopAllActions();
    setScale(m_fOriginalScale);
    GXMenuItem::activate();
}

void GXMenuItemLabel::selected()
{
    if (!m_bEnabled)
        return;
    GXMenuItem::selected();
    // A zoom still running means the current scale is in between. Pressed again at 1.1 while
    // shrinking to 1.0, the item keeps 1.0 as its base and grows to 1.2, not to 1.32.
    if (GXAction* zoom = getActionByTag(kGXZoomActionTag))
        stopAction(zoom);
    else
        m_fOriginalScale = getScale();
    GXAction* zoom = GXScaleTo::create(kZoomDuration, m_fOriginalScale * kZoomFactor);
    zoom->setTag(kGXZoomActionTag);
    runAction(zoom);
}

void GXMenuItemLabel::unselected()
{
    if (!m_bEnabled)
        return;
    GXMenuItem::unselected();
    stopActionByTag(kGXZoomActionTag);
    GXAction* zoom = GXScaleTo::create(kZoomDuration, m_fOriginalScale);
    zoom->setTag(kGXZoomActionTag);
    runAction(zoom);
}

void GXMenuItemLabel::setEnabled(bool enabled)
{
    // Only a real change touches the colours; disabling twice would otherwise save the disabled
    // colour as the one to restore.
    if (m_bEnabled != enabled) {
        if (GXRGBAProtocol* coloured = dynamic_cast<GXRGBAProtocol*>(m_pLabel)) {
            if (!enabled) {
                m_tColorBackup = coloured->getColor();
                coloured->setColor(m_tDisabledColor);
            } else {
                coloured->setColor(m_tColorBackup);
            }
        }
    }
    GXMenuItem::setEnabled(enabled);
}

}  // namespace gx
