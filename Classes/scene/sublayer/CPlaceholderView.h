#ifndef CLASSES_SCENE_SUBLAYER_CPLACEHOLDERVIEW_H
#define CLASSES_SCENE_SUBLAYER_CPLACEHOLDERVIEW_H

#include "Classes/scene/MainMenu/SubMenuType.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"

#include <string>

// A feature screen this version of the game does not have: the common
// header, the feature's name as its title, one sentence saying it is not
// part of this version, and a back button to the screen it was opened from
// (home without a bag). It takes part in the tutorial once it is on the hub.
class CPlaceholderView : public ISubMenu, public GuideStepDelegate {
public:
    // The menu string saying the feature is not part of this version.
    static constexpr int kNotInThisVersionString = 327;

    CPlaceholderView(const char* className, SUBMENUTYPE type, int titleString)
        : m_className(className), m_type(type), m_titleString(titleString)
    {
    }

    bool init() override;
    // Becomes the tutorial's delegate and shows the due step.
    void onEnter() override;
    // The due step: a tip, or a mask on the named nodes (the screen's, else the hub's).
    void onStepNext() override;
    const std::string& GetClassName() const { return m_className; }
    SUBMENUTYPE GetType() const { return m_type; }

    void onBtnBack(gx::GXObject* sender, unsigned int event);
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    std::string m_className;
    SUBMENUTYPE m_type;
    int m_titleString;  // the menu string of the feature's name
};

#endif
