/*
 * Turns a size class, a quality or level and an icon name into a sprite frame name, then fetches
 * that frame through LoadIcon or LoadFrame. The lookups keep no state of their own, so they can be
 * called in any order. Card borders share cardFrame, and the corners and dragons share ornament,
 * which appends the level to a base name. The glow setters return nothing: they pass a file name
 * part to addGlow, which builds an animation layer and hands it to the parent node.
 */
#include "Classes/gameobj/CGameObjElement.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CardPictures.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "gx/cocoa/GXGeometry.h"

#include <cstdio>

using cardpictures::LoadFrame;
using cardpictures::LoadIcon;

namespace {

constexpr const char* kSmallFrameSheet = "com_res/small_icon_frame.plist";

// Shared by the ninja, equipment and ninjutsu borders. The sheet depends on the frame name as well
// as on the size, so the name has to be built first. The final true notes the sheet for release,
// which ornament leaves out.
gx::GXSpriteFrame* cardFrame(int size, int quality)
{
    const std::string frame = CPlayerNinja::GetFrameIcon(size, quality);
    return LoadFrame(cardpictures::CardFrameSheet(size, frame), frame, true);
}

// "<pattern of size><level>" from the small-frame sheet, not noted for release.
gx::GXSpriteFrame* ornament(const char* name, int level)
{
    // The longest base name used here has 23 characters and an int prints at most 11, so 64 bytes
    // hold the name with its end mark.
    char frame[64];
    std::snprintf(frame, sizeof frame, "%s%d", name, level);
    return LoadFrame(kSmallFrameSheet, frame, false);
}

// Size 0 takes the small name, 1 the middle one and any other size the big one. With the top
// corner names, size 1 and reincarnation 2 give "middle_top_inlay_frame2".
gx::GXSpriteFrame* inlay(int size, int reincarnation, const char* small, const char* middle, const char* big)
{
    if (reincarnation < 1 || reincarnation > 3)
        return nullptr;
    return ornament(size == 0 ? small : size == 1 ? middle : big, reincarnation);
}

// The tests run upwards with inclusive limits, so their order matters: level 8 fails the first
// two, passes `<= 8` and gives "Yellow". Null tells addGlow to add nothing.
const char* glowColour(int strengthLevel)
{
    if (strengthLevel < 3)
        return nullptr;
    if (strengthLevel <= 5)
        return "Green";
    if (strengthLevel <= 8)
        return "Yellow";
    if (strengthLevel <= 11)
        return "Blue";
    return "Purple";
}

// The glow animation "animations/shadow/<colour><kind>.ccbi", laid out at
// `size`, centred on the parent's origin and running its "action" timeline.
void addGlow(const char* kind, const gx::GXSize& size, gx::GXNode* parent, int strengthLevel)
{
    const char* const colour = glowColour(strengthLevel);
    if (!colour || !parent)
        return;
    // Strength level 7 with the kind "FrameShadowBack" gives
    // "animations/shadow/YellowFrameShadowBack.ccbi".
    const std::string file = std::string("animations/shadow/") + colour + kind + ".ccbi";
    CAnimLayer* const glow = new CAnimLayer();
    glow->SetParentSize(size);
    glow->SetCCBIFile(file.c_str());
    if (glow->init(false)) {
        glow->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
        glow->setPosition(gx::GXPoint(0.0f, 0.0f));
        glow->RunAnim("action");
        parent->addChild(glow);
    }
    // Gives up the reference that came with new. After addChild the parent keeps the glow alive;
    // after a failed init nothing holds it and it is destroyed.
    glow->release();
}

}  // namespace

// The size changes the folder as well as the prefix here; the other icon lookups stay in one
// folder.
gx::GXSpriteFrame* CGameObjElement::GetNinjaIcon(int size, const std::string& icon)
{
    return size ? LoadIcon("npc/", "", icon, true) : LoadIcon("icon/", "icon_", icon, true);
}

