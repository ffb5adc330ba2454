#ifndef CLASSES_SCENE_DLG_CDIALOGSHOWBOX_H
#define CLASSES_SCENE_DLG_CDIALOGSHOWBOX_H

#include "Classes/gameobj/FightReward.h"
#include "Classes/scene/dlg/CModalClickOnceLayer.h"

// The reward pop-up. Until the chain is built: one box holding its copy of
// the reward; a tap closes it. Its end ends the fight presentation.
class CDialogShowBox : public CModalClickOnceLayer {
public:
    ~CDialogShowBox() override;
    void SetRewardData(const FightReward& reward) { m_reward = reward; }
    const FightReward& GetRewardData() const { return m_reward; }
    void CheckFirstShow() {}

private:
    FightReward m_reward;
};

#endif
