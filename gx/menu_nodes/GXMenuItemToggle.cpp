/*
 * Cycles through a list of menu items, showing one at a time as a child with a fixed tag.
 * Activation moves to the next item and then calls the toggle's own target; the sub-items' targets
 * are not called. Presses are passed on to the item shown, while enabling and disabling reach the
 * whole list.
 */
#include "gx/menu_nodes/GXMenuItemToggle.h"

#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXCommon.h"

namespace gx {

namespace {

// Lies outside the list, so selectedItem() gives null until an item has been shown.
constexpr unsigned int kNoIndex = 0xFFFFFFFF;

}  // namespace

GXMenuItemToggle::~GXMenuItemToggle()
{
    if (m_pSubItems)
        m_pSubItems->release();
}

GXMenuItemToggle* GXMenuItemToggle::create(GXMenuItem* item)
{
    GXMenuItemToggle* toggle = new GXMenuItemToggle();
    if (!toggle->initWithItem(item)) {
        delete toggle;
        return nullptr;
    }
    toggle->autorelease();
    return toggle;
}

bool GXMenuItemToggle::initWithItem(GXMenuItem* item)
{
    initWithTarget(nullptr, nullptr);
    setSubItems(GXArray::create());
    if (item)
        addSubItem(item);
    // Set so that index 0 counts as a change; otherwise setSelectedIndex could return early and
    // show nothing.
    m_uSelectedIndex = kNoIndex;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void GXMenuItemToggle::addSubItem(GXMenuItem* item)
{
    if (!item)
        return;
    if (!m_pSubItems)
        setSubItems(GXArray::create());
    m_pSubItems->addObject(item);
}

void GXMenuItemToggle::setSubItems(GXArray* subItems)
{
    // The new array is retained before the old is released, so passing the array already held
    // cannot destroy it. The shown child and the index are left alone.
    if (subItems)
        subItems->retain();
    if (m_pSubItems)
        m_pSubItems->release();
    m_pSubItems = subItems;
}

void GXMenuItemToggle::setSelectedIndex(unsigned int index)
{
    const unsigned int count = m_pSubItems ? m_pSubItems->count() : 0;
    if (index == m_uSelectedIndex || count == 0)
        return;
    if (index >= count) {
        GXLog("a toggle of %u items cannot show item %u", count, index);
        return;
    }
    m_uSelectedIndex = index;
    // Taken out without cleanup, because the item stays in the list and may be shown again.
    if (GXNode* current = getChildByTag(kGXCurrentItemTag))
        current->removeFromParentAndCleanup(false);
    GXMenuItem* item = static_cast<GXMenuItem*>(m_pSubItems->objectAtIndex(index));
    addChild(item, 0, kGXCurrentItemTag);
    const GXSize size = item->getContentSize();
    setContentSize(size);
    // Items are anchored at their middle, so half the size makes the item fill the toggle: 40 by
    // 20 puts it at (20, 10).
    item->setPosition(GXPoint(size.width / 2, size.height / 2));
}

GXMenuItem* GXMenuItemToggle::selectedItem()
{
    if (!m_pSubItems || m_uSelectedIndex >= m_pSubItems->count())
        return nullptr;
    return static_cast<GXMenuItem*>(m_pSubItems->objectAtIndex(m_uSelectedIndex));
}

void GXMenuItemToggle::activate()
{
    if (!m_bEnabled)
        return;
    const unsigned int count = m_pSubItems ? m_pSubItems->count() : 0;
    // The switch comes before the callback, so the selector already sees the new index. Three
    // items go 0, 1, 2, 0. From kNoIndex the unsigned sum wraps to 0, so a toggle created empty
    // and filled later shows its first item.
    if (count > 0)
        setSelectedIndex((m_uSelectedIndex + 1) % count);
    GXMenuItem::activate();
}

void GXMenuItemToggle::selected()
{
    GXMenuItem::selected();
    if (GXMenuItem* item = selectedItem())
        item->selected();
}

void GXMenuItemToggle::unselected()
{
    GXMenuItem::unselected();
    if (GXMenuItem* item = selectedItem())
        item->unselected();
}

void GXMenuItemToggle::setEnabled(bool enabled)
{
    if (m_bEnabled == enabled)
        return;
    GXMenuItem::setEnabled(enabled);
    // Hidden items are included, so the next one shown has the same state as the toggle.
    for (unsigned int i = 0; m_pSubItems && i < m_pSubItems->count(); ++i)
        static_cast<GXMenuItem*>(m_pSubItems->objectAtIndex(i))->setEnabled(enabled);
}

}  // namespace gx