gx::GXSpriteFrame* CGameObjElement::GetEquipIcon(int size, const std::string& icon)
{
    return LoadIcon("equip/", size ? "big_" : "small_", icon, true);
}

gx::GXSpriteFrame* CGameObjElement::GetNinjutsuIcon(int size, const std::string& icon)
{
    return LoadIcon("skill/", size ? "big_" : "small_", icon, true);
}

gx::GXSpriteFrame* CGameObjElement::GetMarkFragmentIcon(int size, const std::string& icon)
{
    return LoadIcon("mark/", size ? "" : "small_", icon, true);
}

// The prefix pattern differs from the mark icons: here the small picture has the bare name and the
// big one is prefixed.
gx::GXSpriteFrame* CGameObjElement::GetConsumeIcon(int size, const std::string& icon)
{
    return LoadIcon("props/", size ? "big_" : "", icon, true);
}

gx::GXSpriteFrame* CGameObjElement::GetNinjaFrame(int size, int quality)
{
    return cardFrame(size, quality);
}

gx::GXSpriteFrame* CGameObjElement::GetEquipFrame(int size, int quality)
{
    return cardFrame(size, quality);
}

gx::GXSpriteFrame* CGameObjElement::GetNinjutsuFrame(int size, int quality)
{
    return cardFrame(size, quality);
}

gx::GXSpriteFrame* CGameObjElement::GetItemFrame(int size, int quality)
{
    return LoadFrame(kSmallFrameSheet, CPlayerAccessories::GetFrameIcon(size, quality), true);
}

gx::GXSpriteFrame* CGameObjElement::GetTopInlayFrame(int size, int reincarnation)
{
    return inlay(size, reincarnation, "small_top_inlay_frame", "middle_top_inlay_frame", "big_top_inlay_frame");
}

gx::GXSpriteFrame* CGameObjElement::GetDownInlayFrame(int size, int reincarnation)
{
    return inlay(size, reincarnation, "small_down_inlay_frame", "middle_down_inlay_frame",
                 "big_down_inlay_frame");
}

// There is no small dragon, so size 0 gives null. Unlike the corners, the level has no upper
// limit: level 4 at size 2 asks for "big_dragon4".
gx::GXSpriteFrame* CGameObjElement::GetFrameDragon(int size, int reincarnation)
{
    if (reincarnation < 1 || (size != 1 && size != 2))
        return nullptr;
    return ornament(size == 2 ? "big_dragon" : "middle_dragon", reincarnation);
}

// A call adds a new layer and leaves an earlier glow on the same parent in place. The same holds
// for the other three setters.
void CGameObjElement::SetFrameShadowBack(const gx::GXSize& size, gx::GXNode* parent, int strengthLevel, int)
{
    addGlow("FrameShadowBack", size, parent, strengthLevel);
}

void CGameObjElement::SetFrameShadowFront(const gx::GXSize& size, gx::GXNode* parent, int strengthLevel, int)
{
    addGlow("FrameShadowFront", size, parent, strengthLevel);
}

void CGameObjElement::SetCombatFrameShadowBack(const gx::GXSize& size, gx::GXNode* parent, int strengthLevel, int)
{
    addGlow("FrameLongShadowBack", size, parent, strengthLevel);
}

void CGameObjElement::SetCombatFrameShadowFront(const gx::GXSize& size, gx::GXNode* parent, int strengthLevel,
                                                int)
{
    addGlow("FrameLongShadowFront", size, parent, strengthLevel);
}

// Quality 1 has no case of its own and shares the default white with values out of range.
gx::gxColor3B CGameObjElement::GetQualityColor(int quality)
{
    switch (quality) {
    case 2:
        return gx::gxColor3B{255, 255, 0};
    case 3:
        return gx::gxColor3B{0, 255, 0};
    case 4:
        return gx::gxColor3B{0, 0, 255};
    case 5:
        return gx::gxColor3B{212, 129, 255};
    default:
        return gx::gxWHITE;
    }
}
