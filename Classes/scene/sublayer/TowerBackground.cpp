/*
 * Goes from tower number to table row, sheet and frame, and leaves the sprite alone if the row or
 * its name is unusable.
 */
#include "Classes/scene/sublayer/TowerBackground.h"

#include "Classes/fight/FightViewNodes.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/records/Struct_Rushtower.h"

namespace towerview {

void ShowBackground(int tower, gx::GXNode* sprite, std::set<std::string>& sheets)
{
    Struct_Rushtower row;
    if (!fightview::TableRow(tower, row))
        return;
    const std::string& name = row.m_background;
    // The name becomes part of a file path, so separators and ".." are refused. A name "cave"
    // loads "level_bg/cave.plist" and then shows its frame "cave".
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return;
    const std::string sheet = "level_bg/" + name + ".plist";
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(sheet.c_str());
    // The caller's set learns of the sheet so that it can be given back later; a repeat adds
    // nothing.
    sheets.insert(sheet);
    fightview::ShowFrame(sprite, frames->spriteFrameByName(name.c_str()));
}

}  // namespace towerview
