/*
 * Looks sprite frames and shader programs up by name in the engine's shared caches and puts them
 * on nodes. It keeps no state and loads nothing: a frame has to be in the cache before Show can
 * use it.
 */
#include "Classes/fight/FightFrames.h"

#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

namespace fightframes {

bool Show(gx::GXNode* node, const char* frameName)
{
    if (!node || !frameName)
        return false;
    gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame)
        return false;
    // Tried one after the other because the two classes take a frame through different methods.
    if (auto* nine = dynamic_cast<gx::extension::GXScale9Sprite*>(node)) {
        nine->setSpriteFrame(frame);
        return true;
    }
    if (auto* sprite = dynamic_cast<gx::GXSprite*>(node)) {
        sprite->setDisplayFrame(frame);
        return true;
    }
    return false;
}

void SetProgram(gx::GXNode* node, const char* programKey)
{
    if (!node)
        return;
    gx::GXGLProgram* program = gx::GXShaderCache::sharedShaderCache()->programForKey(programKey);
    if (!program)
        return;
    node->setShaderProgram(program);
}

void SetVisible(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

}  // namespace fightframes
