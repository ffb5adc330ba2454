#ifndef CLASSES_GAMEOBJ_USERPLISTCACHE_H
#define CLASSES_GAMEOBJ_USERPLISTCACHE_H

#include "gx/support/Singleton.h"

#include <set>
#include <string>

// The icon sprite sheets loaded on demand since the last release, so that
// the next screen to go away releases them together. Holds only the paths;
// frames and textures stay with the engine's caches.
class UserPlistCache : public Singleton<UserPlistCache> {
public:
    // Notes a sheet the caller has had the sprite-frame cache load; each path once.
    void AddPlist(const std::string& path);
    // Removes the frames of every noted sheet, in ascending path order, then
    // forgets them all.
    void RemoveAllPlist();

    const std::set<std::string>& GetAllPlist() const { return m_plists; }

private:
    std::set<std::string> m_plists;
};

#endif
