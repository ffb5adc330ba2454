#ifndef GX_SPRITE_NODES_GXSPRITEFRAMECACHE_H
#define GX_SPRITE_NODES_GXSPRITEFRAMECACHE_H

#include "gx/cocoa/GXObject.h"

#include <map>
#include <set>
#include <string>

namespace gx {

class GXDictionary;
class GXSpriteFrame;
class GXTexture2D;

// The process-wide store of sprite frames by name, filled from sprite-sheet
// property lists of formats 0 to 3. The first sheet to define a name keeps
// it. Main thread only.
class GXSpriteFrameCache : public GXObject {
public:
    static GXSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    ~GXSpriteFrameCache() override;

    // Reads the sheet and its texture (the sheet's "textureFileName" beside
    // the plist, else the plist name with ".png" for its extension) once per
    // plist name as given. Every sheet read, here and by the removals, reads
    // the file; a file whose bytes did not change since it was last read is
    // not parsed again. Nothing is added, and the name stays unrecorded,
    // when the plist cannot be read or the texture cannot be loaded.
    void addSpriteFramesWithFile(const char* plist);
    // These two never record the plist name as loaded.
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFramesWithFile(const char* plist, GXTexture2D* texture);
    // A sheet of a format other than 0 to 3 adds nothing.
    void addSpriteFramesWithDictionary(GXDictionary* dictionary, GXTexture2D* texture);
    // Replaces any frame stored under the name.
    void addSpriteFrame(GXSpriteFrame* frame, const char* frameName);

    // The frame of the name, else of the frame name the alias stands for;
    // null when there is none.
    GXSpriteFrame* spriteFrameByName(const char* name);

    // Forgets the sheets read as well.
    void removeSpriteFrames();
    // Drops every frame nothing but the cache holds.
    void removeUnusedSpriteFrames();
    // An alias removes the frame it stands for; the alias itself stays.
    void removeSpriteFrameByName(const char* name);
    void removeSpriteFramesFromFile(const char* plist);
    // Aliases stay.
    void removeSpriteFramesFromDictionary(GXDictionary* dictionary);
    void removeSpriteFramesFromTexture(GXTexture2D* texture);

private:
    GXSpriteFrameCache();

    // The sheet in the plist's file, kept by the cache; null when the file
    // cannot be read or holds no dictionary.
    GXDictionary* sheetOf(const char* plist);
    void forgetSheets();

    struct SheetFile {
        std::string bytes;
        GXDictionary* sheet;  // retained
    };
    std::map<std::string, SheetFile> m_sheetFiles;  // by full path
    GXDictionary* m_pSpriteFrames;
    GXDictionary* m_pSpriteFramesAliases;
    std::set<std::string>* m_pLoadedFileNames;
};

}  // namespace gx

#endif
