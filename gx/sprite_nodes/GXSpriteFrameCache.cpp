/*
 * Fills a dictionary of frames by name from sprite-sheet property lists and answers lookups by
 * frame name or alias. A load by plist name passes from sheetOf, which reads and parses the file,
 * through the texture cache to addSpriteFramesWithDictionary, which makes a frame from the values
 * readFrame takes out of each entry. The set of loaded plist names has to give up a name before
 * that sheet can be loaded again by name alone, so several removals clear it. Parsed sheets are
 * kept as well, letting a load and a later removal share one parse.
 */
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXGeometryParser.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

#include <cmath>

namespace gx {

namespace {

GXSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// The characters belong to the string object in the dictionary's hands, so callers parse or copy
// them at once.
const char* text(GXDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->getCString();
}

float number(GXDictionary* dictionary, const char* key)
{
    return dictionary->valueForKey(key)->floatValue();
}

// An integer read with its sign dropped.
float magnitude(GXDictionary* dictionary, const char* key)
{
    return std::fabs(static_cast<float>(dictionary->valueForKey(key)->intValue()));
}

// One frame entry of a sheet, in pixels.
struct FrameValues {
    GXRect rect;
    bool rotated = false;
    GXPoint offset;
    GXSize originalSize;
};

// Expects a format from 0 to 3: anything above 2 is read with the keys of format 3, so the range
// is checked by the caller. Formats 0 and 1 leave the frame unrotated, the latter without looking
// at its "rotated" key.
FrameValues readFrame(GXDictionary* entry, int format)
{
    FrameValues values;
    if (format == 0) {
        values.rect = GXRect(number(entry, "x"), number(entry, "y"), number(entry, "width"), number(entry, "height"));
        values.offset = GXPoint(number(entry, "offsetX"), number(entry, "offsetY"));
        // An original width stored as -64 becomes 64, while the rect and the offset keep their
        // signs and fractions.
        values.originalSize = GXSize(magnitude(entry, "originalWidth"), magnitude(entry, "originalHeight"));
    } else if (format == 1 || format == 2) {
        values.rect = GXRectFromString(text(entry, "frame"));
        values.rotated = format == 2 && entry->valueForKey("rotated")->boolValue();
        values.offset = GXPointFromString(text(entry, "offset"));
        values.originalSize = GXSizeFromString(text(entry, "sourceSize"));
    } else {
        const GXSize size = GXSizeFromString(text(entry, "spriteSize"));
        const GXRect textureRect = GXRectFromString(text(entry, "textureRect"));
        // The position comes from textureRect but the size from spriteSize: "{{2,4},{30,20}}" with
        // a spriteSize of "{20,30}" gives the rect 2, 4, 20, 30.
        values.rect = GXRect(textureRect.origin.x, textureRect.origin.y, size.width, size.height);
        values.rotated = entry->valueForKey("textureRotated")->boolValue();
        values.offset = GXPointFromString(text(entry, "spriteOffset"));
        values.originalSize = GXSizeFromString(text(entry, "spriteSourceSize"));
    }
    return values;
}

std::string fullPathOf(const char* plist)
{
    return GXFileUtils::sharedFileUtils()->fullPathForFilename(plist);
}

}  // namespace

GXSpriteFrameCache::GXSpriteFrameCache()
    : m_pSpriteFrames(new GXDictionary()),
      m_pSpriteFramesAliases(new GXDictionary()),
      m_pLoadedFileNames(new std::set<std::string>())
{
}

GXSpriteFrameCache::~GXSpriteFrameCache()
{
    forgetSheets();
    m_pSpriteFrames->release();
    m_pSpriteFramesAliases->release();
    delete m_pLoadedFileNames;
}

GXSpriteFrameCache* GXSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!s_sharedSpriteFrameCache)
        s_sharedSpriteFrameCache = new GXSpriteFrameCache();
    return s_sharedSpriteFrameCache;
}

void GXSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    if (s_sharedSpriteFrameCache)
        s_sharedSpriteFrameCache->release();
    // Without this the next sharedSpriteFrameCache would hand out the released object; null makes
    // it build a new, empty cache.
    s_sharedSpriteFrameCache = nullptr;
}

