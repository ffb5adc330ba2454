/*
 * Shows a menu entry as one of up to three child images. The setters put each image in its slot
 * through replaceImage and then recompute what is visible from the enabled flag, while selected
 * and unselected switch the images directly during a press. The normal image sets the item's size
 * and stands in for a missing selected or disabled one.
 */
#include "gx/menu_nodes/GXMenuItemSprite.h"

namespace gx {

namespace {

enum {
    kNormalTag = 0x1,
    kSelectedTag = 0x2,
    kDisableTag = 0x3,
};

// Accepts an empty slot, so callers need not check which images exist.
void show(GXNode* image, bool visible)
{
    if (image)
        image->setVisible(visible);
}

}  // namespace

GXMenuItemSprite* GXMenuItemSprite::create(GXNode* normalSprite, GXNode* selectedSprite, GXNode* disabledSprite)
{
    return create(normalSprite, selectedSprite, disabledSprite, nullptr, nullptr);
}

GXMenuItemSprite* GXMenuItemSprite::create(GXNode* normalSprite, GXNode* selectedSprite, GXObject* target,
                                           ObjectSelector selector)
{
    return create(normalSprite, selectedSprite, nullptr, target, selector);
}

GXMenuItemSprite* GXMenuItemSprite::create(GXNode* normalSprite, GXNode* selectedSprite, GXNode* disabledSprite,
                                           GXObject* target, ObjectSelector selector)
{
    GXMenuItemSprite* item = new GXMenuItemSprite();
    if (!item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool GXMenuItemSprite::initWithNormalSprite(GXNode* normalSprite, GXNode* selectedSprite, GXNode* disabledSprite,
                                            GXObject* target, ObjectSelector selector)
{
    // Enables the item before the setters run, since they choose the visible image by that flag.
    initWithTarget(target, selector);
    // The normal image goes in first because the other two setters compare against it. With the
    // same node given as normal and selected, the selected slot stays null and a press goes on
    // showing the normal image.
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (m_pNormalImage)
        setContentSize(m_pNormalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void GXMenuItemSprite::replaceImage(GXNode** slot, GXNode* image, int tag)
{
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(GXPoint(0, 0));
    }
    // For a moment the old and new images are both children with the same tag, so the old one is
    // removed by pointer, not by tag.
    if (*slot)
        removeChild(*slot, true);
    *slot = image;
}

void GXMenuItemSprite::setNormalImage(GXNode* image)
{
    // Giving the current image again must stop here: replaceImage would add it anew and then
    // remove it as the old one.
    if (image == m_pNormalImage)
        return;
    replaceImage(&m_pNormalImage, image, kNormalTag);
    if (m_pNormalImage)
        setContentSize(m_pNormalImage->getContentSize());
    updateImagesVisibility();
}

void GXMenuItemSprite::setSelectedImage(GXNode* image)
{
    if (image == m_pNormalImage || image == m_pSelectedImage)
        return;
    replaceImage(&m_pSelectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void GXMenuItemSprite::setDisabledImage(GXNode* image)
{
    if (image == m_pNormalImage || image == m_pDisabledImage)
        return;
    replaceImage(&m_pDisabledImage, image, kDisableTag);
    updateImagesVisibility();
}

void GXMenuItemSprite::updateImagesVisibility()
{
    // Without a disabled image this is false even for a disabled item, so the normal image remains
    // visible.
    const bool showDisabled = !m_bEnabled && m_pDisabledImage;
    show(m_pNormalImage, !showDisabled);
    // Hidden even during a press: replacing an image then brings back the resting look until the
    // next selected().
    show(m_pSelectedImage, false);
    show(m_pDisabledImage, showDisabled);
}

void GXMenuItemSprite::selected()
{
    GXMenuItem::selected();
    // Without a normal image a press sets the flag but leaves the images as they are.
    if (!m_pNormalImage)
        return;
    show(m_pDisabledImage, false);
    if (m_pSelectedImage) {
        show(m_pNormalImage, false);
        show(m_pSelectedImage, true);
    } else {
        show(m_pNormalImage, true);
    }
}

void GXMenuItemSprite::unselected()
{
    GXMenuItem::unselected();
    if (!m_pNormalImage)
        return;
    show(m_pNormalImage, true);
    show(m_pSelectedImage, false);
    show(m_pDisabledImage, false);
}

void GXMenuItemSprite::setEnabled(bool enabled)
{
    // Recomputing hides the selected image, so enabling an already enabled item in mid-press must
    // not get that far.
    if (m_bEnabled == enabled)
        return;
    GXMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace gx
