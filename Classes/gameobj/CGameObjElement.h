#ifndef CLASSES_GAMEOBJ_CGAMEOBJELEMENT_H
#define CLASSES_GAMEOBJ_CGAMEOBJELEMENT_H

#include "gx/gxTypes.h"

#include <string>

namespace gx {
class GXNode;
class GXSize;
class GXSpriteFrame;
}  // namespace gx

// The pictures of cards and items: icons, borders, reincarnation inlays and
// ornaments, the glows of strengthened cards, the colour of a quality. Each
// icon lives in a sheet of its own, loaded on first use and noted in
// UserPlistCache so that the next screen to go away releases it. Frames
// belong to the sprite-frame cache; null when there is none of that name.
// Size classes: 0 small, 1 middle, 2 big (the icon builders tell 0 from any
// other value).
class CGameObjElement {
public:
    CGameObjElement() = delete;

    // Icons by the icon name of a design row (a bare name: one holding '/'
    // or "..", or one that makes a frame name longer than 63 bytes, gives
    // null and loads nothing).
    // Small "icon_<name>" from "icon/", big "<name>" from "npc/".
    static gx::GXSpriteFrame* GetNinjaIcon(int size, const std::string& icon);
    // "small_<name>" or "big_<name>", from "equip/".
    static gx::GXSpriteFrame* GetEquipIcon(int size, const std::string& icon);
    // "small_<name>" or "big_<name>", from "skill/".
    static gx::GXSpriteFrame* GetNinjutsuIcon(int size, const std::string& icon);
    // Small "small_<name>", big "<name>", from "mark/".
    static gx::GXSpriteFrame* GetMarkFragmentIcon(int size, const std::string& icon);
    // Small "<name>", big "big_<name>", from "props/".
    static gx::GXSpriteFrame* GetConsumeIcon(int size, const std::string& icon);

    // Card borders of a quality, named as CPlayerNinja::GetFrameIcon names
    // them: size 0 from "com_res/small_icon_frame.plist", 1 and 2 from the
    // middle and big card-frame folders, other sizes the big name from the
    // small-frame sheet.
    static gx::GXSpriteFrame* GetNinjaFrame(int size, int quality);
    static gx::GXSpriteFrame* GetEquipFrame(int size, int quality);
    static gx::GXSpriteFrame* GetNinjutsuFrame(int size, int quality);
    // Item borders, named as CPlayerAccessories::GetFrameIcon names them,
    // all from the small-frame sheet.
    static gx::GXSpriteFrame* GetItemFrame(int size, int quality);

    // Reincarnation corners and ornaments from the small-frame sheet (not
    // noted for release). Levels 1 to 3 have corners; levels from 1 on have
    // a middle and a big ornament. Other levels give null at once.
    static gx::GXSpriteFrame* GetTopInlayFrame(int size, int reincarnation);
    static gx::GXSpriteFrame* GetDownInlayFrame(int size, int reincarnation);
    static gx::GXSpriteFrame* GetFrameDragon(int size, int reincarnation);

    // Adds to `parent` the glow of a strength level, laid out at `size`:
    // green from 3, yellow from 6, blue from 9, purple from 12; nothing
    // below 3. The card level has no effect.
    static void SetFrameShadowBack(const gx::GXSize& size, gx::GXNode* parent, int strengthLevel, int level);
    static void SetFrameShadowFront(const gx::GXSize& size, gx::GXNode* parent, int strengthLevel, int level);
    // The long glows of the fight replay's card cells.
    static void SetCombatFrameShadowBack(const gx::GXSize& size, gx::GXNode* parent, int strengthLevel,
                                         int level);
    static void SetCombatFrameShadowFront(const gx::GXSize& size, gx::GXNode* parent, int strengthLevel,
                                          int level);

    // The text colour of a quality; white outside 1 to 5.
    static gx::gxColor3B GetQualityColor(int quality);
};

#endif
