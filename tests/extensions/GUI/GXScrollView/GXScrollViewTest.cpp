// Scroll views without fingers: placement of the content, animated offsets,
// zoom, the pull panel, the view rectangle and clipping to it, drawn for real.
#include "extensions/GUI/GXScrollView/GXScrollView.h"

#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/platform/linux/GXNativeView.h"
#include "tests/extensions/GUI/GXScrollView/ScrollViewTest.h"
#include "tests/support/GLTestContext.h"

#include <array>

namespace {

using namespace gx;
using namespace gx::extension;
using gxtest::Log;
using gxtest::RGBA;

// Opens the relocation that a finished deceleration runs.
class RelocatingView : public GXScrollView {
public:
    // The view is handed to the autorelease pool, so a test that wants to keep it has to retain it
    // or add it to a parent.
    static RelocatingView* create(const GXSize& size)
    {
        RelocatingView* view = new RelocatingView();
        view->initWithViewSize(size);
        view->autorelease();
        return view;
    }
    using GXScrollView::relocateContainer;
};

class ScrollViewTest : public gxtest::ScrollViewTest {
protected:
    // Frames until the delegate hears the end of an animated scroll; the
    // frames it took, or -1 after `limit` frames.
    int framesUntilEvent(int limit)
    {
        // The whole log is searched after each frame and is not emptied. An "event" left from an
        // earlier scroll would end the count at frame 1, so the log must be taken before the next
        // scroll is measured. The entries stay for the caller to check.
        for (int frames = 1; frames <= limit; ++frames) {
            frame();
            for (const std::string& heard : delegate.log)
                if (heard == "event")
                    return frames;
        }
        return -1;
    }

