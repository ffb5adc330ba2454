#ifndef CLASSES_LAUNCH_CLOADINITINFOSCENE_H
#define CLASSES_LAUNCH_CLOADINITINFOSCENE_H

#include "Classes/network/CQXNetDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <map>
#include <string>

namespace gx {
class GXScene;
}

class CTimeOutDlg;

// The post-login loader. Behind a looping animation it reads every table
// again and logs the login at the account server; entered, it loads the
// player one request after the other (profile, cards, battle team, mark
// fragments), runs the activity script, loads the adventure progress and
// opens the hub. A failed step's transfer is offered again through the
// loader's own time-out dialog.
class CLoadInitInfoScene : public gx::GXLayer,
                           public gx::extension::GXBSelectorResolver,
                           public gx::extension::GXBMemberVariableAssigner,
                           public CQXNetDelegate {
public:
    static constexpr int kTipZ = 3;
    static constexpr const char* kAnimationFile = "animations/LoadInitInfo.ccbi";
    static constexpr const char* kActivityScript = "mainActivity.lua";

    // A scene holding a new loader, made the running loader; the caller
    // replaces the running scene with it.
    static gx::GXScene* scene();

    ~CLoadInitInfoScene() override;
    bool init() override;
    // Sends the first step.
    void onEnterTransitionDidFinish() override;
    // The round events, for the time-out dialog.
    void update(float delta) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    // One step of the chain per reply, by its Cmd.
    void onHttpRequestCompleted(CQXRequest* request) override;

    // Fills the player model from one reply of the chain, or shows a
    // refusal's message; false for a Cmd that is not the chain's.
    bool ApplyReply(int cmd, const std::string& body);
    // Runs the activity script; without one, the adventure progress is asked at once.
    void LoadActivityInfo();
    // Asks for the adventure progress, the last step.
    void LoadRoundInfo();

    CTimeOutDlg* GetTimeOutDlg() const { return m_pTimeOutDlg; }

private:
    // The reply's "message" as a tip at z 3 that removes itself.
    void ShowTip(const std::string& message);
    void OpenHub();

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    CTimeOutDlg* m_pTimeOutDlg = nullptr;       // retained
};

// The running loader; null when none runs.
CLoadInitInfoScene* GetLoadScene();

#endif
