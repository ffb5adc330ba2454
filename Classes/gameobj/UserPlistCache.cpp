/*
 * Remembers the paths of loaded sheets in a sorted set, so a sheet noted twice is still removed
 * just once.
 */
#include "Classes/gameobj/UserPlistCache.h"

#include "gx/sprite_nodes/GXSpriteFrameCache.h"

void UserPlistCache::AddPlist(const std::string& path)
{
    m_plists.insert(path);
}

void UserPlistCache::RemoveAllPlist()
{
    gx::GXSpriteFrameCache* const cache = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    for (const std::string& path : m_plists)
        cache->removeSpriteFramesFromFile(path.c_str());
    m_plists.clear();
}
