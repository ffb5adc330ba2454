/*
 * Shared helpers that read a GXB UI file into a node tree, place the tree, look up its nodes and
 * handlers, fill its labels and give its sprite sheets back. A Read carries the result of ReadFile
 * to AddCentred, and its sheet names are in the form RemoveFrames takes. The helpers keep no state
 * of their own; they reach the director, the frame and texture caches and the string table through
 * their shared instances.
 */
#include "Classes/scene/sublayer/UIFileSupport.h"

#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/GXDirector.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTextureCache.h"
#include "libs/gamedata/src/CDbStringMgr.h"

#include <cstring>
#include <vector>

namespace uifile {

Read ReadFile(const char* path, gx::GXObject* owner, gx::extension::GXBMemberVariableAssigner* assigner,
              gx::extension::GXBSelectorResolver* resolver, const gx::GXSize& parentSize)
{
    using gx::extension::GXBReader;
    Read read;
    // Made and given back here: a read leaves nothing in the autorelease pool.
    auto* library = new gx::extension::GXNodeLoaderLibrary();
    library->registerDefaultGXNodeLoaders();
    GXBReader* reader = new GXBReader(library, assigner, resolver, nullptr);
    // Drops the creation reference; from here the reader's hold keeps the library alive for the
    // read.
    library->release();
    reader->init();
    read.root = reader->readNodeGraphFromFile(path, owner, parentSize);
    // After a failed read the animation manager stays null and the sheets stay empty, so a caller
    // may pass read.sheets on without testing the root. The sheets are copied before the reader is
    // released.
    if (read.root) {
        read.animationManager = reader->getAnimationManager();
        read.sheets = reader->getLoadedSpriteSheet();
    }
    reader->release();
    return read;
}

gx::GXSize WindowSize()
{
    return gx::GXDirector::sharedDirector()->getWinSize();
}

gx::extension::SEL_GXControlHandler FindHandler(const char* name, const Handler* handlers, size_t count)
{
    // A null name never enters the loop and gives null; otherwise the first entry with equal text
    // wins.
    for (size_t i = 0; name && i < count; ++i) {
        if (std::strcmp(name, handlers[i].name) == 0)
            return handlers[i].handler;
    }
    return nullptr;
}

bool AddCentred(const Read& read, gx::GXNode* parent, int z)
{
    if (!read.root)
        return false;
    const gx::GXSize window = WindowSize();
    // A window of 768 by 1024 puts the root at (384, 512).
    read.root->setPosition(gx::GXPoint(window.width / 2, window.height / 2));
    parent->addChild(read.root, z);
    return true;
}

gx::GXSize ScreenSize()
{
    return gx::GXSize(768, WindowSize().height);
}

bool IsViewResident(const std::string& sheet)
{
    return sheet == "com_res/Resident.plist" || sheet == "com_res/small_icon_frame.plist" ||
           sheet == "com_res/inlay_frame.plist" || sheet == "ccbResources/vip_res.plist";
}

bool IsDialogResident(const std::string& sheet)
{
    // Builds on the view set, so a sheet that views keep is kept by dialogs too.
    return IsViewResident(sheet) || sheet == "ccbResources/normal_dlg_bk.plist" ||
           sheet == "ccbResources/turntable.plist";
}

void RemoveFrames(const std::set<std::string>& sheets, bool (*resident)(const std::string&))
{
    if (sheets.empty())
        return;
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    // The test passed in decides what stays: "ccbResources/turntable.plist" is removed under
    // IsViewResident and kept under IsDialogResident.
    for (const std::string& sheet : sheets) {
        if (!resident(sheet))
            frames->removeSpriteFramesFromFile(sheet.c_str());
    }
}

void FreeUnusedTextures()
{
    // After the director's end the cache is gone with every texture: a view
    // released later has nothing to give back, and must not make a new cache.
    if (gx::GXDirector::currentDirector())
        gx::GXTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void KeepFirst(std::map<std::string, gx::GXNode*>& nodes, const char* name, gx::GXNode* node)
{
    // insert leaves an existing entry as it is, which is what makes the first node win. A null
    // name is stored under "". The map holds plain pointers and keeps no node alive.
    nodes.insert(std::make_pair(std::string(name ? name : ""), node));
}

gx::GXNode* Find(const std::map<std::string, gx::GXNode*>& nodes, const std::string& name)
{
    const auto found = nodes.find(name);
    return found == nodes.end() ? nullptr : found->second;
}

void SetText(gx::GXNode* label, const char* text, bool breakWithoutSpace)
{
    const char* const shown = text ? text : "";
    if (auto* bitmap = dynamic_cast<gx::GXLabelBMFont*>(label)) {
        // Set before the string so that the new text is laid out with it. It is only ever switched
        // on here; passing false leaves the label's setting alone.
        if (breakWithoutSpace)
            bitmap->setLineBreakWithoutSpace(true);
        bitmap->setString(shown);
    } else if (auto* system = dynamic_cast<gx::GXLabelTTF*>(label)) {
        system->setString(shown);
    }
}

std::string MenuString(int id, size_t bufferSize)
{
    // The size counts the terminator and must be at least 1. The zero fill makes an untouched
    // buffer read as "".
    std::vector<char> buffer(bufferSize, '\0');
    CDbStringMgr<Struct_String_Menu>::GetUtf8String(id, buffer.data(), buffer.size(),
                                                    CDbStringMgr<Struct_String_Menu>::m_curLang);
    return buffer.data();
}

}  // namespace uifile
