#ifndef CLASSES_SCENE_USERGUIDEMANAGER_GUIDESTEP_H
#define CLASSES_SCENE_USERGUIDEMANAGER_GUIDESTEP_H

#include <string>
#include <vector>

// One step of the tutorial's configuration.
struct GuideStep {
    // 0: offered when its screen asks and run at once after the previous
    // step on the same screen; 1: only when its screen asks; 2 or more: never.
    int m_type = 0;
    int m_level = 0;
    int m_stepNo = 0;
    // The hub screen type the step is shown on.
    int m_menu = 0;
    // 0: a mask around m_borderName, touches to m_maskButton; 1: a tip with m_text.
    int m_actionType = 0;
    std::string m_text;
    std::string m_borderName;
    std::string m_maskButton;
    // How the uncovered node's position becomes a screen position (CMaskModalLayer).
    int m_modalType = 0;
};

// The steps of one level, in file order; the list owns them.
struct GuideLevelStep {
    GuideLevelStep() = default;
    ~GuideLevelStep()
    {
        for (GuideStep* step : m_steps)
            delete step;
    }
    GuideLevelStep(const GuideLevelStep&) = delete;
    GuideLevelStep& operator=(const GuideLevelStep&) = delete;

    std::vector<GuideStep*> m_steps;
    bool m_done = false;
};

#endif
