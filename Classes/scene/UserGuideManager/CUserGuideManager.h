#ifndef CLASSES_SCENE_USERGUIDEMANAGER_CUSERGUIDEMANAGER_H
#define CLASSES_SCENE_USERGUIDEMANAGER_CUSERGUIDEMANAGER_H

#include "Classes/scene/UserGuideManager/GuideStep.h"
#include "gx/support/Singleton.h"

#include <map>

namespace gx {
class GXNode;
class GXTouchDelegate;
}  // namespace gx

class GuideStepDelegate;
class ISubView;

// The tutorial: reads its steps from "home/userguideConfig.xml", answers
// which step is due on the hub screen showing, puts the step's mask or tip
// on the hub and tells the screen when its next step is due.
class CUserGuideManager : public Singleton<CUserGuideManager> {
public:
    // The sheet of the mask's arrow, loaded for a player at level 1.
    static constexpr const char* kSheet = "ccbResources/userguide.plist";
    // Z order of the mask and the tip on the hub.
    static constexpr int kHubZ = 4;

    CUserGuideManager() = default;
    ~CUserGuideManager() override;

    // (Re)loads the steps and starts afresh, enabled. A missing or
    // unreadable file, or one without "Config" and "Steps", gives no step.
    void InitConfig();
    void LoadNeededResource();
    // The step due now on the showing screen, or null.
    const GuideStep* CheckUserGuide();
    // The due step when it asks for a mask; one asking for a tip has the tip
    // shown and gives null, as do no step and no manager.
    static const GuideStep* DueMaskStep();
    void ShowMask(const GuideStep* step, gx::GXNode* target, gx::GXTouchDelegate* control);
    void ShowTips(const GuideStep* step);
    // A tip closed: the next step, run at once when it is due.
    void NextStep();
    // A mask's control is about to be tapped: the current step is over.
    void MoveCurrentStep();
    // A mask's control was tapped: the current step runs when it is due.
    void ExecNextStep();
    void SetDelegate(GuideStepDelegate* delegate) { m_delegate = delegate; }
    GuideStepDelegate* GetDelegate() const { return m_delegate; }
    // Clears the delegate when it is that one.
    void ForgetDelegate(GuideStepDelegate* delegate);
    // No step until the next InitConfig.
    void CancelUserGuide() { m_enabled = false; }

    // What a taking-part screen does when it opens and in onStepNext: the
    // due step's tip, or its mask on the nodes named by the step (the
    // screen's, else the hub's); a name neither has cancels the tutorial.
    // The step shown, or null.
    const GuideStep* ShowDueStep(ISubView* screen);

    bool IsEnabled() const { return m_enabled; }
    int GetCurStep() const { return m_curStep; }
    const std::map<int, GuideLevelStep*>& GetLevelSteps() const { return m_levelSteps; }
    const GuideLevelStep* GetCurLevelSteps() const { return m_curLevelSteps; }

private:
    void clearLists();
    void endGuide();
    const GuideStep* currentStep() const;

    bool m_enabled = false;
    int m_curStep = 1;
    std::map<int, GuideLevelStep*> m_levelSteps;  // owned
    GuideLevelStep* m_curLevelSteps = nullptr;
    int m_curMenu = 0;
    GuideStepDelegate* m_delegate = nullptr;
};

#endif
