#ifndef CLASSES_FIGHT_CROUNDTEAMFIGHTVIEW_H
#define CLASSES_FIGHT_CROUNDTEAMFIGHTVIEW_H

#include "Classes/gameobj/FightNinjaData.h"
#include "Classes/gameobj/FightRoundData.h"
#include "Classes/scene/anim/FightEffectDelegate.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>
#include <vector>

class CAnimLayer;
class CFightResultData;
class CNewFightCardView;
class FightEffectView;
class FightTableView;

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// The round-by-round replay of a fight the server decided: two strips of
// cards, per round the restraint, both skills with their effect files, the
// ray, the hurt and the fall, then the final margins and the hand-over to
// the result sheet. A pass button ends it early.
class CRoundTeamFightView : public CModalLayer,
                            public gx::extension::GXBSelectorResolver,
                            public gx::extension::GXBMemberVariableAssigner,
                            public gx::extension::GXBAnimationManagerDelegate,
                            public FightEffectDelegate {
public:
    // Tag of the effect view in "node_animcontent".
    static constexpr int kEffectTag = 117;

    CRoundTeamFightView();
    ~CRoundTeamFightView() override;

    void SetFightResultData(CFightResultData* data) { m_fightData = data; }
    bool init() override;
    void InitUI();
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    // The timeline players hold their delegate, this view: its children go
    // with it so it can go.
    void cleanup() override;

    virtual void OnClickPass(gx::GXObject* sender, unsigned int event);
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    void skillEffectHitBegin() override;
    void skillEffectHitEnd() override;

    void NextRoundStep();
    void initLimitData();
    void initMySkillData();
    void initEnemySkill();
    void initDamageData();
    void playSkillEffect(const char* file, const char* fallback, bool flip);
    void setMemberText(const char* name, int a, int b);

    int GetState() const { return m_state; }
    int GetRoundIndex() const { return m_roundIndex; }
    int GetSkillSide() const { return m_skillSide; }
    int GetMyAlive() const { return m_myAlive; }
    int GetEnemyAlive() const { return m_enemyAlive; }
    FightTableView* GetMyTable() const { return m_myTable; }
    FightTableView* GetEnemyTable() const { return m_enemyTable; }
    FightEffectView* GetEffectView() const { return m_effectView; }
    CAnimLayer* GetLimitLayer() const { return m_limitLayer; }
    CAnimLayer* GetMySkillLayer() const { return m_mySkillLayer; }
    CAnimLayer* GetEnemySkillLayer() const { return m_enemySkillLayer; }
    CAnimLayer* GetRayLayer() const { return m_rayLayer; }
    CAnimLayer* GetEffectLayer() const { return m_effectLayer; }
    gx::GXNode* GetNode(const char* name) const;

private:
    // 1 the player restrains, -1 the player is restrained, 0 neither.
    int playerRestraint() const;
    const FightRoundData& round() const;
    CNewFightCardView* myCard() const;
    CNewFightCardView* enemyCard() const;
    // A timeline the file lacks, or a layer or card that is not there,
    // counts as completed in the next frame.
    void runOverlay(CAnimLayer* layer, const char* timeline);
    void runCard(CNewFightCardView* card, const char* timeline, const char* label, int value);
    void completeLater(const char* timeline);
    void showOverlay(CAnimLayer* layer, bool visible);
    void startSkill(int side);
    void startRay();
    void removeEffectView();
    void applyFall();
    void writeCounters();
    void initSkill(int side);
    // Once the pass was tapped no completion moves the replay on.
    void setState(int state);

    std::map<std::string, gx::GXNode*> m_nodes;                   // not retained
    gx::extension::GXBAnimationManager* m_animManager = nullptr;  // the file's root keeps it
    int m_state = 0;
    CAnimLayer* m_limitLayer = nullptr;       // children of "node_animcontent"
    CAnimLayer* m_mySkillLayer = nullptr;
    CAnimLayer* m_enemySkillLayer = nullptr;
    CAnimLayer* m_rayLayer = nullptr;
    CAnimLayer* m_effectLayer = nullptr;
    FightEffectView* m_effectView = nullptr;  // retained
    int m_roundIndex = -1;
    float m_timer = 0;
    bool m_fallDone = false;
    float m_endTimer = 0;
    int m_myAlive = 0;
    int m_enemyAlive = 0;
    int m_myTotal = 0;
    int m_enemyTotal = 0;
    FightTableView* m_myTable = nullptr;     // children of the holder nodes
    FightTableView* m_enemyTable = nullptr;
    int m_skillSide = -1;
    CFightResultData* m_fightData = nullptr;

    std::vector<FightRoundData> m_rounds;
    std::vector<FightNinjaData> m_myNinjas;
    std::vector<FightNinjaData> m_enemyNinjas;
    std::vector<std::string> m_pending;  // completions standing in for missing timelines
    bool m_passed = false;
};

#endif
