#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARDEFAULTVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARDEFAULTVIEW_H

#include "Classes/scene/sublayer/ISubMenu.h"

namespace gx {
namespace extension {
class GXControlButton;
}
}  // namespace gx

// The country war's frame: three tab buttons over a content node that
// holds the shown tab's screen, built anew at every switch. It plays the
// war's music between the war tab and the others, and lends its named
// nodes to the tabs' tutorial.
class CWarDefaultView : public ISubMenu {
public:
    enum WARINFOTAB {
        E_MYCOUNTRY = 0,
        E_COUNTRYWAR = 1,
        E_WARRANK = 2,
    };
    static constexpr int kTabs = 3;
    static constexpr int kWarTrack = 7;
    static constexpr int kOtherTrack = 0;

    ~CWarDefaultView() override;

    bool init() override;
    void InitUI();
    void ChangeTo(int tab);
    void onBtnTabs(gx::GXObject* sender, unsigned int event);
    void onMenuCallBack(CUIMessger* bag) override;
    void onExit() override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    int GetCurrentTab() const { return m_curTab; }
    ISubMenu* GetTabScreen() const { return m_tabScreen; }
    gx::extension::GXControlButton* GetTabButton(int tab) const;
    // The first tab's title for a country id; empty for an id without one.
    static std::string CountryTitle(int country);

private:
    gx::extension::GXControlButton* m_tabButtons[kTabs] = {};  // not retained
    int m_curTab = -1;
    ISubMenu* m_tabScreen = nullptr;  // retained
};

#endif