// Reads the file on each call and compares its bytes with those of the last parse, so an edited
// sheet is noticed without timestamps. The caller gets a borrowed pointer: it must not release it,
// and must retain it to keep it past the next read or forgetSheets.
GXDictionary* GXSpriteFrameCache::sheetOf(const char* plist)
{
    const std::string path = fullPathOf(plist);
    unsigned long size = 0;
    unsigned char* data = GXFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    const bool read = data != nullptr;
    // Copied with its explicit size, so zero bytes do not cut the data short, and so the buffer
    // can be freed before the paths split.
    const std::string bytes = read ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    delete[] data;
    auto known = m_sheetFiles.find(path);
    if (known != m_sheetFiles.end()) {
        if (read && known->second.bytes == bytes)
            return known->second.sheet;
        // The file changed or can no longer be read, so the old sheet gives up its reference
        // before its entry, the only record of the pointer, is erased.
        known->second.sheet->release();
        m_sheetFiles.erase(known);
    }
    if (!read)
        return nullptr;
    GXDictionary* sheet = GXFileUtils::sharedFileUtils()->createGXDictionaryWithData(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    // The entry takes over the reference that came with the new dictionary. Data that does not
    // parse is not stored, so the next call tries again.
    if (sheet)
        m_sheetFiles.emplace(path, SheetFile{bytes, sheet});
    return sheet;
}

void GXSpriteFrameCache::forgetSheets()
{
    // The map holds plain pointers, so clearing it alone would leak the sheets.
    for (auto& file : m_sheetFiles)
        file.second.sheet->release();
    m_sheetFiles.clear();
}

void GXSpriteFrameCache::addSpriteFramesWithFile(const char* plist)
{
    if (!plist || m_pLoadedFileNames->count(plist) != 0)
        return;
    GXDictionary* dictionary = sheetOf(plist);
    if (!dictionary) {
        GXLog("cannot read the sprite sheet %s", plist);
        return;
    }

    std::string texturePath;
    // The cast gives null for a missing entry as well as for one of another type; either way the
    // path stays empty and the plist name decides.
    if (GXDictionary* metadata = dynamic_cast<GXDictionary*>(dictionary->objectForKey("metadata")))
        texturePath = text(metadata, "textureFileName");
    if (!texturePath.empty()) {
        texturePath = GXFileUtils::sharedFileUtils()->fullPathFromRelativeFile(texturePath.c_str(), plist);
    } else {
        const std::string name = plist;
        // "ui/hero.plist" becomes "ui/hero.png"; a name with no dot at all is kept whole, so
        // "hero" becomes "hero.png".
        texturePath = name.substr(0, name.find_last_of('.')) + ".png";
    }

    if (GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(texturePath.c_str())) {
        addSpriteFramesWithDictionary(dictionary, texture);
        m_pLoadedFileNames->insert(plist);
    } else {
        GXLog("cannot load the texture %s of the sprite sheet %s", texturePath.c_str(), plist);
    }
}

void GXSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    if (GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(textureFileName))
        addSpriteFramesWithFile(plist, texture);
    else
        GXLog("cannot load the texture %s of the sprite sheet %s", textureFileName ? textureFileName : "",
              plist ? plist : "");
}

// Does not consult the loaded names, so each call goes through the sheet again and adds just the
// frames whose names are not cached. A null texture is passed on to the new frames.
void GXSpriteFrameCache::addSpriteFramesWithFile(const char* plist, GXTexture2D* texture)
{
    if (!plist)
        return;
    GXDictionary* dictionary = sheetOf(plist);
    if (!dictionary) {
        GXLog("cannot read the sprite sheet %s", plist);
        return;
    }
    addSpriteFramesWithDictionary(dictionary, texture);
}

void GXSpriteFrameCache::addSpriteFramesWithDictionary(GXDictionary* dictionary, GXTexture2D* texture)
{
    if (!dictionary)
        return;
    GXDictionary* metadata = dynamic_cast<GXDictionary*>(dictionary->objectForKey("metadata"));
    GXDictionary* frames = dynamic_cast<GXDictionary*>(dictionary->objectForKey("frames"));
    // A sheet without metadata counts as format 0.
    const int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    if (!frames || frames->count() == 0)
        return;
    if (format < 0 || format > 3) {
        GXLog("sprite sheet format %d is not supported; no frame added", format);
        return;
    }

    for (const GXDictElement& element : *frames) {
        const char* frameName = element.getStrKey();
        GXDictionary* entry = dynamic_cast<GXDictionary*>(element.getObject());
        // Checked before the aliases are read, so an entry whose name is already taken registers
        // none of its aliases either.
        if (!entry || m_pSpriteFrames->objectForKey(frameName))
            continue;
        const FrameValues values = readFrame(entry, format);
        if (format == 3) {
            if (GXArray* aliases = dynamic_cast<GXArray*>(entry->objectForKey("aliases"))) {
                for (unsigned int i = 0; i < aliases->count(); ++i) {
                    // Stores the frame's name, not the frame, so a frame later put under that name
                    // is found through the alias too.
                    if (GXString* alias = dynamic_cast<GXString*>(aliases->objectAtIndex(i)))
                        m_pSpriteFramesAliases->setObject(GXString::create(frameName), alias->getCString());
                }
            }
        }
        GXSpriteFrame* frame = new GXSpriteFrame();
        frame->initWithTexture(texture, values.rect, values.rotated, values.offset, values.originalSize);
        m_pSpriteFrames->setObject(frame, frameName);
        // The dictionary now holds the only reference, which is the count of 1 that
        // removeUnusedSpriteFrames looks for.
        frame->release();
    }
}