    gxtest::ScrollLog delegate;
};

// The lower limit is the view's size less the content's, the upper limit is 0. For content of 20
// in a view of 40 the lower limit is 20, above the upper one. Each axis resolves this its own way:
// x goes to 0, the left edge, and y to 20, which puts the top of the content at 40. Content of 100
// has limits of -60 and 0, so (10, -70) becomes (0, -60).
TEST_F(ScrollViewTest, RelocationPutsShortContentAgainstTheTopAndLeftEdges)
{
    struct Case {
        const char* name;
        GXScrollViewDirection direction;
        GXSize content;
        GXPoint from, to;
    };
    const Case cases[] = {
        {"both axes, short and narrow content", kGXScrollViewDirectionBoth, GXSize(20, 20), GXPoint(5, 5),
         GXPoint(0, 20)},
        {"vertical: x stays", kGXScrollViewDirectionVertical, GXSize(20, 20), GXPoint(5, 5), GXPoint(5, 20)},
        {"horizontal: y stays", kGXScrollViewDirectionHorizontal, GXSize(20, 20), GXPoint(5, 5), GXPoint(0, 5)},
        {"no direction: nothing clamps", kGXScrollViewDirectionNone, GXSize(20, 20), GXPoint(5, 5),
         GXPoint(5, 5)},
        {"large content past both ends", kGXScrollViewDirectionBoth, GXSize(100, 100), GXPoint(10, -70),
         GXPoint(0, -60)},
        {"large content inside its limits", kGXScrollViewDirectionBoth, GXSize(100, 100), GXPoint(-30, -20),
         GXPoint(-30, -20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelocatingView* view = RelocatingView::create(GXSize(40, 40));
        view->setDirection(c.direction);
        view->setContentSize(c.content);
        // The starting offset may lie outside the limits here, which is what gives the relocation
        // something to do.
        view->setContentOffset(c.from);
        // The delegate is set only now, so that the placement above leaves nothing in its log. The
        // relocation is not animated, so its single report, if any, is there when the call
        // returns.
        view->setDelegate(&delegate);
        view->relocateContainer(false);
        EXPECT_TRUE(view->getContentOffset().equals(c.to))
            << view->getContentOffset().x << "," << view->getContentOffset().y;
        EXPECT_EQ(delegate.take().size(), c.from.equals(c.to) ? 0u : 1u) << "a scroll only when it moved";
    }
}

// Without bouncing, the offset is clamped as it is set, so no relocation is needed. With short
// content the limits cross, and here both axes take the minimum: asked for (-5, 3), the view goes
// to (20, 20). This differs from relocation, which puts x at 0.
TEST_F(ScrollViewTest, AnOffsetOfAViewThatDoesNotBounceStaysBetweenTheLimits)
{
    GXScrollView* view = GXScrollView::create(GXSize(40, 40));
    view->setBounceable(false);
    struct Case {
        GXSize content;
        GXPoint asked, got;
    };
    const Case cases[] = {
        {GXSize(20, 20), GXPoint(-5, 3), GXPoint(20, 20)},  // the minimum wins: right and top edges
        {GXSize(100, 100), GXPoint(10, 10), GXPoint(0, 0)},
        {GXSize(100, 100), GXPoint(-70, -70), GXPoint(-60, -60)},
        {GXSize(100, 100), GXPoint(-30, -10), GXPoint(-30, -10)},
    };
    for (const Case& c : cases) {
        view->setContentSize(c.content);
        view->setContentOffset(c.asked);
        EXPECT_TRUE(view->getContentOffset().equals(c.got))
            << c.asked.x << "," << c.asked.y << " -> " << view->getContentOffset().x << ","
            << view->getContentOffset().y;
    }
    // Both limits are worked out from the content size of the last case: 40 - 100 = -60.
    EXPECT_TRUE(view->minContainerOffset().equals(GXPoint(-60, -60)));
    EXPECT_TRUE(view->maxContainerOffset().equals(GXPoint(0, 0)));
}

TEST_F(ScrollViewTest, AnimatedOffsetsMoveTheContainerAndEndWithScrollThenEvent)
{
    GXScrollView* view = GXScrollView::create(GXSize(40, 40));
    view->setContentSize(GXSize(40, 400));
    scene->addChild(view);
    view->setDelegate(&delegate);

    // The move is carried out by the frames, so the offset has not changed when the call returns.
    view->setContentOffset(GXPoint(0, -50), true);
    EXPECT_TRUE(view->getContentOffset().equals(GXPoint(0, 0))) << "nothing moves before the first frame";
    // The range allows one frame of rounding in a move of about a sixth of a second.
    const int frames = framesUntilEvent(20);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_TRUE(view->getContentOffset().equals(GXPoint(0, -50)));
    Log heard = delegate.take();
    EXPECT_EQ(Log(heard.end() - 2, heard.end()), (Log{"scroll", "event"}));
    // The closing "event" takes one entry. A move of ten frames therefore leaves nine for the
    // scroll reports, one fewer than its frames.
    EXPECT_EQ(heard.size(), static_cast<size_t>(frames)) << "one scroll a frame once armed, then the end";

    // From -50 to -150 in half a second is 30 frames at 60 a second. After 16 of them the offset
    // should be near the midpoint, -100, and at least 14 more must pass before the end.
    view->setContentOffsetInDuration(GXPoint(0, -150), 0.5f);
    frame(16);
    EXPECT_NEAR(view->getContentOffset().y, -100, 4) << "half-way after a quarter of a second";
    EXPECT_GE(framesUntilEvent(40), 14);
    EXPECT_TRUE(view->getContentOffset().equals(GXPoint(0, -150)));
    delegate.take();
    // Frames after the end must bring no more reports, otherwise a delegate would keep hearing of
    // a scroll that is over.
    frame(3);
    EXPECT_TRUE(delegate.take().empty()) << "the reports end with the move";
}

// Two things end separately: the reports on each frame stop when a drag is seen, while the
// animated move goes on and still closes with "scroll" and "event".
TEST_F(ScrollViewTest, ADragDuringAnAnimatedScrollSilencesItsFrameReportsButNotItsEnd)
{
    GXScrollView* view = GXScrollView::create(GXSize(40, 40));
    // The view covers 12 to 52 on both axes, so the press at (30, 30) lands inside it.
    view->setPosition(GXPoint(12, 12));
    view->setContentSize(GXSize(40, 400));
    scene->addChild(view);
    view->setDelegate(&delegate);
    view->setContentOffset(GXPoint(0, -50), true);
    frame(3);
    press(1, 30, 30);
    frame();  // the report sees the drag and stops
    delegate.take();
    // Seven frames have run by the end of this call, fewer than the ten or so that the move takes.
    // The silence is therefore due to the drag and not to a finished move.
    frame(3);
    EXPECT_TRUE(delegate.take().empty());
    EXPECT_GT(framesUntilEvent(20), 0);
    EXPECT_EQ(delegate.take(), (Log{"scroll", "event"}));
    // The finger is lifted so that the touch does not stay open beyond the test.
    lift(1, 30, 30);
}

// A zoom to another scale goes through all its steps and reports them, but the scale in force
// stays 1. For that reason a later request for 1 counts as no change, and a request for 3 counts
// as a change each time.
TEST_F(ScrollViewTest, ZoomIsPinnedToOneYetReportedAndTweenedByItsKey)
{
    GXScrollView* view = GXScrollView::create(GXSize(40, 40));
    view->setContentSize(GXSize(100, 100));
    scene->addChild(view);
    view->setDelegate(&delegate);

    view->setZoomScale(1);
    EXPECT_TRUE(delegate.take().empty()) << "the same scale does nothing";
    view->setZoomScale(2);
    EXPECT_EQ(view->getZoomScale(), 1);
    // The zoom is reported first. The "scroll" comes from setting the offset again to hold the
    // centre, and it is sent even though the offset stays at (0, 0).
    EXPECT_EQ(delegate.take(), (Log{"zoom", "scroll"}));
    EXPECT_TRUE(view->getContentOffset().equals(GXPoint(0, 0))) << "the centre stays where it was";

    // A tween delivers its values through this method together with a key. Only "zoomScale" is
    // taken as a zoom, and other keys are ignored.
    view->updateTweenAction(0.5f, "zoomScale");
    EXPECT_EQ(delegate.take(), (Log{"zoom", "scroll"}));
    view->updateTweenAction(0.5f, "opacity");
    EXPECT_TRUE(delegate.take().empty()) << "another key is not the zoom";

    view->setZoomScaleInDuration(1, 0.5f);
    EXPECT_EQ(view->numberOfRunningActions(), 0u) << "no tween to the scale in force";
    view->setZoomScaleInDuration(3, 0.5f);
    EXPECT_EQ(view->numberOfRunningActions(), 1u);
    frame(3);
    const Log heard = delegate.take();
    EXPECT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "zoom");
    // The tween of half a second is stopped here. If it stayed, the last count would be 2, and the
    // log might mix its reports with those of the immediate zoom.
    view->stopAllActions();
    view->setZoomScaleInDuration(3, 0);
    EXPECT_EQ(delegate.take(), (Log{"zoom", "scroll"})) << "no duration: at once";
    view->setZoomScale(3, true);
    EXPECT_EQ(view->numberOfRunningActions(), 1u) << "animated: a tween of 0.15 s";
}

// The panel lies above the content, inside the container, and fills the gap that opens when the
// content is pulled down. Offsets set without animation can show the label but do not hide it
// again.
TEST_F(ScrollViewTest, ThePullPanelGrowsWithTheTopGapAndItsLabelShowsUntilAnAnimatedScrollEnds)
{
    useWindow(320, 480);
    GXScrollView* view = GXScrollView::create(GXSize(320, 300));
    view->setDirection(kGXScrollViewDirectionVertical);
    view->setContentSize(GXSize(320, 500));
    scene->addChild(view);
    GXLabelTTF* label = GXLabelTTF::create("Release to refresh", "Helvetica", 12);
    ASSERT_NE(label, nullptr);
    view->SetTouchEndEvent(GXSize(320, 60), label);

    GXNode* panel = label->getParent();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), view->getContainer());
    // With the container at 0 the sum is 0 + 500 + 300 + 60 = 860.
    EXPECT_TRUE(panel->getPosition().equals(GXPoint(0, 860))) << "container y + content + view + panel height";
    EXPECT_TRUE(panel->getAnchorPoint().equals(GXPoint(0, 0)));
    EXPECT_TRUE(label->getPosition().equals(GXPoint(160, 30)));
    EXPECT_TRUE(label->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));
    EXPECT_FALSE(label->isVisible());
    GXLayerColor* strip = dynamic_cast<GXLayerColor*>(panel);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getOpacity(), 125);

    // The steps share one panel and must run in this order, because each gap is compared with half
    // the height left by the step before. A gap of 30 is not more than half of 60, but 31 is, and
    // the height becomes 31. The limit is then 15.5, so 15 is ignored and 16 taken.
    struct Step {
        float offsetY;
        float panelHeight;
        bool labelShown;
    };
    // The gap is 300 - (offset + 500).
    const Step steps[] = {
        {-200, 60, false},  // no gap
        {-230, 60, false},  // 30: not more than half of 60
        {-231, 31, true},   // 31
        {-215, 31, true},   // 15: not more than half of 31
        {-216, 16, true},   // 16
        {-260, 60, true},   // 60
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.offsetY);
        view->setContentOffset(GXPoint(0, s.offsetY));
        EXPECT_EQ(panel->getContentSize().height, s.panelHeight);
        EXPECT_EQ(panel->getContentSize().width, 320);
        // At -215 the gap is too small to change the height, yet the label stays visible. Once
        // shown, it waits for the end of an animated scroll.
        EXPECT_EQ(label->isVisible(), s.labelShown);
    }
    view->setDelegate(&delegate);
    // The gap closes at -200. The label has to go with the end of the move, which the delegate
    // hears as "event".
    view->setContentOffset(GXPoint(0, -200), true);
    ASSERT_GT(framesUntilEvent(20), 0);
    EXPECT_FALSE(label->isVisible()) << "hidden when the animated scroll ends";
}

