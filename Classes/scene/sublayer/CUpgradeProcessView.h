#ifndef CLASSES_SCENE_SUBLAYER_CUPGRADEPROCESSVIEW_H
#define CLASSES_SCENE_SUBLAYER_CUPGRADEPROCESSVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CUIFileDialog.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"

#include <map>
#include <string>
#include <vector>

class IUpgradeable;

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// The upgrade run over the upgrade screen: the target and the first six
// materials while the eating timeline plays, and the upgrade request sent
// at the same time. Once both the reply and the timeline's end are in, the
// eaten cards leave the model, the target gains the reply's exp, the silver
// is taken and the result sheet opens; then the run goes.
class CUpgradeProcessView : public CUIFileDialog,
                            public CQXNetDelegate,
                            public gx::extension::GXBAnimationManagerDelegate {
public:
    static constexpr int kShownMaterials = 6;

    void SetTarget(IUpgradeable* target) { m_target = target; }
    void SetNeedSilver(int silver) { m_needSilver = silver; }
    void AddMaterialCardId(int id) { m_materialIds.push_back(id); }
    void SetType(int kind) { m_kind = kind; }

    // Reads the file, shows the cards, sends the request and starts the timeline.
    bool init() override;
    void InitUI();
    void AnimInit();
    void StartRequest();
    void initMetialCard(gx::GXNode* holder, IUpgradeable* card);
    // Applies the reply to the model, opens the result sheet and removes the run; once.
    void UpgradeFinish();
    // The timeline player holds its delegate: the run is it only while on stage.
    void onEnter() override;
    void onExit() override;

    void completedAnimationSequenceNamed(const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    const std::vector<int>& GetMaterialIds() const { return m_materialIds; }
    bool IsAnimationDone() const { return m_animationDone; }
    bool IsReplyReceived() const { return m_replyReceived; }
    int GetExpGained() const { return m_expGained; }

    // What an upgrade reply says.
    enum class Reply {
        Unreadable,  // no XML, or no root
        Refused,     // a "code" other than "0"
        Done,        // "code" "0"; the exp gained set
    };
    // Reads an upgrade reply's body; `exp` is set only when it is done.
    static Reply ReadReply(const std::string& body, int& exp);
    // The reply's "eatexp": base 10, 0 below 0 or unreadable, INT_MAX past it.
    static int ParseEatExp(const char* text);

private:
    // Leaves the hub with cleanup, safely from inside a callback of its own.
    void Close();

    IUpgradeable* m_target = nullptr;            // the player model's
    std::vector<int> m_materialIds;
    int m_needSilver = 0;
    int m_kind = 0;
    bool m_animationDone = false;
    bool m_replyReceived = false;
    bool m_finished = false;
    int m_expGained = 0;
    int m_waitingToShow = 0;
    int m_nextMaterial = 0;
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the file's root keeps it
};

#endif
