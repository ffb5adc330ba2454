#ifndef CLASSES_SCENE_SUBLAYER_CEQUIPDETAILVIEW_H
#define CLASSES_SCENE_SUBLAYER_CEQUIPDETAILVIEW_H

#include "Classes/scene/sublayer/CCardDetailDialog.h"

class EquipDetailDelegate;
class IGameCardBase;

// The modal dialog of a card that is no ninja (weapon, armour, accessory,
// ninjutsu, mark): name, level, the stats of its kind, stars, picture and
// frame, description (a mark's effect too) and experience bar. A team slot
// offers change, upgrade, remove and close, any other opener upgrade and
// close. Every button goes to the delegate; only close removes the dialog
// by itself.
class CEquipDetailView : public CCardDetailDialog {
public:
    static constexpr const char* kFile = "dlg_ui/EquipDetailView.ccbi";

    // Loads the layout, then InitUI (nothing while no card is set).
    bool init() override;
    void SetEquip(IGameCardBase* card);
    IGameCardBase* GetEquip() const { return m_card; }
    // True: the team slot's buttons; false: upgrade and close. Once, after init.
    void IsGroupView(bool group);
    // The owner is retained until the dialog is destroyed.
    void SetDelegate(EquipDetailDelegate* delegate, gx::GXNode* owner);
    void InitUI();

    void onBtnRemove(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    void tell(Button button) override;
    void fillStats();

    IGameCardBase* m_card = nullptr;  // the player model's
    EquipDetailDelegate* m_delegate = nullptr;
};

#endif