void GXSpriteFrameCache::addSpriteFrame(GXSpriteFrame* frame, const char* frameName)
{
    if (frame && frameName)
        m_pSpriteFrames->setObject(frame, frameName);
}

// A frame name wins over an equal alias, and an alias is followed one step only. If its frame has
// been removed, the second lookup finds nothing and the result is null. The frame is not retained
// for the caller; one that keeps just the pointer can lose the frame to removeUnusedSpriteFrames.
GXSpriteFrame* GXSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (!name)
        return nullptr;
    if (GXSpriteFrame* frame = static_cast<GXSpriteFrame*>(m_pSpriteFrames->objectForKey(name)))
        return frame;
    if (GXString* frameName = dynamic_cast<GXString*>(m_pSpriteFramesAliases->objectForKey(name)))
        return static_cast<GXSpriteFrame*>(m_pSpriteFrames->objectForKey(frameName->getCString()));
    return nullptr;
}

void GXSpriteFrameCache::removeSpriteFrames()
{
    forgetSheets();
    m_pSpriteFrames->removeAllObjects();
    m_pSpriteFramesAliases->removeAllObjects();
    m_pLoadedFileNames->clear();
}

void GXSpriteFrameCache::removeUnusedSpriteFrames()
{
    // Names are collected first and removed after the loop, so the dictionary does not change
    // while it is being walked.
    GXArray* unused = GXArray::create();
    for (const GXDictElement& element : *m_pSpriteFrames) {
        if (element.getObject()->retainCount() == 1)
            unused->addObject(GXString::create(element.getStrKey()));
    }
    if (unused->count() == 0)
        return;
    m_pSpriteFrames->removeObjectsForKeys(unused);
    // Frames do not record their plist, so all names are forgotten; loading a sheet again restores
    // its missing frames and skips those still cached. When nothing was unused, the early return
    // leaves the names alone.
    m_pLoadedFileNames->clear();
}

void GXSpriteFrameCache::removeSpriteFrameByName(const char* name)
{
    if (!name)
        return;
    if (GXString* frameName = dynamic_cast<GXString*>(m_pSpriteFramesAliases->objectForKey(name))) {
        // Copied first: the alias entry may be what holds the text.
        const std::string key = frameName->getCString();
        m_pSpriteFrames->removeObjectForKey(key);
        m_pSpriteFramesAliases->removeObjectForKey(key);
    } else {
        m_pSpriteFrames->removeObjectForKey(name);
    }
    m_pLoadedFileNames->clear();
}

void GXSpriteFrameCache::removeSpriteFramesFromFile(const char* plist)
{
    if (!plist)
        return;
    // Erased before the read, so the sheet can be loaded again even if reading it fails now.
    m_pLoadedFileNames->erase(plist);
    GXDictionary* dictionary = sheetOf(plist);
    if (!dictionary) {
        GXLog("cannot read the sprite sheet %s", plist);
        return;
    }
    removeSpriteFramesFromDictionary(dictionary);
}

// Matches by name alone, so a frame goes even if another sheet or addSpriteFrame supplied it. The
// loaded plist names are not touched here; removeSpriteFramesFromFile erases its own beforehand.
void GXSpriteFrameCache::removeSpriteFramesFromDictionary(GXDictionary* dictionary)
{
    GXDictionary* frames = dictionary ? dynamic_cast<GXDictionary*>(dictionary->objectForKey("frames")) : nullptr;
    if (!frames)
        return;
    GXArray* cached = GXArray::create();
    for (const GXDictElement& element : *frames) {
        if (m_pSpriteFrames->objectForKey(element.getStrKey()))
            cached->addObject(GXString::create(element.getStrKey()));
    }
    m_pSpriteFrames->removeObjectsForKeys(cached);
}

void GXSpriteFrameCache::removeSpriteFramesFromTexture(GXTexture2D* texture)
{
    GXArray* onTexture = GXArray::create();
    for (const GXDictElement& element : *m_pSpriteFrames) {
        // For a frame that knows only a file name, getTexture asks the texture cache, so this
        // comparison can load an image. A null argument matches the frames for which getTexture
        // gives null.
        if (static_cast<GXSpriteFrame*>(element.getObject())->getTexture() == texture)
            onTexture->addObject(GXString::create(element.getStrKey()));
    }
    m_pSpriteFrames->removeObjectsForKeys(onTexture);
}

}  // namespace gx