TEST_F(ScrollViewTest, AnotherContainerReplacesTheChildrenAndTheOldPanelIsLeftAlone)
{
    GXScrollView* view = GXScrollView::create(GXSize(40, 40));
    view->setContentSize(GXSize(40, 100));
    view->SetTouchEndEvent(GXSize(40, 10), GXLabelTTF::create("pull", "Helvetica", 8));
    GXNode* oldContainer = view->getContainer();
    // The panel was added to the container last, so it is the last child.
    GXNode* oldPanel = static_cast<GXNode*>(oldContainer->getChildren()->lastObject());
    // The old container may be freed when it is replaced. This reference keeps the panel readable
    // afterwards, and the release below gives it back.
    oldPanel->retain();

    view->setContainer(nullptr);
    EXPECT_EQ(view->getContainer(), oldContainer) << "null is ignored";

    GXNode* container = GXNode::create();
    // The flag is set the opposite way on purpose, so that the check below proves that
    // setContainer clears it.
    container->ignoreAnchorPointForPosition(true);
    container->setContentSize(GXSize(40, 200));
    view->setContainer(container);
    EXPECT_EQ(view->getContainer(), container);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(container->getParent(), view);
    EXPECT_FALSE(container->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(container->getAnchorPoint().equals(GXPoint(0, 0)));
    // The view keeps its own 40 x 40 and does not take over the size of the new container.
    EXPECT_TRUE(view->boundingBox().size.equals(GXSize(40, 40)));

    // The top of the new content is at -250 + 200 = -50, a gap of 90 below the view's top at 40.
    // That is far more than half of the panel's 10, so a view still holding the old panel would
    // resize it here.
    view->setContentOffset(GXPoint(0, -250));
    EXPECT_EQ(oldPanel->getContentSize().height, 10) << "the panel went with the old container";
    oldPanel->release();

    // The container is already the view's child. Removing it before adding it again must not drop
    // its last reference on the way.
    view->setContainer(container);
    EXPECT_EQ(view->getContainer(), container) << "the same container again survives";
    EXPECT_EQ(container->getParent(), view);
    EXPECT_EQ(view->getContentSize().height, 200);
}

// Each form of addChild passes the child on to the container and keeps what was not given. The
// second form replaces only the z order, so b keeps tag 7. The third replaces both, so c goes from
// -2 and 9 to 4 and 11.
TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAnchoredAtTheirCorner)
{
    GXScrollView* view = GXScrollView::create(GXSize(40, 40));
    GXLayer* a = GXLayer::create();
    GXNode* b = GXNode::create();
    GXNode* c = GXNode::create();
    b->setTag(7);
    c->setZOrder(-2);
    c->setTag(9);
    view->addChild(a);
    view->addChild(b, 3);
    view->addChild(c, 4, 11);
    for (GXNode* child : {static_cast<GXNode*>(a), b, c}) {
        EXPECT_EQ(child->getParent(), view->getContainer());
        EXPECT_TRUE(child->getAnchorPoint().equals(GXPoint(0, 0)));
        EXPECT_FALSE(child->isIgnoreAnchorPointForPosition());
    }
    EXPECT_EQ(b->getZOrder(), 3);
    EXPECT_EQ(b->getTag(), 7);
    EXPECT_EQ(c->getZOrder(), 4);
    EXPECT_EQ(c->getTag(), 11);
    // The container is the view's only direct child, so the three nodes are not counted.
    EXPECT_EQ(view->getChildrenCount(), 1u);
}

