/*
 * Turns card table data into sprite frames: a frame name is composed and checked, its sheet goes
 * into the shared sprite-frame cache, and the frame is then looked up by name. LoadIcon joins the
 * two halves, while the builders of border names only form strings.
 */
#include "Classes/gameobj/CardPictures.h"

#include "Classes/gameobj/UserPlistCache.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cstdio>

namespace cardpictures {

bool IconFrameName(const char* prefix, const std::string& icon, std::string* frame)
{
    if (icon.empty() || icon.find('/') != std::string::npos || icon.find("..") != std::string::npos ||
        icon.find('\0') != std::string::npos)
        return false;
    std::string name = prefix;
    // The limit counts bytes without the terminator: a prefix of 10 takes an icon of 53, and one
    // of 54 is refused.
    if (name.size() + icon.size() > kMaxFrameName)
        return false;
    *frame = name + icon;
    return true;
}

gx::GXSpriteFrame* LoadFrame(const std::string& sheet, const std::string& frame, bool record)
{
    gx::GXSpriteFrameCache* const cache = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(sheet.c_str());
    // Only noted sheets are dropped again by RemoveAllPlist().
    if (record) {
        if (UserPlistCache* sheets = UserPlistCache::s_instance)
            sheets->AddPlist(sheet);
    }
    return cache->spriteFrameByName(frame.c_str());
}

gx::GXSpriteFrame* LoadIcon(const char* folder, const char* prefix, const std::string& icon, bool record)
{
    std::string frame;
    if (!IconFrameName(prefix, icon, &frame))
        return nullptr;
    return LoadFrame(folder + frame + ".plist", frame, record);
}

std::string ItemFrameName(int size, int quality)
{
    char name[64];
    // Size 1 counts quality backwards: 1 gives small_box_skill_04 and 4 gives small_box_skill_01.
    if (size == 0)
        std::snprintf(name, sizeof name, "small_box_skill_0%d", quality);
    else if (size == 1)
        std::snprintf(name, sizeof name, "small_box_skill_0%lld", 5LL - quality);
    else
        std::snprintf(name, sizeof name, "frame_big_0%d", quality);
    return name;
}

std::string CardFrameSheet(int size, const std::string& frame)
{
    if (size == 1)
        return "ccbResources/middle_card_frame/" + frame + ".plist";
    if (size == 2)
        return "ccbResources/big_card_frame/" + frame + ".plist";
    return "com_res/small_icon_frame.plist";
}

}  // namespace cardpictures
