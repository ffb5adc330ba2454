#ifndef CLASSES_FIGHT_CROUNDFIGHTVIEW_H
#define CLASSES_FIGHT_CROUNDFIGHTVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

class CFightResultData;

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// The entry of every fight presentation: the intro with both sides' lead
// ninjas and names. When "RunInitAnim" ends it puts the round replay on
// the hub and leaves. Making one marks the hub in fight.
class CRoundFightView : public CModalLayer,
                        public gx::extension::GXBSelectorResolver,
                        public gx::extension::GXBMemberVariableAssigner,
                        public gx::extension::GXBAnimationManagerDelegate {
public:
    // Z order of the replay on the hub.
    static constexpr int kReplayZ = 6;

    CRoundFightView();
    ~CRoundFightView() override;

    bool init() override;
    void InitUI();
    void Start();
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    // The timeline player holds its delegate, this view: its children go
    // with it so it can go.
    void cleanup() override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void completedAnimationSequenceNamed(const char* name) override;

    int GetState() const { return m_state; }
    gx::GXNode* GetNode(const char* name) const;

private:
    void showSide(bool mine);

    std::map<std::string, gx::GXNode*> m_nodes;                   // not retained
    CFightResultData* m_fightData = nullptr;
    gx::extension::GXBAnimationManager* m_animManager = nullptr;  // the file's root keeps it
    int m_state = 0;
};

#endif
