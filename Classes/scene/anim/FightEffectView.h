#ifndef CLASSES_SCENE_ANIM_FIGHTEFFECTVIEW_H
#define CLASSES_SCENE_ANIM_FIGHTEFFECTVIEW_H

#include "Classes/scene/sublayer/ISubView.h"

#include <string>

class FightEffectDelegate;

namespace gx {
namespace extension {
class GXBAnimationManager;
class GXBAnimationManagerDelegate;
}  // namespace extension
}  // namespace gx

// Plays one skill-effect file of the fight replay once and tells its
// delegate when the effect's timeline strikes ("SkillEffectHitBegin") and
// stops striking ("SkillEffectHitEnd"). No touches, no timers.
class FightEffectView : public ISubView {
public:
    void SetCCBIFile(const char* path) { m_ccbiFile = path ? path : ""; }
    const std::string& GetCCBIFile() const { return m_ccbiFile; }
    void SetParentSize(const gx::GXSize& size) override;
    // Reads the file; `flip` shows it upside down. False, with nothing
    // added, for a file that does not read.
    bool InitUI(bool flip);
    // Nothing before a successful InitUI.
    void RunAnim(const char* timeline);
    // Whether the read file has the timeline.
    bool HasAnim(const char* timeline) const;
    void SetAnimDelegate(gx::extension::GXBAnimationManagerDelegate* delegate);
    void SetDelegate(FightEffectDelegate* delegate) { m_delegate = delegate; }
    gx::extension::GXBAnimationManager* GetAnimationManager() const { return m_animManager; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    gx::CallFuncNSelector onResolveGXBGXCallFuncSelector(gx::GXObject* target, const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    // The file's call-func keyframes.
    void skillEffectHitBegin(gx::GXNode* node);
    void skillEffectHitEnd(gx::GXNode* node);

    // The timeline player holds its delegate: dropped here so a view taken
    // down mid-effect can go.
    void cleanup() override;

private:
    std::string m_ccbiFile;
    gx::extension::GXBAnimationManager* m_animManager = nullptr;  // the file's root keeps it
    FightEffectDelegate* m_delegate = nullptr;                    // not retained
};

#endif
