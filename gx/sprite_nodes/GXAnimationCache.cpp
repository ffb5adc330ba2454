/*
 * Turns animation property lists into GXAnimation objects and keeps them in a dictionary under
 * their names. A file is read into a dictionary, its sprite sheets are loaded into the shared
 * sprite frame cache, and then the parser for its format looks the frames up there by name.
 * Entries of the wrong type and frames that are not found are skipped, so a partly usable list
 * still gives what it can. Results of both parsers go through addAnimation, which replaces an
 * earlier animation of the same name.
 */
#include "gx/sprite_nodes/GXAnimationCache.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXAnimation.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <string>

namespace gx {

namespace {

GXAnimationCache* s_sharedAnimationCache = nullptr;

// The frame is autoreleased, so it lives on only if the caller stores it, as both parsers do by
// adding it to an array at once.
GXAnimationFrame* newAnimationFrame(GXSpriteFrame* spriteFrame, float delayUnits, GXDictionary* userInfo)
{
    GXAnimationFrame* frame = new GXAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    frame->autorelease();
    return frame;
}

}  // namespace

GXAnimationCache::GXAnimationCache() : m_pAnimations(new GXDictionary()) {}

GXAnimationCache::~GXAnimationCache()
{
    m_pAnimations->release();
}

GXAnimationCache* GXAnimationCache::sharedAnimationCache()
{
    if (!s_sharedAnimationCache)
        s_sharedAnimationCache = new GXAnimationCache();
    return s_sharedAnimationCache;
}

void GXAnimationCache::purgeSharedAnimationCache()
{
    // Drops only the reference held here; the next sharedAnimationCache call makes a new, empty
    // cache. A pointer to the old cache must not be used after this unless it was retained.
    if (s_sharedAnimationCache)
        s_sharedAnimationCache->release();
    s_sharedAnimationCache = nullptr;
}

void GXAnimationCache::addAnimation(GXAnimation* animation, const char* name)
{
    // A null animation or name is ignored, and whatever is stored stays as it was.
    if (animation && name)
        m_pAnimations->setObject(animation, name);
}

void GXAnimationCache::removeAnimationByName(const char* name)
{
    if (name)
        m_pAnimations->removeObjectForKey(name);
}

GXAnimation* GXAnimationCache::animationByName(const char* name)
{
    return name ? static_cast<GXAnimation*>(m_pAnimations->objectForKey(name)) : nullptr;
}

void GXAnimationCache::addAnimationsWithFile(const char* plist)
{
    if (!plist)
        return;
    // The name is resolved to a full path before reading, while the log message below shows the
    // name as the caller gave it.
    const std::string path = GXFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    GXDictionary* dictionary = GXDictionary::createWithContentsOfFile(path.c_str());
    if (!dictionary) {
        GXLog("cannot read the animation file %s", plist);
        return;
    }
    addAnimationsWithDictionary(dictionary);
}

void GXAnimationCache::addAnimationsWithDictionary(GXDictionary* dictionary)
{
    GXDictionary* animations =
        dictionary ? dynamic_cast<GXDictionary*>(dictionary->objectForKey("animations")) : nullptr;
    if (!animations)
        return;
    // A list without a properties dictionary is taken as format 1.
    int format = 1;
    if (GXDictionary* properties = dynamic_cast<GXDictionary*>(dictionary->objectForKey("properties"))) {
        format = properties->valueForKey("format")->intValue();
        // The sheets must be loaded before parsing, since both parsers find sprite frames by name
        // in the cache that this fills. Without it, their frames would be found only if something
        // else had loaded them.
        if (GXArray* sheets = dynamic_cast<GXArray*>(properties->objectForKey("spritesheets"))) {
            for (unsigned int i = 0; i < sheets->count(); ++i) {
                if (GXString* sheet = dynamic_cast<GXString*>(sheets->objectAtIndex(i)))
                    GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet->getCString());
            }
        }
    }
    // Any other format number adds no animations, though its sheets have been loaded by now.
    if (format == 1)
        parseVersion1(animations);
    else if (format == 2)
        parseVersion2(animations);
}

