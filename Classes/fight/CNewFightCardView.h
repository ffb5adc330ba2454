#ifndef CLASSES_FIGHT_CNEWFIGHTCARDVIEW_H
#define CLASSES_FIGHT_CNEWFIGHTCARDVIEW_H

#include "Classes/gameobj/FightNinjaData.h"
#include "Classes/gameobj/FightRoundData.h"
#include "Classes/scene/sublayer/ISubView.h"

namespace gx {
namespace extension {
class GXBAnimationManager;
class GXBAnimationManagerDelegate;
}  // namespace extension
}  // namespace gx

// One card of a fight strip: the ninja's combat picture in the frame of
// its quality, its side's value of the round, the highlight border, the
// grey fallen state and the final margin. Its timelines ("showlight",
// "preskill", "gethurt" then "showhurtval") report to the strip's delegate.
class CNewFightCardView : public ISubView {
public:
    // Tag of the combat picture in "node_fightcardicon".
    static constexpr int kPictureTag = 110;

    void SetParentSize(const gx::GXSize& size) override;
    bool init() override;
    void onExit() override;
    void cleanup() override;

    void InitUI();
    void HighLight();
    void UnHighLight();
    // Shows a non-zero value on the label ("+%d" or "%d"), then runs the timeline.
    void RunAnim(const char* timeline, const char* label, int value);
    // Adds to the shown value, which stays at 0 or above.
    void SetReConver(int change);
    // The margin of the final values, on the side that has it.
    void SetFinalData();

    // Whether the card's file has the timeline.
    bool HasAnim(const char* timeline) const;
    void SetAnimDelegate(gx::extension::GXBAnimationManagerDelegate* delegate);

    void SetNinja(const FightNinjaData& ninja) { m_ninja = ninja; }
    const FightNinjaData& GetNinja() const { return m_ninja; }
    void SetRound(const FightRoundData& round) { m_round = round; }
    const FightRoundData& GetRound() const { return m_round; }
    void SetSide(int side) { m_side = side; }
    int GetSide() const { return m_side; }
    void SetMyFightType(int type) { m_myFightType = type; }
    int GetEffectValue() const { return m_effectValue; }
    bool IsValuePlateShown() const { return m_valuePlateShown; }
    gx::GXNode* GetNode(const char* name) const;
    gx::extension::GXBAnimationManager* GetAnimationManager() const { return m_animManager; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    void showEmpty();
    void showFallen();
    void showStanding();
    void setPrograms(const char* programKey);

    FightNinjaData m_ninja;
    int m_myFightType = 0;
    int m_side = 0;
    gx::extension::GXBAnimationManager* m_animManager = nullptr;  // the file's root keeps it
    FightRoundData m_round;
    int m_effectValue = 0;
    bool m_valuePlateShown = false;
};

#endif
