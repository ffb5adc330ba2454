/*
 * Fills star rows and picture holders for card layouts and narrows wide amounts for int labels. No
 * state is kept between calls, so each function can be run again on the same nodes to refresh
 * them.
 */
#include "Classes/scene/sublayer/CardNodes.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <climits>
#include <cstdio>

namespace cardnodes {

namespace {

constexpr int kStars = 5;

}  // namespace

void ShowStars(const NodeMap& nodes, const char* format, int quality)
{
    char name[32];
    for (int star = 1; star <= kStars; ++star) {
        std::snprintf(name, sizeof name, format, star);
        // A layout without this star is skipped. Quality 3 shows stars 1 to 3 and hides 4 and 5,
        // whatever an earlier card left there.
        if (gx::GXNode* node = uifile::Find(nodes, name))
            node->setVisible(star <= quality);
    }
}

void PutCentred(gx::GXNode* holder, gx::GXSpriteFrame* frame, float scale)
{
    if (!holder)
        return;
    // Emptying comes before the frame test, so a null frame clears the previous picture.
    holder->removeAllChildrenWithCleanup(true);
    if (!frame)
        return;
    gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    const gx::GXSize size = holder->getContentSize();
    sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    sprite->setScale(scale);
    holder->addChild(sprite);
}

int ClampToInt(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace cardnodes
