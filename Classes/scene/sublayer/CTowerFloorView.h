#ifndef CLASSES_SCENE_SUBLAYER_CTOWERFLOORVIEW_H
#define CLASSES_SCENE_SUBLAYER_CTOWERFLOORVIEW_H

#include "Classes/scene/sublayer/ISubMenu.h"

// The seven rounds of one tower: the beaten ones marked, the ones not yet
// reachable grey; only the round to be fought next opens its boss screen.
class CTowerFloorView : public ISubMenu {
public:
    static constexpr int kRounds = 7;

    bool init() override;
    void InitUI();
    // Returning from a fight: track 0 again.
    void onMenuCallBack(CUIMessger* bag) override;
    void SetTowerID(int tower) { m_towerId = tower; }
    int GetTowerID() const { return m_towerId; }
    int GetProgress() const { return m_progress; }
    // The fight result's fight-again button: nothing to do here.
    void onBtnFightAgain();

    void onBtnBack(gx::GXObject* sender, unsigned int event);
    void onIconClick(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    int m_towerId = 0;
    int m_progress = 0;
    gx::GXNode* m_buttons[kRounds] = {};  // not retained
};

#endif
