#ifndef CLASSES_SCENE_SUBLAYER_CRUNLEVELVIEW_H
#define CLASSES_SCENE_SUBLAYER_CRUNLEVELVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The adventure step screen. Until it is built it holds the round events
// while it is entered and takes them itself, as an idle screen would.
class CRunLevelView : public CPlaceholderView {
public:
    CRunLevelView() : CPlaceholderView("CRunLevelView", E_GAMEROUND) {}

    bool init() override;
    // The hold goes on once the screen has come in, off when it leaves.
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Leaves the round's reward step for itself.
    void CalcRoundReward(bool won);
    // While the hold is on: a level-up opens the sheet on the hub, a reward
    // step asks the hub for its dialog of kind 2 and stays in front, a failed
    // request goes to the hub's time-out dialog.
    void update(float delta) override;
};

#endif
