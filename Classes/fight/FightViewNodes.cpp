/*
 * Small helpers that show, hide, fill and centre scene nodes, plus one that loads a UI file into a
 * dialog. The overloads that take a name look up the node or frame and pass it to the overload
 * that takes pointers. The null checks sit there, so a layout without that node simply skips the
 * step.
 */
#include "Classes/fight/FightViewNodes.h"

#include "Classes/scene/dlg/CModalLayer.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

namespace fightview {

void SetShown(gx::GXNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void SetShown(const NodeMap& nodes, const std::string& name, bool shown)
{
    SetShown(uifile::Find(nodes, name), shown);
}

bool ShowFrame(gx::GXNode* sprite, gx::GXSpriteFrame* frame)
{
    auto* target = dynamic_cast<gx::GXSprite*>(sprite);
    if (!target || !frame)
        return false;
    target->setDisplayFrame(frame);
    return true;
}

bool ShowFrame(gx::GXNode* sprite, const char* frameName)
{
    // An empty name, such as entry 0 of the icon tables, counts as no frame and never reaches the
    // cache.
    if (!frameName || !*frameName)
        return false;
    return ShowFrame(sprite, gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

void AddCentredSprite(gx::GXNode* holder, gx::GXSpriteFrame* frame)
{
    if (!holder || !frame)
        return;
    gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(frame);
    if (!sprite)
        return;
    const gx::GXSize size = holder->getContentSize();
    sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    // Half the holder's content size is its centre: a 100 by 60 holder puts the sprite at (50,
    // 30).
    sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    holder->addChild(sprite);
}

void WrapAt(gx::GXNode* label, gx::GXNode* area)
{
    auto* system = dynamic_cast<gx::GXLabelTTF*>(label);
    if (system && area)
        system->setDimensions(gx::GXSize(area->getContentSize().width, 0));
}

std::string Number(int value)
{
    return std::to_string(value);
}

uifile::Read ReadCentred(CModalLayer* dialog, gx::extension::GXBMemberVariableAssigner* assigner,
                         gx::extension::GXBSelectorResolver* resolver, const char* path, int z)
{
    uifile::Read read = uifile::ReadFile(path, dialog, assigner, resolver, uifile::ScreenSize());
    dialog->AddPlist(read.sheets);
    uifile::AddCentred(read, dialog, z);
    return read;
}

}  // namespace fightview
