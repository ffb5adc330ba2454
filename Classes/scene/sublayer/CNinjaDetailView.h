#ifndef CLASSES_SCENE_SUBLAYER_CNINJADETAILVIEW_H
#define CLASSES_SCENE_SUBLAYER_CNINJADETAILVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>
#include <vector>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

class CPlayerNinja;
class NinjaDetailDelegate;

// The modal dialog of one ninja: name, level, stars, stat ranges with the
// bonus its strengthening adds, strength badge, attribute, picture with its
// frame, glow and reincarnation ornaments, description, combinations (those
// active in the opener's team slot in red) and experience bar. Its four
// buttons go to the delegate; only close removes the dialog by itself.
// The opener is held from SetDelegate until the dialog is destroyed, so the
// delegate outlives every call the dialog makes to it.
class CNinjaDetailView : public CModalLayer,
                         public gx::extension::GXBSelectorResolver,
                         public gx::extension::GXBMemberVariableAssigner,
                         public gx::extension::GXBAnimationManagerDelegate {
public:
    static constexpr const char* kFile = "dlg_ui/NinjaDetailView.ccbi";
    static constexpr const char* kStrengthSheet = "ccbResources/strengthLevelIcon.plist";

    CNinjaDetailView() = default;
    ~CNinjaDetailView() override;

    // Loads the layout only.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The combinations to draw in red; before SetNinja.
    void SetCombin(const std::vector<int>& ids) { m_combin = ids; }
    // Fills the dialog, registers its buttons, then runs a due tutorial step.
    void SetNinja(CPlayerNinja* ninja);
    CPlayerNinja* GetNinja() const { return m_ninja; }
    // The dialog always offers its four buttons.
    void IsGroupView(bool) {}
    // The owner is retained until the dialog is destroyed.
    void SetDelegate(NinjaDetailDelegate* delegate, gx::GXNode* owner);
    void InitUI();

    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnChange(gx::GXObject* sender, unsigned int event);
    void onBtnUpgrade(gx::GXObject* sender, unsigned int event);
    void onBtnStrength(gx::GXObject* sender, unsigned int event);

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void completedAnimationSequenceNamed(const char* name) override;

    gx::GXNode* GetNode(const char* name) const;
    const std::map<std::string, gx::GXNode*>& GetNodes() const { return m_nodes; }
    gx::GXNode* GetOwner() const { return m_owner; }
    // The bonus a strength level adds to a range; 0 for level 0 or a level without a row.
    static int StrengthBonus(int strengthLevel, int minimum, int maximum);

private:
    void fillStats();
    void fillPictures();
    void fillCombinations();
    void fillOrnaments();
    void runGuideStep();
    // The delegate's call, with the dialog alive until the handler returns.
    template <typename Call>
    void handOver(Call call);

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    std::vector<int> m_combin;
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the root keeps it
    CPlayerNinja* m_ninja = nullptr;                                   // the player model's
    NinjaDetailDelegate* m_delegate = nullptr;
    gx::GXNode* m_owner = nullptr;  // retained
};

#endif
