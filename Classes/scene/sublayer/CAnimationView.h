#ifndef CLASSES_SCENE_SUBLAYER_CANIMATIONVIEW_H
#define CLASSES_SCENE_SUBLAYER_CANIMATIONVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "gx/support/Singleton.h"

#include <map>
#include <string>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

enum E_ANIMATION_TYPE {
    E_ANIMATION_OPEN = 0,   // the door goes away
    E_ANIMATION_CLOSE = 1,  // the door closes and installs the pending screen
};

// The door that covers a switch between two hub screens. One instance for
// the life of a hub, added to the hub only while it is shown; the
// singleton pointer holds its one reference.
class CAnimationView : public CModalLayer,
                       public gx::extension::GXBAnimationManagerDelegate,
                       public gx::extension::GXBMemberVariableAssigner,
                       public Singleton<CAnimationView> {
public:
    // Seconds from closing the door to installing the pending screen.
    static constexpr float kInstallDelay = 0.5f;

    // Replaces the instance: the old door leaves any parent and is released.
    static void Install();
    // Releases the instance, if any.
    static void Purge();

    bool init() override;
    // Its timeline player holds its delegate: the door is it only while on stage.
    void onEnter() override;
    void onExit() override;
    void PlayAnimation(int type);
    void UpdateChangeData(float delta);

    void completedAnimationSequenceNamed(const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    gx::extension::GXBAnimationManager* GetAnimationManager() const { return m_animationManager; }

private:
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the file's root keeps it
    std::map<std::string, gx::GXNode*> m_nodes;                        // not retained
};

#endif
