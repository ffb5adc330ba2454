#ifndef CLASSES_SCENE_SUBLAYER_CEQUIPDETAILVIEW_H
#define CLASSES_SCENE_SUBLAYER_CEQUIPDETAILVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

class EquipDetailDelegate;
class IGameCardBase;

// The modal dialog of a card that is no ninja (weapon, armour, accessory,
// ninjutsu, mark): name, level, the stats of its kind, stars, picture and
// frame, description (a mark's effect too) and experience bar. A team slot
// offers change, upgrade, remove and close, any other opener upgrade and
// close. Every button goes to the delegate; only close removes the dialog
// by itself. The opener is held from SetDelegate until the dialog is
// destroyed, so the delegate outlives every call the dialog makes to it.
class CEquipDetailView : public CModalLayer,
                         public gx::extension::GXBSelectorResolver,
                         public gx::extension::GXBMemberVariableAssigner,
                         public gx::extension::GXBAnimationManagerDelegate {
public:
    static constexpr const char* kFile = "dlg_ui/EquipDetailView.ccbi";

    CEquipDetailView() = default;
    ~CEquipDetailView() override;

    // Loads the layout, then InitUI (nothing while no card is set).
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void SetEquip(IGameCardBase* card);
    IGameCardBase* GetEquip() const { return m_card; }
    // True: the team slot's buttons; false: upgrade and close. Once, after init.
    void IsGroupView(bool group);
    // The owner is retained until the dialog is destroyed.
    void SetDelegate(EquipDetailDelegate* delegate, gx::GXNode* owner);
    void InitUI();

    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnChange(gx::GXObject* sender, unsigned int event);
    void onBtnUpgrade(gx::GXObject* sender, unsigned int event);
    void onBtnRemove(gx::GXObject* sender, unsigned int event);

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void completedAnimationSequenceNamed(const char* name) override;

    gx::GXNode* GetNode(const char* name) const;
    const std::map<std::string, gx::GXNode*>& GetNodes() const { return m_nodes; }
    gx::GXNode* GetOwner() const { return m_owner; }

private:
    void fillStats();
    template <typename Call>
    void handOver(Call call);

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the root keeps it
    IGameCardBase* m_card = nullptr;                                   // the player model's
    EquipDetailDelegate* m_delegate = nullptr;
    gx::GXNode* m_owner = nullptr;  // retained
};

#endif
