#ifndef CLASSES_LAUNCH_CVIDEOPLAYINGSCENE_H
#define CLASSES_LAUNCH_CVIDEOPLAYINGSCENE_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

// Waits for the video that was started before it: touches are swallowed
// and the music is paused while it plays. In the first frame after its
// end the post-login loader replaces the scene, or, without the replace
// flag, the layer only removes itself; the music resumes.
class CVideoPlayingScene : public CModalLayer,
                           public gx::extension::GXBSelectorResolver,
                           public gx::extension::GXBMemberVariableAssigner {
public:
    static constexpr int kTouchPriority = -133;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    virtual bool getNeedReplace() const { return m_bNeedReplace; }
    virtual void setNeedReplace(bool needReplace) { m_bNeedReplace = needReplace; }

private:
    bool m_bNeedReplace = true;
};

#endif
