#ifndef GX_SPRITE_NODES_GXANIMATIONCACHE_H
#define GX_SPRITE_NODES_GXANIMATIONCACHE_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXAnimation;
class GXDictionary;

// The process-wide store of frame animations by name, filled from animation
// property lists of formats 1 and 2 (which first load the sprite sheets they
// name). Main thread only.
class GXAnimationCache : public GXObject {
public:
    static GXAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    ~GXAnimationCache() override;

    // Replaces any animation stored under the name.
    void addAnimation(GXAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    // Null when none is stored under the name.
    GXAnimation* animationByName(const char* name);

    // A file that cannot be read adds nothing.
    void addAnimationsWithFile(const char* plist);
    void addAnimationsWithDictionary(GXDictionary* dictionary);

private:
    GXAnimationCache();

    void parseVersion1(GXDictionary* animations);
    void parseVersion2(GXDictionary* animations);

    GXDictionary* m_pAnimations;
};

}  // namespace gx

#endif
