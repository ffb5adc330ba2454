/*
 * Small helpers that fill a card's detail nodes with stars, text, an exp bar and pictures. They
 * hold no state between calls, apart from what they leave in the nodes, such as the tagged "Max"
 * label.
 */
#include "Classes/scene/sublayer/CardDetailSupport.h"

#include "Classes/gameobj/IUpgradeable.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cstdio>

namespace carddetail {

namespace {
constexpr int kStars = 5;
}

// A quality of 3 shows stars 1 to 3 and hides 4 and 5; 0 or less hides all five.
void ShowStars(const Nodes& nodes, int quality)
{
    for (int i = 1; i <= kStars; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "sprite_star%d", i);
        SetVisible(uifile::Find(nodes, name), i <= quality);
    }
}

void SetWrappedText(gx::GXNode* label, gx::GXNode* holder, const char* text)
{
    if (auto* ttf = dynamic_cast<gx::GXLabelTTF*>(label)) {
        // A height of 0 sets no limit, so only the width wraps the text.
        if (holder)
            ttf->setDimensions(gx::GXSize(holder->getContentSize().width, 0));
    }
    uifile::SetText(label, text, true);
}

void ShowExpBar(gx::GXNode* bar, IUpgradeable& card)
{
    if (!bar)
        return;
    if (card.GetLevel() == card.GetMaxLevel()) {
        bar->setScaleX(1.0f);
        // The tag finds a label left by an earlier call, so repeated calls do not stack labels.
        if (bar->getChildByTag(kMaxLabelTag))
            return;
        gx::GXLabelTTF* max = gx::GXLabelTTF::create("Max", "Arial-BoldMT", 30);
        if (!max)
            return;
        max->setColor(gx::gxWHITE);
        max->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
        const gx::GXSize size = bar->getContentSize();
        max->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
        bar->addChild(max, 1, kMaxLabelTag);
        return;
    }
    // Anchored at its left edge, the bar shrinks towards the left. The ratio is held to 0 to 1, so
    // 1.3 still draws a full bar.
    bar->setAnchorPoint(gx::GXPoint(0.0f, 0.5f));
    float ratio = card.GetNextLevelRatio();
    ratio = ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
    bar->setScaleX(ratio);
}

void ShowPicture(gx::GXNode* holder, gx::GXSpriteFrame* picture, bool centred)
{
    if (!holder)
        return;
    // Cleared before the picture is tested, so a null picture leaves the holder empty.
    holder->removeAllChildrenWithCleanup(true);
    if (!picture)
        return;
    gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(picture);
    const gx::GXSize size = holder->getContentSize();
    sprite->setAnchorPoint(centred ? gx::GXPoint(0.5f, 0.5f) : gx::GXPoint(0, 0));
    sprite->setPosition(centred ? gx::GXPoint(size.width / 2, size.height / 2) : gx::GXPoint(0, 0));
    holder->addChild(sprite);
}

// Unlike ShowPicture, a null frame keeps the present picture.
void ShowFrame(gx::GXNode* sprite, gx::GXSpriteFrame* frame)
{
    if (auto* shown = dynamic_cast<gx::GXSprite*>(sprite)) {
        if (frame)
            shown->setDisplayFrame(frame);
    }
}

gx::GXSpriteFrame* CachedFrame(const char* name)
{
    if (!name || !*name)
        return nullptr;
    return gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
}

void SetVisible(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void Disable(gx::GXNode* node)
{
    if (auto* control = dynamic_cast<gx::extension::GXControl*>(node))
        control->setEnabled(false);
}

}  // namespace carddetail
