#ifndef CLASSES_SCENE_SUBLAYER_CTOWERVIEW_H
#define CLASSES_SCENE_SUBLAYER_CTOWERVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"

#include <vector>

class MySprite;
namespace gx {
namespace extension {
class GXScrollView;
}
}  // namespace gx

// The tower map: every tower of the map's marker group, open up to the
// player's progress and locked beyond. A tap on an open tower puts the flag
// on it; the fight button opens its floors. Hidden until the progress
// reply has come.
class CTowerView : public ISubMenu, public CQXNetDelegate {
public:
    CTowerView();

    bool init() override;
    void InitUI();
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onBtnBack(gx::GXObject* sender, unsigned int event);
    void onBtnFight(gx::GXObject* sender, unsigned int event);

    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event) override;

    const std::vector<MySprite*>& GetMarkers() const { return m_markers; }
    MySprite* GetSelected() const { return m_selected; }
    bool IsOpened() const { return m_opened; }
    gx::GXNode* GetMap() const { return m_map; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    // The marker at a world point: the first open one holding it.
    MySprite* openMarkerAt(const gx::GXPoint& world) const;

    std::vector<MySprite*> m_markers;  // children of the map, not retained
    MySprite* m_selected = nullptr;
    gx::GXNode* m_map = nullptr;       // the scroll view's container
    gx::GXNode* m_flag = nullptr;      // moved into the map
    bool m_opened = false;
};

#endif
