#ifndef CLASSES_SCENE_SUBLAYER_CGAMECARDEQUIPMENT_H
#define CLASSES_SCENE_SUBLAYER_CGAMECARDEQUIPMENT_H

#include "Classes/scene/dlg/CUIFileDialog.h"
#include "libs/gamedata/src/records/Struct_Equipmentinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuinfo.h"

#include <cstdint>
#include <map>
#include <string>

namespace gx {
class GXSpriteFrame;
}

// What the book's card dialog shows.
enum GAMECARDVIEWTYPE : int32_t {
    GAMECARDVIEW_EQUIPMENT = 0,
    GAMECARDVIEW_NINJUTSU = 1,
};

// The collection book's read-only dialog of an equipment or a ninjutsu
// definition: name, value ranges or the one value, stars, description, the
// big picture in the big frame of its quality. It lays out the equipment
// dialog's file without its action buttons; both remaining buttons close it.
class CGameCardEquipment : public CUIFileDialog {
public:
    static constexpr GAMECARDVIEWTYPE kEquipment = GAMECARDVIEW_EQUIPMENT;
    static constexpr GAMECARDVIEWTYPE kNinjutsu = GAMECARDVIEW_NINJUTSU;

    // The setters come first: init lays out what they stored.
    void SetViewType(GAMECARDVIEWTYPE type) { m_viewType = type; }
    void SetWeapon(const Struct_Equipmentinfo& row) { m_equipment = row; }
    void SetNinjutsu(const Struct_Ninjutsuinfo& row) { m_ninjutsu = row; }
    bool init() override;
    void InitUI();
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    GAMECARDVIEWTYPE GetViewType() const { return m_viewType; }

private:
    // Stars, description, picture and frame, the same for both kinds.
    void ShowCommon(int quality, const std::string& desc, gx::GXSpriteFrame* icon);

    GAMECARDVIEWTYPE m_viewType = kEquipment;
    Struct_Equipmentinfo m_equipment;
    Struct_Ninjutsuinfo m_ninjutsu;
};

#endif
