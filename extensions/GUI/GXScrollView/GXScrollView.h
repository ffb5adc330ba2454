#ifndef EXTENSIONS_GUI_GXSCROLLVIEW_GXSCROLLVIEW_H
#define EXTENSIONS_GUI_GXSCROLLVIEW_GXSCROLLVIEW_H

#include "gx/actions/GXActionTween.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

namespace gx {

class GXArray;
class GXLabelTTF;
class GXLayerColor;

namespace extension {

// The axes a drag moves and relocation clamps.
enum GXScrollViewDirection {
    kGXScrollViewDirectionNone = -1,  // drags move both axes, relocation clamps neither
    kGXScrollViewDirectionHorizontal = 0,
    kGXScrollViewDirectionVertical,
    kGXScrollViewDirectionBoth,
};

class GXScrollView;

class GXScrollViewDelegate {
public:
    virtual ~GXScrollViewDelegate() = default;
    // Every change of the content offset.
    virtual void scrollViewDidScroll(GXScrollView* view) = 0;
    virtual void scrollViewDidZoom(GXScrollView* view) = 0;
    // The end of an animated offset change: a bounce back or an animated scroll.
    virtual void scrollViewDidEvent(GXScrollView*) {}
};

// A window (the view) onto a larger node (the container) that one finger
// drags, with deceleration after release and an elastic overshoot at the
// edges, and two fingers scale. Drawing is clipped to the view rectangle.
// The content offset is the container's position, the zoom scale its scale;
// the content size is the container's, while the node's own content size
// stays the view size. An optional pull panel, a strip placed in the
// container, grows with the gap that opens above the content.
class GXScrollView : public GXLayer, public GXActionTweenDelegate {
public:
    GXScrollView();
    ~GXScrollView() override;

    // Each autoreleased; null when the initialisation fails.
    static GXScrollView* create(GXSize size, GXNode* container = nullptr);
    static GXScrollView* create();

    // A 200 x 200 view onto a new container.
    bool init() override;
    // A null container becomes a new layer anchored at its corner.
    virtual bool initWithViewSize(GXSize size, GXNode* container = nullptr);

    // Pull panel: a translucent strip of that size holding the label,
    // placed in the container; the label shows once a top gap of more than
    // half the strip's height has opened, until the next animated offset
    // change ends.
    virtual void SetTouchEndEvent(const GXSize& size, GXLabelTTF* label);
    virtual void setDirection(GXScrollViewDirection direction) { m_eDirection = direction; }
    GXScrollViewDirection getDirection() const { return m_eDirection; }

    // Not animated, a view that does not bounce keeps the offset between
    // the minimum and maximum container offsets. Animated, the container
    // moves there in 0.15 s.
    void setContentOffset(GXPoint offset, bool animated = false);
    GXPoint getContentOffset();
    void setContentOffsetInDuration(GXPoint offset, float duration);
    // Between the minimum and maximum scale, keeping the content under the
    // pinch (or the view's centre) in place.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float scale, float duration);
    void updateTweenAction(float value, const char* key) override;

    // (view width - content width x scale, view height - content height x scale).
    GXPoint minContainerOffset();
    GXPoint maxContainerOffset();
    // Whether the node's bounding box meets the visible part of the container.
    bool isNodeVisible(GXNode* node);
    // The view rectangle in world coordinates.
    GXRect getViewRect();

    bool isDragging() const { return m_bDragging; }
    bool isTouchMoved() const { return m_bTouchMoved; }
    bool isBounceable() const { return m_bBounceable; }
    void setBounceable(bool bounceable) { m_bBounceable = bounceable; }
    bool isClippingToBounds() const { return m_bClippingToBounds; }
    void setClippingToBounds(bool clippingToBounds) { m_bClippingToBounds = clippingToBounds; }
    GXSize getViewSize() const { return m_tViewSize; }
    void setViewSize(GXSize size);
    GXNode* getContainer() { return m_pContainer; }
    // Replaces every child with the node; null is ignored.
    void setContainer(GXNode* container);
    GXScrollViewDelegate* getDelegate() { return m_pDelegate; }
    void setDelegate(GXScrollViewDelegate* delegate) { m_pDelegate = delegate; }

    // The container's.
    void setContentSize(const GXSize& size) override;
    const GXSize& getContentSize() override;
    // Recomputes the insets that bound the deceleration from the offsets.
    void updateInset();

    // Children go into the container, anchored at their corner; only the
    // container itself is added to the view.
    void addChild(GXNode* child, int zOrder, int tag) override;
    void addChild(GXNode* child, int zOrder) override;
    void addChild(GXNode* child) override;
    void visit() override;

    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;
    // One by one at the layer's priority, never swallowing.
    void registerWithTouchDispatcher() override;
    // Switching off also drops the touches held and ends the drag.
    void setTouchEnabled(bool enabled) override;

    // The touches claimed, for subclasses that read them.
    GXArray* getTouches() { return m_pTouches; }

protected:
    // Puts the container back inside the offset limits along the direction.
    void relocateContainer(bool animated);
    // The per-frame steps of the deceleration and of an animated scroll.
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(GXNode* node);
    // Scissor clipping to the view rectangle inside any scissor in force.
    void beforeDraw();
    void afterDraw();

    GXSize m_tTouchEndSize;
    GXLayerColor* m_pTouchEndLayer;  // a child of the container
    GXLabelTTF* m_pTouchEndLabel;    // a child of the panel
    GXScrollViewDelegate* m_pDelegate;
    GXScrollViewDirection m_eDirection;
    bool m_bDragging;
    GXNode* m_pContainer;  // a child of the view
    bool m_bTouchMoved;
    GXPoint m_fMaxInset;
    GXPoint m_fMinInset;
    bool m_bBounceable;
    bool m_bClippingToBounds;
    GXPoint m_tScrollDistance;
    GXPoint m_tTouchPoint;
    float m_fTouchLength;
    GXArray* m_pTouches;  // owned
    GXSize m_tViewSize;
    float m_fMinScale;
    float m_fMaxScale;
    GXRect m_tParentScissorRect;
    bool m_bScissorRestored;
};

}  // namespace extension
}  // namespace gx

#endif