// The rectangle is given in the coordinates outside the parent, with a positive size even under a
// mirroring parent. With the parent at x = 100 and mirrored, the view's edges at 10 and 50 land at
// 90 and 50, so the origin is 50 and the width still 40. At half size the view shrinks round its
// centre (30, 35), which gives (20, 27.5) and 20 x 15.
TEST_F(ScrollViewTest, TheViewRectangleFollowsEveryScaleOnTheWay)
{
    struct Case {
        const char* name;
        float parentScaleX, parentScaleY, ownScale;
        GXPoint parentPosition;
        GXRect expected;
    };
    const Case cases[] = {
        {"no scale", 1, 1, 1, GXPoint(0, 0), GXRect(10, 20, 40, 30)},
        {"a parent at twice the size", 2, 2, 1, GXPoint(0, 0), GXRect(20, 40, 80, 60)},
        {"a parent mirrored along x", -1, 1, 1, GXPoint(100, 0), GXRect(50, 20, 40, 30)},
        {"a parent mirrored along y", 1, -1, 1, GXPoint(0, 100), GXRect(10, 50, 40, 30)},
        {"the view itself at half size, round its centre", 1, 1, 0.5f, GXPoint(0, 0),
         GXRect(20, 27.5f, 20, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXNode* parent = GXNode::create();
        parent->setScaleX(c.parentScaleX);
        parent->setScaleY(c.parentScaleY);
        parent->setPosition(c.parentPosition);
        GXScrollView* view = GXScrollView::create(GXSize(40, 30));
        view->setPosition(GXPoint(10, 20));
        view->setScale(c.ownScale);
        parent->addChild(view);
        const GXRect rect = view->getViewRect();
        EXPECT_NEAR(rect.origin.x, c.expected.origin.x, 1e-4);
        EXPECT_NEAR(rect.origin.y, c.expected.origin.y, 1e-4);
        EXPECT_NEAR(rect.size.width, c.expected.size.width, 1e-4);
        EXPECT_NEAR(rect.size.height, c.expected.size.height, 1e-4);
    }
}

// An offset of -100 shows the container's part from 0 to 40 across and from 100 to 140 up. The box
// from 95 to 105 overlaps it and counts as visible, though half of it is hidden. The one starting
// at x = 45 and the one starting at y = 145 lie just past the edges.
TEST_F(ScrollViewTest, ANodeIsVisibleWhenItsBoxMeetsTheShownPartOfTheContainer)
{
    GXScrollView* view = GXScrollView::create(GXSize(40, 40));
    view->setContentSize(GXSize(100, 400));
    view->setContentOffset(GXPoint(0, -100));
    struct Case {
        GXRect box;
        bool visible;
    };
    const Case cases[] = {
        {GXRect(0, 95, 10, 10), true},
        {GXRect(30, 135, 20, 20), true},
        {GXRect(0, 50, 10, 10), false},
        {GXRect(45, 110, 10, 10), false},
        {GXRect(10, 145, 10, 10), false},
    };
    for (const Case& c : cases) {
        GXNode* node = GXNode::create();
        node->setPosition(c.box.origin);
        node->setContentSize(c.box.size);
        view->addChild(node);
        EXPECT_EQ(view->isNodeVisible(node), c.visible) << c.box.origin.x << "," << c.box.origin.y;
    }
}

// A 32 x 32 view at (16, 16) whose container holds a red layer twice its
// size, drawn over a blue window.
class ScrollViewClipTest : public ScrollViewTest {
protected:
    // The fixture of the base class has to be ready before any node is made. The layer's corner at
    // (-16, -16) cancels the view's position, so the red would cover the window from (0, 0) to
    // (64, 64) if nothing clipped it. The view does not join the scene; draw() visits it directly.
    void SetUp() override
    {
        ScrollViewTest::SetUp();
        view = GXScrollView::create(GXSize(32, 32));
        view->setPosition(GXPoint(16, 16));
        GXLayerColor* red = GXLayerColor::create(gxColor4B{255, 0, 0, 255}, 64, 64);
        red->setPosition(GXPoint(-16, -16));
        view->addChild(red);
    }

    void draw()
    {
        GXNativeView::sharedNativeView()->bindFramebuffer();
        // glClear obeys the scissor test. With a parent's scissor left on, only that rectangle
        // would turn blue and the rest would keep the last drawing. The test is therefore switched
        // off for the clearing and put back before the visit, which has to find the parent's
        // state.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
        view->visit();
        m_pixels = GXNativeView::sharedNativeView()->readPixels();
    }

    RGBA at(int x, int y) const
    {
        // Rows count from the bottom, as in the window's coordinates. The pixels are those of the
        // last draw(), so one must have run, and both coordinates must be below kSize.
        const unsigned char* p = &m_pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return RGBA{p[0], p[1], p[2], p[3]};
    }

    std::array<GLint, 4> scissorBox()
    {
        // GL reports x, y, width and height in this order, so the result can be compared with what
        // was given to setScissorInPoints.
        std::array<GLint, 4> box{};
        glGetIntegerv(GL_SCISSOR_BOX, box.data());
        return box;
    }

    GXScrollView* view = nullptr;

private:
    std::vector<unsigned char> m_pixels;
};

constexpr RGBA kRed = {255, 0, 0, 255};
constexpr RGBA kBlue = {0, 0, 255, 255};

// The view covers pixels 16 to 47 on both axes. The red samples lie one pixel inside its corners
// and the blue ones directly outside its four edges, so a rectangle that is off by two pixels on
// any side fails.
TEST_F(ScrollViewClipTest, PixelsOutsideTheViewRectangleAreUntouched)
{
    draw();
    EXPECT_EQ(at(17, 17), kRed);
    EXPECT_EQ(at(46, 46), kRed);
    EXPECT_EQ(at(15, 30), kBlue);
    EXPECT_EQ(at(48, 30), kBlue);
    EXPECT_EQ(at(30, 15), kBlue);
    EXPECT_EQ(at(30, 48), kBlue);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "switched off again";

    view->setClippingToBounds(false);
    draw();
    EXPECT_EQ(at(4, 4), kRed) << "unclipped, the container's child covers the window";
}

// The parent's columns 0 to 23 and the view's 16 to 47 share 16 to 23, over the view's rows 16 to
// 47. Each blue sample is inside one rectangle and outside the other, so neither may replace the
// other. Afterwards the parent's rectangle must be back for whatever is drawn next.
TEST_F(ScrollViewClipTest, AParentScissorIsIntersectedAndRestored)
{
    GXEGLView* glView = GXEGLView::sharedOpenGLView();
    glEnable(GL_SCISSOR_TEST);
    glView->setScissorInPoints(0, 0, 24, 64);
    draw();
    EXPECT_EQ(at(20, 20), kRed);
    EXPECT_EQ(at(28, 20), kBlue) << "outside the parent's rectangle";
    EXPECT_EQ(at(20, 50), kBlue) << "outside the view";
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(scissorBox(), (std::array<GLint, 4>{0, 0, 24, 64}));

    // A view wholly outside the parent's rectangle shows nothing at all.
    glView->setScissorInPoints(0, 0, 8, 8);
    draw();
    EXPECT_EQ(at(4, 4), kBlue);
    EXPECT_EQ(at(20, 20), kBlue);
    EXPECT_EQ(scissorBox(), (std::array<GLint, 4>{0, 0, 8, 8}));
    // The scissor test is part of the shared GL state, so it is switched off here and not left on
    // for later drawing.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace
