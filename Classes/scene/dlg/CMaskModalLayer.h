#ifndef CLASSES_SCENE_DLG_CMASKMODALLAYER_H
#define CLASSES_SCENE_DLG_CMASKMODALLAYER_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <set>
#include <vector>

// How a mask target's position becomes a position on the screen; any other
// value (a configuration may hold any) puts the hole at (0, 0).
enum MASK_MODAL_TYPE : int {
    // Through its parent to the world, then as a point of the hub's content node.
    kMaskModalHubContent = 0,
    // Through its parent to the world.
    kMaskModalWorld = 1,
};

// The placement of one hole.
struct MaskInfo {
    gx::GXPoint m_position;     // the hole's anchor position on the screen
    gx::GXPoint m_anchorPoint;  // the target's
    gx::GXSize m_size;          // the target's content size, unscaled
};

// The tutorial's mask: the screen darkened except a hole around each
// target, an arrow bouncing above each hole, every touch swallowed at
// -131; only touches inside a hole's hit rectangle reach the receivers,
// and a tap there advances the tutorial and removes the mask.
class CMaskModalLayer : public gx::GXLayer {
public:
    static constexpr int kTouchPriority = -131;
    // Z orders of the picture and of the arrows.
    static constexpr int kPictureZ = 0;
    static constexpr int kArrowZ = 10;

    CMaskModalLayer() = default;
    ~CMaskModalLayer() override = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void AddMaskTarget(gx::GXNode* target, MASK_MODAL_TYPE type);
    // Not retained; null is ignored.
    void addDelegate(gx::GXTouchDelegate* delegate);
    // Builds the picture, the arrows and the hit rectangles; once, after
    // the targets are given and before the mask goes on stage.
    void InitMask();

    const std::vector<gx::GXRect>& GetRects() const { return m_rects; }
    const std::vector<MaskInfo>& GetMaskInfos() const { return m_maskInfos; }
    // The controls the hole's touches go to.
    const std::vector<gx::GXTouchDelegate*>& GetDelegates() const { return m_delegates; }

    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event) override;

private:
    bool inside(gx::GXTouch* touch);
    template <typename Step>
    void forward(Step step);

    std::vector<gx::GXTouchDelegate*> m_delegates;  // not retained
    std::vector<gx::GXNode*> m_targets;             // not retained
    std::vector<gx::GXRect> m_rects;
    std::vector<MaskInfo> m_maskInfos;
    // The touches that went down inside a hole: only their end is a tap.
    std::set<gx::GXTouch*> m_begunInside;
};

#endif
