/*
 * Shows a movable container through a fixed window: touches become offsets and scales of the
 * container, and the delegate hears of the changes. A drag runs from gxTouchBegan through
 * gxTouchMoved to setContentOffset; the release schedules deaccelerateScrolling, and
 * relocateContainer finally animates the container back inside its limits. The touch array,
 * m_bDragging and m_bTouchMoved are shared by these steps and decide which one may move the
 * container. Drawing goes through visit, which puts a scissor rectangle around the children.
 * initWithViewSize has to succeed first, because much of the code uses the container without a
 * null test.
 */
#include "extensions/GUI/GXScrollView/GXScrollView.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXSequence.h"
#include "gx/cocoa/GXArray.h"
#include "gx/effects/GXGridBase.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/platform/GXDevice.h"
#include "gx/platform/GXEGLView.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/support/GXPointExtension.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gx {
namespace extension {

namespace {

// A finger must travel this far along the scroll direction before a drag moves.
constexpr float kMoveInch = 7.0f / 160.0f;
// Below this speed, in points per frame on both axes, deceleration stops.
constexpr float kScrollDeaccelDist = 1.0f;
// Each frame keeps 95% of the last step, so a release at 20 points per frame drops below 1 point
// after 59 frames.
constexpr float kScrollDeaccelRate = 0.95f;
// In seconds; shared by animated offset changes, animated zooms and the bounce back after
// deceleration.
constexpr float kBounceDuration = 0.15f;
// The insets let the deceleration run this share of the view past the content.
constexpr float kInsetRatio = 0.2f;

// The two view scales are averaged into one factor, and without a view a point counts as one
// pixel. With a factor of 2 at 160 dpi, 3.5 points are 7 pixels or 7/160 inch, exactly the drag
// threshold.
float pointsToInches(float points)
{
    GXEGLView* view = GXDirector::sharedDirector()->getOpenGLView();
    const float factor = view ? (view->getScaleX() + view->getScaleY()) / 2 : 1.0f;
    return points * factor / static_cast<float>(GXDevice::getDPI());
}

GXEGLView* glView()
{
    return GXDirector::sharedDirector()->getOpenGLView();
}

}  // namespace

// The container and the touch array stay null until initWithViewSize supplies them.
GXScrollView::GXScrollView()
    : m_tTouchEndSize(10, 10),
      m_pTouchEndLayer(nullptr),
      m_pTouchEndLabel(nullptr),
      m_pDelegate(nullptr),
      m_eDirection(kGXScrollViewDirectionBoth),
      m_bDragging(false),
      m_pContainer(nullptr),
      m_bTouchMoved(false),
      m_bBounceable(false),
      m_bClippingToBounds(false),
      m_fTouchLength(0),
      m_pTouches(nullptr),
      m_fMinScale(0),
      m_fMaxScale(0),
      m_bScissorRestored(false)
{
}

GXScrollView::~GXScrollView()
{
    // Only the touch array is released by hand; the container, the panel and the label belong to
    // the node tree. The array is null when initialisation failed early.
    if (m_pTouches)
        m_pTouches->release();
}

GXScrollView* GXScrollView::create(GXSize size, GXNode* container)
{
    GXScrollView* view = new GXScrollView();
    if (!view->initWithViewSize(size, container)) {
        // Gives up the reference that new created, so a view that failed to initialise is not
        // leaked.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

GXScrollView* GXScrollView::create()
{
    GXScrollView* view = new GXScrollView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool GXScrollView::init()
{
    return initWithViewSize(GXSize(200, 200), nullptr);
}

bool GXScrollView::initWithViewSize(GXSize size, GXNode* container)
{
    if (!GXLayer::init())
        return false;
    m_pContainer = container;
    if (!m_pContainer) {
        m_pContainer = GXLayer::create();
        m_pContainer->ignoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(GXPoint(0, 0));
    }
    setViewSize(size);
    setTouchEnabled(true);
    // A repeated initialisation keeps the array it already has.
    if (!m_pTouches) {
        m_pTouches = new GXArray();
        m_pTouches->init();
    }
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kGXScrollViewDirectionBoth;
    m_pContainer->setPosition(GXPoint(0, 0));
    m_fTouchLength = 0;
    // The addChild override recognises the container by its pointer, so m_pContainer must be
    // assigned before this call. The override also anchors a container supplied by the caller at
    // its corner.
    addChild(m_pContainer);
    // With both limits at 1, setZoomScale clamps requests to 1, so a pinch has no effect until a
    // subclass widens these limits.
    m_fMinScale = m_fMaxScale = 1;
    return true;
}

// Configuration

void GXScrollView::setViewSize(GXSize size)
{
    m_tViewSize = size;
    // The qualified call bypasses this class's setContentSize, which would resize the container
    // instead. The insets are not touched here; setContentSize or updateInset recomputes them.
    GXNode::setContentSize(size);
}

void GXScrollView::setContainer(GXNode* container)
{
    if (!container)
        return;
    // The same container given again must outlive the removal below.
    container->retain();
    removeAllChildrenWithCleanup(true);
    // The panel was a child of the container that just left.
    m_pTouchEndLayer = nullptr;
    m_pTouchEndLabel = nullptr;
    // Assigned before addChild, which would otherwise put the new node inside the previous
    // container.
    m_pContainer = container;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(GXPoint(0, 0));
    addChild(m_pContainer);
    container->release();
    setViewSize(m_tViewSize);
}

void GXScrollView::setContentSize(const GXSize& size)
{
    // Without a container the size is dropped. The insets derive from the content size, so they
    // are refreshed along with it.
    if (m_pContainer) {
        m_pContainer->setContentSize(size);
        updateInset();
    }
}

const GXSize& GXScrollView::getContentSize()
{
    return m_pContainer ? m_pContainer->getContentSize() : GXNode::getContentSize();
}

void GXScrollView::updateInset()
{
    if (m_pContainer) {
        // For a view 200 high and content 500 high at scale 1, the offsets run from -300 to 0 and
        // the margin is 40, so the insets are -340 and 40.
        const GXPoint margin(m_tViewSize.width * kInsetRatio, m_tViewSize.height * kInsetRatio);
        m_fMaxInset = maxContainerOffset() + margin;
        m_fMinInset = minContainerOffset() - margin;
    }
}

void GXScrollView::registerWithTouchDispatcher()
{
    GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

void GXScrollView::setTouchEnabled(bool enabled)
{
    GXLayer::setTouchEnabled(enabled);
    if (!enabled) {
        // The end of a held touch may not arrive once touches are off, so its state is cleared
        // here. A leftover m_bTouchMoved would make gxTouchBegan refuse every new finger.
        m_bDragging = false;
        m_bTouchMoved = false;
        if (m_pTouches)
            m_pTouches->removeAllObjects();
    }
}

void GXScrollView::addChild(GXNode* child, int zOrder, int tag)
{
    // Corner anchoring makes a child's position its lower left corner, which the offset arithmetic
    // on the container relies on.
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(GXPoint(0, 0));
    if (m_pContainer != child)
        m_pContainer->addChild(child, zOrder, tag);
    else
        GXLayer::addChild(child, zOrder, tag);
}

void GXScrollView::addChild(GXNode* child, int zOrder)
{
    // Both shorter overloads end in the three-argument one, so the choice between container and
    // view is made in one place.
    addChild(child, zOrder, child->getTag());
}

void GXScrollView::addChild(GXNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void GXScrollView::SetTouchEndEvent(const GXSize& size, GXLabelTTF* label)
{
    // Kept apart from the strip's own size, because setContentOffset later changes the strip's
    // height but goes on using this width.
    m_tTouchEndSize = size;
    m_pTouchEndLayer = GXLayerColor::create(gxColor4B{0, 0, 0, 125}, size.width, size.height);
    // This lands in the container, so the strip scrolls along with the content.
    addChild(m_pTouchEndLayer);
    m_pTouchEndLabel = label;
    // A null label is allowed and gives a strip without text.
    if (label) {
        m_pTouchEndLayer->addChild(label);
        label->setPosition(GXPoint(size.width * 0.5f, size.height * 0.5f));
        label->setAnchorPoint(GXPoint(0.5f, 0.5f));
        label->setVisible(false);
    }
    m_pTouchEndLayer->setAnchorPoint(GXPoint(0, 0));
    m_pTouchEndLayer->setPosition(GXPoint(0, m_pContainer->getPositionY() + m_pContainer->getContentSize().height +
                                                  m_tViewSize.height + m_pTouchEndLayer->getContentSize().height));
}

// Offsets and zoom

GXPoint GXScrollView::getContentOffset()
{
    // The offset turns negative as the view moves up or right over the content: at y -300 and
    // scale 1, the view's lower edge shows content y 300.
    return m_pContainer->getPosition();
}

GXPoint GXScrollView::minContainerOffset()
{
    // Content 500 high in a view 200 high gives -300 at scale 1 and -800 at scale 2. Content 120
    // high gives 80, a minimum above the maximum of 0, which the clamping code has to allow for.
    const GXSize& content = m_pContainer->getContentSize();
    return GXPoint(m_tViewSize.width - content.width * m_pContainer->getScaleX(),
                   m_tViewSize.height - content.height * m_pContainer->getScaleY());
}

GXPoint GXScrollView::maxContainerOffset()
{
    return GXPoint(0, 0);
}

void GXScrollView::setContentOffset(GXPoint offset, bool animated)
{
    if (animated) {
        // The target is passed on unclamped, even for a view that does not bounce.
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    if (!m_bBounceable) {
        const GXPoint minOffset = minContainerOffset();
        const GXPoint maxOffset = maxContainerOffset();
        // The minimum wins over the maximum for content smaller than the view.
        offset.x = std::max(minOffset.x, std::min(maxOffset.x, offset.x));
        // With limits of 80 and 0 each y ends at 80, which puts the top of content 120 high at the
        // top of a view 200 high.
        offset.y = std::max(minOffset.y, std::min(maxOffset.y, offset.y));
    }
    m_pContainer->setPosition(offset);

    if (m_pTouchEndLayer) {
        // With a view height of 200, a content height of 500 and y at -320, the gap is 20. A strip
        // 30 high passes its threshold of 15 and becomes 20 high, so the next call compares
        // against 10: the threshold follows the current height, not the one first given.
        const float gap = m_tViewSize.height - (offset.y + m_pContainer->getContentSize().height);
        if (gap > m_pTouchEndLayer->getContentSize().height * 0.5f) {
            m_pTouchEndLayer->setContentSize(GXSize(m_tTouchEndSize.width, gap));
            if (m_pTouchEndLabel)
                m_pTouchEndLabel->setVisible(true);
        }
    }
    // Reported after the move, so a delegate that reads the offset, as GXTableView does, gets the
    // new one.
    if (m_pDelegate)
        m_pDelegate->scrollViewDidScroll(this);
}

void GXScrollView::setContentOffsetInDuration(GXPoint offset, float duration)
{
    GXFiniteTimeAction* scroll = GXMoveTo::create(duration, offset);
    GXFiniteTimeAction* expire =
        GXCallFuncN::create(this, static_cast<CallFuncNSelector>(&GXScrollView::stoppedAnimatedScroll));
    // The callback runs only after the move has finished; the null pointer ends the argument list.
    m_pContainer->runAction(GXSequence::create(scroll, expire, nullptr));
    // The action moves the container without going through setContentOffset, so this per-frame
    // step is what tells the delegate about the positions in between.
    schedule(static_cast<ScheduleSelector>(&GXScrollView::performedAnimatedScroll));
}

void GXScrollView::performedAnimatedScroll(float)
{
    // A dragging finger reports through setContentOffset itself, so the per-frame reports stop.
    if (m_bDragging) {
        unschedule(static_cast<ScheduleSelector>(&GXScrollView::performedAnimatedScroll));
        return;
    }
    if (m_pDelegate)
        m_pDelegate->scrollViewDidScroll(this);
}

void GXScrollView::stoppedAnimatedScroll(GXNode*)
{
    unschedule(static_cast<ScheduleSelector>(&GXScrollView::performedAnimatedScroll));
    if (m_pDelegate) {
        // One more scroll report lets the delegate see the final position before it learns that
        // the animation has ended.
        m_pDelegate->scrollViewDidScroll(this);
        m_pDelegate->scrollViewDidEvent(this);
    }
    if (m_pTouchEndLabel)
        m_pTouchEndLabel->setVisible(false);
}

float GXScrollView::getZoomScale()
{
    return m_pContainer->getScale();
}

void GXScrollView::setZoomScale(float scale)
{
    if (m_pContainer->getScale() == scale)
        return;
    GXPoint centre;
    // A touch length of zero means that no pinch was measured, and the view's centre becomes the
    // fixed point, in world coordinates.
    if (m_fTouchLength == 0.0f)
        centre = convertToWorldSpace(GXPoint(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f));
    else
        centre = m_tTouchPoint;
    // The fixed point is taken into container space before the scale changes and back to world
    // space afterwards; the difference is the drift to undo. With the view and container at the
    // world origin and limits that allow scale 2, the point 100 moves to 200, so the offset
    // changes by -100.
    const GXPoint oldCentre = m_pContainer->convertToNodeSpace(centre);
    m_pContainer->setScale(std::max(m_fMinScale, std::min(m_fMaxScale, scale)));
    const GXPoint newCentre = m_pContainer->convertToWorldSpace(oldCentre);
    // The offset is still uncorrected during this call; the corrected one follows with
    // scrollViewDidScroll.
    if (m_pDelegate)
        m_pDelegate->scrollViewDidZoom(this);
    setContentOffset(m_pContainer->getPosition() + (centre - newCentre));
}

void GXScrollView::setZoomScale(float scale, bool animated)
{
    if (animated)
        setZoomScaleInDuration(scale, kBounceDuration);
    else
        setZoomScale(scale);
}

void GXScrollView::setZoomScaleInDuration(float scale, float duration)
{
    // Without a positive duration there is nothing to animate, so the scale is set at once.
    if (duration <= 0) {
        setZoomScale(scale);
        return;
    }
    if (scale != getZoomScale())
        runAction(GXActionTween::create(duration, "zoomScale", getZoomScale(), scale));
}

void GXScrollView::updateTweenAction(float value, const char* key)
{
    if (key && std::strcmp(key, "zoomScale") == 0)
        setZoomScale(value);
}

bool GXScrollView::isNodeVisible(GXNode* node)
{
    const GXPoint offset = getContentOffset();
    const float scale = getZoomScale();
    // Undoes the container's position and scale to get the window in container coordinates: y -300
    // at scale 2 in a view 200 high gives 150 to 250. The node's bounding box is in its parent's
    // space, so the node should be a direct child of the container.
    const GXRect visible(-offset.x / scale, -offset.y / scale, m_tViewSize.width / scale,
                         m_tViewSize.height / scale);
    return visible.intersectsRect(node->boundingBox());
}

GXRect GXScrollView::getViewRect()
{
    // The origin already includes all ancestors' transforms, but the size does not, so the scales
    // are multiplied up the parent chain.
    GXPoint origin = convertToWorldSpace(GXPoint(0, 0));
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (GXNode* p = m_pParent; p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A mirrored ancestor puts the view's origin at its other edge.
    if (scaleX < 0) {
        // With a width of 200, a scale of -1 and an origin at 300, the rectangle runs from 100 to
        // 300, and its width is positive again.
        origin.x += m_tViewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0) {
        origin.y += m_tViewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return GXRect(origin.x, origin.y, m_tViewSize.width * scaleX, m_tViewSize.height * scaleY);
}

// Moving after the drag

void GXScrollView::relocateContainer(bool animated)
{
    const GXPoint minOffset = minContainerOffset();
    const GXPoint maxOffset = maxContainerOffset();
    const GXPoint oldPoint = m_pContainer->getPosition();
    GXPoint newPoint = oldPoint;
    if (m_eDirection == kGXScrollViewDirectionBoth || m_eDirection == kGXScrollViewDirectionHorizontal) {
        // The order of the clamps matters for content smaller than the view. Here the maximum is
        // applied last, so limits of 80 and 0 give x 0 and the content rests at the left edge.
        newPoint.x = std::max(newPoint.x, minOffset.x);
        newPoint.x = std::min(newPoint.x, maxOffset.x);
    }
    if (m_eDirection == kGXScrollViewDirectionBoth || m_eDirection == kGXScrollViewDirectionVertical) {
        // On this axis the minimum is applied last, so the same limits give y 80 and the content
        // rests at the top.
        newPoint.y = std::min(newPoint.y, maxOffset.y);
        newPoint.y = std::max(newPoint.y, minOffset.y);
    }
    // A container already within its limits starts no animation, so the delegate gets no
    // scrollViewDidEvent for it.
    if (newPoint.x != oldPoint.x || newPoint.y != oldPoint.y)
        setContentOffset(newPoint, animated);
}

void GXScrollView::deaccelerateScrolling(float)
{
    // A new finger has taken hold of the container, so the remaining glide is dropped.
    if (m_bDragging) {
        unschedule(static_cast<ScheduleSelector>(&GXScrollView::deaccelerateScrolling));
        return;
    }
    m_pContainer->setPosition(m_pContainer->getPosition() + m_tScrollDistance);
    // A bouncing view may glide past its content as far as the insets; any other view stops at the
    // plain limits.
    const GXPoint maxInset = m_bBounceable ? m_fMaxInset : maxContainerOffset();
    const GXPoint minInset = m_bBounceable ? m_fMinInset : minContainerOffset();
    // Read before setContentOffset, which may clamp the container, so the bound test below works
    // on the unclamped position.
    const float x = m_pContainer->getPositionX();
    const float y = m_pContainer->getPositionY();
    m_tScrollDistance = m_tScrollDistance * kScrollDeaccelRate;
    setContentOffset(GXPoint(x, y));

    const bool slow =
        std::fabs(m_tScrollDistance.x) <= kScrollDeaccelDist && std::fabs(m_tScrollDistance.y) <= kScrollDeaccelDist;
    const bool atOrPastBound = y >= maxInset.y || y <= minInset.y || x >= maxInset.x || x <= minInset.x;
    if (slow || atOrPastBound) {
        // Stopped before relocating, since this step and the bounce animation would otherwise both
        // move the container.
        unschedule(static_cast<ScheduleSelector>(&GXScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

// Touches

bool GXScrollView::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    if (!isVisible())
        return false;
    const bool held = m_pTouches->containsObject(touch);
    const GXPoint location = m_pContainer->convertToWorldSpace(m_pContainer->convertTouchToNodeSpace(touch));
    // Two fingers at most: a third is refused, as is any finger once the drag moved.
    if ((!held && m_pTouches->count() >= 2) || m_bTouchMoved || !getViewRect().containsPoint(location))
        return false;
    if (!held)
        m_pTouches->addObject(touch);

    if (m_pTouches->count() == 1) {
        // Measured in the view's space, which stays put while the container moves; in container
        // space the drag would cancel its own movement.
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        // Setting this also ends a running deceleration, which checks the flag at its next step.
        m_bDragging = true;
        m_tScrollDistance = GXPoint(0, 0);
        m_fTouchLength = 0;
    } else if (m_pTouches->count() == 2) {
        GXTouch* first = static_cast<GXTouch*>(m_pTouches->objectAtIndex(0));
        GXTouch* second = static_cast<GXTouch*>(m_pTouches->objectAtIndex(1));
        m_tTouchPoint = (convertTouchToNodeSpace(first) + convertTouchToNodeSpace(second)) * 0.5f;
        // The starting distance is taken in container space, the same space gxTouchMoved measures
        // in.
        m_fTouchLength = gxpDistance(m_pContainer->convertTouchToNodeSpace(first),
                                     m_pContainer->convertTouchToNodeSpace(second));
        // This shuts off the one-finger path. When one of the two fingers lifts, the other moves
        // nothing until a touch begins alone.
        m_bDragging = false;
    }
    return true;
}

void GXScrollView::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    if (!isVisible() || !m_pTouches->containsObject(touch))
        return;
    if (m_pTouches->count() == 1 && m_bDragging) {
        const GXPoint newPoint = convertTouchToNodeSpace(static_cast<GXTouch*>(m_pTouches->objectAtIndex(0)));
        GXPoint moveDistance = newPoint - m_tTouchPoint;
        float distance;
        // Only travel along the scroll axis counts towards the threshold, so a sideways swipe does
        // not start a vertical view.
        if (m_eDirection == kGXScrollViewDirectionVertical)
            distance = moveDistance.y;
        else if (m_eDirection == kGXScrollViewDirectionHorizontal)
            distance = moveDistance.x;
        else
            distance = gxpLength(moveDistance);

        if (!m_bTouchMoved) {
            if (std::fabs(pointsToInches(distance)) < kMoveInch)
                return;
            // The move that passes the threshold only starts the drag.
            moveDistance = GXPoint(0, 0);
        }
        // Updated before the bounds test, so a finger that leaves the view and comes back does not
        // make the content jump by the distance covered outside.
        m_tTouchPoint = newPoint;
        m_bTouchMoved = true;
        if (!getViewRect().containsPoint(convertToWorldSpace(newPoint)))
            return;
        if (m_eDirection == kGXScrollViewDirectionVertical)
            moveDistance.x = 0;
        else if (m_eDirection == kGXScrollViewDirectionHorizontal)
            moveDistance.y = 0;
        // The last step becomes the starting speed of the deceleration after release.
        m_tScrollDistance = moveDistance;
        setContentOffset(m_pContainer->getPosition() + moveDistance);
    } else if (m_pTouches->count() == 2 && !m_bDragging) {
        // Fingers that began at one point give no scale to start from.
        if (m_fTouchLength == 0.0f)
            return;
        const float length =
            gxpDistance(m_pContainer->convertTouchToNodeSpace(static_cast<GXTouch*>(m_pTouches->objectAtIndex(0))),
                        m_pContainer->convertTouchToNodeSpace(static_cast<GXTouch*>(m_pTouches->objectAtIndex(1))));
        // Container-space lengths shrink as the scale grows, which keeps the result stable.
        // Fingers going from 100 to 200 apart at scale 1 ask for scale 2; once that is applied the
        // length reads 100 again, and 2 * 100 / 100 stays 2.
        setZoomScale(getZoomScale() * length / m_fTouchLength);
    }
}

void GXScrollView::gxTouchEnded(GXTouch* touch, GXEvent*)
{
    if (!isVisible())
        return;
    if (m_pTouches->containsObject(touch)) {
        // Tested before the touch is removed, so a count of 1 means that the last finger is
        // lifting. A tap that never passed the threshold starts no deceleration.
        if (m_pTouches->count() == 1 && m_bTouchMoved)
            schedule(static_cast<ScheduleSelector>(&GXScrollView::deaccelerateScrolling));
        m_pTouches->removeObject(touch);
    }
    if (m_pTouches->count() == 0) {
        // Must be cleared here, or the deceleration just scheduled would stop at its first step.
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void GXScrollView::gxTouchCancelled(GXTouch* touch, GXEvent*)
{
    if (!isVisible())
        return;
    // Unlike an ended touch, a cancelled one schedules no deceleration.
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

// Drawing

void GXScrollView::beforeDraw()
{
    if (!m_bClippingToBounds)
        return;
    // Quads queued outside the view are drawn unclipped, those inside clipped.
    GXQuadQueue::flush();
    m_bScissorRestored = false;
    const GXRect frame = getViewRect();
    GXEGLView* view = glView();
    if (view->isScissorEnabled()) {
        // Tells afterDraw whether to put back an outer rectangle or to switch the scissor test
        // off.
        m_bScissorRestored = true;
        m_tParentScissorRect = view->getScissorRect();
        if (frame.intersectsRect(m_tParentScissorRect)) {
            // The overlap of both rectangles: a frame from 0 to 200 inside a parent's 50 to 300
            // leaves x 50 and width 150.
            const float x = std::max(frame.getMinX(), m_tParentScissorRect.getMinX());
            const float y = std::max(frame.getMinY(), m_tParentScissorRect.getMinY());
            const float xx = std::min(frame.getMaxX(), m_tParentScissorRect.getMaxX());
            const float yy = std::min(frame.getMaxY(), m_tParentScissorRect.getMaxY());
            view->setScissorInPoints(x, y, xx - x, yy - y);
        } else {
            // Outside the parent's rectangle nothing of the view may show.
            view->setScissorInPoints(frame.getMinX(), frame.getMinY(), 0, 0);
        }
    } else {
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(frame.getMinX(), frame.getMinY(), frame.size.width, frame.size.height);
    }
}

void GXScrollView::afterDraw()
{
    // The clipping flag must not change between beforeDraw and afterDraw, or the scissor set there
    // would not be undone here.
    if (!m_bClippingToBounds)
        return;
    GXQuadQueue::flush();
    if (m_bScissorRestored) {
        glView()->setScissorInPoints(m_tParentScissorRect.getMinX(), m_tParentScissorRect.getMinY(),
                                     m_tParentScissorRect.size.width, m_tParentScissorRect.size.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GXScrollView::visit()
{
    // Returning before the matrix push keeps push and pop paired.
    if (!isVisible())
        return;
    mxGLPushMatrix();
    if (m_pGrid && m_pGrid->isActive()) {
        m_pGrid->beforeDraw();
        transformAncestors();
    }
    transform();
    beforeDraw();
    // Stored order, not re-sorted: those below zero under the view's own drawing.
    if (m_pChildren && m_pChildren->count() > 0) {
        // The index carries over from the first loop to the second, so each child is visited once.
        // The split at zero holds only while the list is sorted by z-order.
        unsigned int i = 0;
        for (; i < m_pChildren->count(); ++i) {
            GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
            if (child->getZOrder() >= 0)
                break;
            child->visit();
        }
        draw();
        for (; i < m_pChildren->count(); ++i)
            static_cast<GXNode*>(m_pChildren->objectAtIndex(i))->visit();
    } else {
        draw();
    }
    // Clipping ends before the grid draws its result.
    afterDraw();
    if (m_pGrid && m_pGrid->isActive())
        m_pGrid->afterDraw(this);
    mxGLPopMatrix();
}

}  // namespace extension
}  // namespace gx
