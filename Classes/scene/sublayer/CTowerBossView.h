#ifndef CLASSES_SCENE_SUBLAYER_CTOWERBOSSVIEW_H
#define CLASSES_SCENE_SUBLAYER_CTOWERBOSSVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"

class CFightResultData;

// One round of a tower: its enemy, words and rewards, and the fight. The
// server fights; the replay plays over the new floor screen and a win moves
// the tower on by one round.
class CTowerBossView : public ISubMenu, public CQXNetDelegate {
public:
    static constexpr int kRootZ = 4;

    bool init() override;
    void InitUI();
    void SetChapterID(int tower) { m_towerId = tower; }
    void SetRoundID(int round) { m_round = round; }
    int GetChapterID() const { return m_towerId; }
    int GetRoundID() const { return m_round; }

    void onBtnBack(gx::GXObject* sender, unsigned int event);
    void onBtnGiveup(gx::GXObject* sender, unsigned int event);
    void onBtnFight(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    void backToFloor();
    void showResult(bool won);

    int m_towerId = 0;
    int m_round = 0;
    CFightResultData* m_fightData = nullptr;  // the singleton
};

#endif
