#ifndef CLASSES_SCENE_DLG_CPLAYERLEVELUP_H
#define CLASSES_SCENE_DLG_CPLAYERLEVELUP_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CModalClickOnceLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// The level-up sheet: the level, attack, defence and team size before and
// after, a light burst, and a reload of the player's main page. A tap
// closes it once the reload has answered (or the busy overlay it raised has
// gone), and the hub's screen refreshes its header.
class CPlayerLevelUp : public CModalClickOnceLayer,
                       public gx::extension::GXBSelectorResolver,
                       public gx::extension::GXBMemberVariableAssigner,
                       public gx::extension::GXBAnimationManagerDelegate,
                       public CQXNetDelegate {
public:
    // Made, filled and initialised; autoreleased.
    static CPlayerLevelUp* create(int from, int to);

    // Before init.
    void SetData(int from, int to);
    bool init() override;
    void InitUI();
    // The timeline player holds its delegate: the sheet is it only while on stage.
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void completedAnimationSequenceNamed(const char* name) override;
    // The first tap after the reply closes the sheet; later ones do nothing.
    void OnClicked() override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    int GetFromLevel() const { return m_fromLevel; }
    int GetToLevel() const { return m_toLevel; }
    bool HasReplied() const { return m_replied; }
    gx::GXNode* GetNode(const char* name) const;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    bool Closable() const;

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    int m_fromLevel = 0;
    int m_toLevel = 0;
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the file's root keeps it
    bool m_replied = false;
    bool m_raisedOverlay = false;
    bool m_closed = false;
};

#endif