// Format 1 lists plain frame names, each shown for one unit, with the delay as the seconds of a
// unit. Four names with a delay of 0.2, one of them unknown, give three frames and 0.6 seconds.
void GXAnimationCache::parseVersion1(GXDictionary* animations)
{
    GXSpriteFrameCache* frameCache = GXSpriteFrameCache::sharedSpriteFrameCache();
    for (const GXDictElement& element : *animations) {
        GXDictionary* entry = dynamic_cast<GXDictionary*>(element.getObject());
        GXArray* frameNames = entry ? dynamic_cast<GXArray*>(entry->objectForKey("frames")) : nullptr;
        if (!frameNames)
            continue;
        const float delay = entry->valueForKey("delay")->floatValue();
        GXArray* frames = GXArray::createWithCapacity(frameNames->count());
        for (unsigned int i = 0; i < frameNames->count(); ++i) {
            GXString* name = dynamic_cast<GXString*>(frameNames->objectAtIndex(i));
            GXSpriteFrame* spriteFrame = name ? frameCache->spriteFrameByName(name->getCString()) : nullptr;
            if (spriteFrame)
                frames->addObject(newAnimationFrame(spriteFrame, 1, nullptr));
        }
        // With no frame found nothing is stored, so an earlier animation of this name stays in
        // place. Format 2 has no such check and stores the entry even when it is empty.
        if (frames->count() == 0)
            continue;
        addAnimation(GXAnimation::create(frames, delay, 1), element.getStrKey());
    }
}

// Format 2 gives each frame its own number of units, plus a loop count and the restore flag for
// the whole animation. A frame of 2 units at 0.1 seconds a unit is shown for 0.2 seconds.
void GXAnimationCache::parseVersion2(GXDictionary* animations)
{
    GXSpriteFrameCache* frameCache = GXSpriteFrameCache::sharedSpriteFrameCache();
    for (const GXDictElement& element : *animations) {
        GXDictionary* entry = dynamic_cast<GXDictionary*>(element.getObject());
        GXArray* frameList = entry ? dynamic_cast<GXArray*>(entry->objectForKey("frames")) : nullptr;
        if (!frameList)
            continue;
        GXString* loops = entry->valueForKey("loops");
        const bool restore = entry->valueForKey("restoreOriginalFrame")->boolValue();
        GXArray* frames = GXArray::createWithCapacity(frameList->count());
        for (unsigned int i = 0; i < frameList->count(); ++i) {
            GXDictionary* frameEntry = dynamic_cast<GXDictionary*>(frameList->objectAtIndex(i));
            if (!frameEntry)
                continue;
            GXSpriteFrame* spriteFrame = frameCache->spriteFrameByName(frameEntry->valueForKey("spriteframe")->getCString());
            if (!spriteFrame)
                continue;
            // The notification dictionary becomes the frame's user info; if it is missing or of
            // another type, the cast gives null and the frame has none.
            frames->addObject(newAnimationFrame(spriteFrame, frameEntry->valueForKey("delayUnits")->floatValue(),
                                                dynamic_cast<GXDictionary*>(frameEntry->objectForKey("notification"))));
        }
        GXAnimation* animation = new GXAnimation();
        // A loops value of no length means one pass; otherwise its number is taken as it stands,
        // so 3 gives three and 0 gives 0.
        animation->initWithAnimationFrames(frames, entry->valueForKey("delayPerUnit")->floatValue(),
                                           loops->length() == 0 ? 1u : static_cast<unsigned int>(loops->intValue()));
        animation->setRestoreOriginalFrame(restore);
        addAnimation(animation, element.getStrKey());
        // The dictionary keeps the stored animation alive, so the reference from new is given up
        // here.
        animation->release();
    }
}

}  // namespace gx
