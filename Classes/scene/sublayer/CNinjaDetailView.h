#ifndef CLASSES_SCENE_SUBLAYER_CNINJADETAILVIEW_H
#define CLASSES_SCENE_SUBLAYER_CNINJADETAILVIEW_H

#include "Classes/scene/sublayer/CCardDetailDialog.h"

#include <vector>

class CPlayerNinja;
class NinjaDetailDelegate;

// The modal dialog of one ninja: name, level, stars, stat ranges with the
// bonus its strengthening adds, strength badge, attribute, picture with its
// frame, glow and reincarnation ornaments, description, combinations (those
// active in the opener's team slot in red) and experience bar. Its four
// buttons go to the delegate; only close removes the dialog by itself.
class CNinjaDetailView : public CCardDetailDialog {
public:
    static constexpr const char* kFile = "dlg_ui/NinjaDetailView.ccbi";
    static constexpr const char* kStrengthSheet = "ccbResources/strengthLevelIcon.plist";

    // Loads the layout only.
    bool init() override;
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

    void onBtnStrength(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    // The bonus a strength level adds to a range; 0 for level 0 or a level without a row.
    static int StrengthBonus(int strengthLevel, int minimum, int maximum);

private:
    void tell(Button button) override;
    void fillStats();
    void fillPictures();
    void fillCombinations();
    void fillOrnaments();
    void runGuideStep();

    std::vector<int> m_combin;
    CPlayerNinja* m_ninja = nullptr;  // the player model's
    NinjaDetailDelegate* m_delegate = nullptr;
};

#endif
