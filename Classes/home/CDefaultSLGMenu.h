#ifndef CLASSES_HOME_CDEFAULTSLGMENU_H
#define CLASSES_HOME_CDEFAULTSLGMENU_H

#include "Classes/home/CMenuBuilding.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "extensions/GUI/GXScrollView/GXScrollView.h"

#include <map>
#include <memory>
#include <string>

// The home screen's country scene: layers in the player's country's style
// turning about one centre at their own rates as the player drags
// sideways, a ring of buildings on the building layer that open their
// screens when tapped, and clouds that swing back and forth by themselves.
class CDefaultSLGMenu : public ISubView, public gx::extension::GXScrollViewDelegate {
public:
    static constexpr const char* kLayoutFile = "home/firescene.xml";
    static constexpr float kDefaultLeft = -30.0f;
    static constexpr float kDefaultRight = 50.0f;

    CDefaultSLGMenu();
    ~CDefaultSLGMenu() override;

    bool init() override;
    void InitUI();
    // The buildings, their bounds and the drag area from the layout file.
    void InitBtnFromXml();
    void RegisterBuildingClickFunc();
    // One swing of the clouds, the other way than the last.
    void CloudRun();
    // Turns the layers by a drag of dx points.
    void UpdatePosition(float dx);

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void cleanup() override;
    void SetParentSize(const gx::GXSize& size) override;

    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void scrollViewDidScroll(gx::extension::GXScrollView* view) override;
    void scrollViewDidZoom(gx::extension::GXScrollView*) override {}

    void ClickTreasure();
    void ClickNinja();
    void ClickRamen();
    void ClickTree();

    const std::map<std::string, std::unique_ptr<CMenuBuilding>>& GetBuildings() const { return m_buildings; }
    gx::extension::GXScrollView* GetScrollView() const { return m_scrollView; }
    const CMenuBuilding* GetPressed() const { return m_pressed; }
    bool IsDragging() const { return m_drag; }
    float GetLeftBound() const { return m_left; }
    float GetRightBound() const { return m_right; }
    gx::GXPoint GetRingCentre() const { return m_centre; }
    float GetRingRadius() const { return m_radius; }
    bool IsTouchRegistered() const { return m_registered; }

private:
    // The building under the location (in the ring's space), first by name.
    CMenuBuilding* HitTest(const gx::GXPoint& location);
    // The touch in the space the ring centre is given in.
    gx::GXPoint RingLocation(gx::GXTouch* touch);
    void ScaleIcon(CMenuBuilding* building, float scale);
    void Unregister();
    void Turn(gx::GXNode* layer, float step);

    std::map<std::string, std::unique_ptr<CMenuBuilding>> m_buildings;
    gx::GXNode* m_layerBg = nullptr;
    gx::GXNode* m_layerMid = nullptr;
    gx::GXNode* m_layerNear = nullptr;
    gx::GXNode* m_layerBuilding = nullptr;
    gx::GXNode* m_layerCloud = nullptr;
    gx::GXNode* m_ringNode = nullptr;
    gx::GXPoint m_centre;
    float m_radius = 0;
    float m_left = kDefaultLeft;
    float m_right = kDefaultRight;
    gx::extension::GXScrollView* m_scrollView = nullptr;  // a child
    gx::GXPoint m_lastOffset;
    CMenuBuilding* m_pressed = nullptr;
    gx::GXPoint m_touchStart;
    gx::GXPoint m_touchLast;
    bool m_drag = false;
    bool m_cloudBack = false;
    bool m_registered = false;
};

#endif
