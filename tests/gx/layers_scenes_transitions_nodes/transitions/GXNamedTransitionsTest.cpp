// Every named transition run under the headless director in virtual time
// (the 64 × 64 window, 1/60 s a frame) to its end, with pixels read back at
// chosen frames, the grids they pick and the cameras the flips turn.
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXCamera.h"
#include "gx/effects/GXGridBase.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionFade.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionFadeTR.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionFlipX.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionMoveInL.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionPageTurn.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionProgress.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionRotoZoom.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionShrinkGrow.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionSlideInL.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionSplitCols.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionTurnOffTiles.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "gx/platform/GXEGLView.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "tests/gx/director/DirectorFixture.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gx;

// Red marks the outgoing scene and blue the incoming one throughout. They differ fully in two
// channels, so a pixel shows at a glance whose it is and a blend lies between.
constexpr gxColor4B kRed = {255, 0, 0, 255};
constexpr gxColor4B kBlue = {0, 0, 255, 255};

// Takes the duration in seconds and the incoming scene, and returns the transition, so that one
// start() serves every class.
typedef std::function<GXTransitionScene*(float, GXScene*)> Maker;

struct Named {
    const char* name;
    Maker make;
};

// For classes whose create() takes just a duration and a scene. The spelled-out return type turns
// the different pointers into the common base pointer.
template <typename T>
Named plain(const char* name)
{
    return Named{name, [](float d, GXScene* s) -> GXTransitionScene* { return T::create(d, s); }};
}

// The orientation is captured by value, since the maker is called long after this function has
// returned.
template <typename T>
Named oriented(const char* name, tOrientation o)
{
    return Named{name, [o](float d, GXScene* s) -> GXTransitionScene* { return T::create(d, s, o); }};
}

// PageTurn is listed twice, once for each value of its third argument. The last entry is the
// progress base class, which has no picture of its own to move and changes the scenes at once.
std::vector<Named> allTransitions()
{
    return {
        plain<GXTransitionRotoZoom>("RotoZoom"),
        plain<GXTransitionJumpZoom>("JumpZoom"),
        plain<GXTransitionMoveInL>("MoveInL"),
        plain<GXTransitionMoveInR>("MoveInR"),
        plain<GXTransitionMoveInT>("MoveInT"),
        plain<GXTransitionMoveInB>("MoveInB"),
        plain<GXTransitionSlideInL>("SlideInL"),
        plain<GXTransitionSlideInR>("SlideInR"),
        plain<GXTransitionSlideInT>("SlideInT"),
        plain<GXTransitionSlideInB>("SlideInB"),
        plain<GXTransitionShrinkGrow>("ShrinkGrow"),
        oriented<GXTransitionFlipX>("FlipX", kGXTransitionOrientationRightOver),
        oriented<GXTransitionFlipY>("FlipY", kGXTransitionOrientationUpOver),
        oriented<GXTransitionFlipAngular>("FlipAngular", kGXTransitionOrientationLeftOver),
        oriented<GXTransitionZoomFlipX>("ZoomFlipX", kGXTransitionOrientationLeftOver),
        oriented<GXTransitionZoomFlipY>("ZoomFlipY", kGXTransitionOrientationDownOver),
        oriented<GXTransitionZoomFlipAngular>("ZoomFlipAngular", kGXTransitionOrientationRightOver),
        {"Fade", [](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionFade::create(d, s); }},
        plain<GXTransitionCrossFade>("CrossFade"),
        plain<GXTransitionTurnOffTiles>("TurnOffTiles"),
        plain<GXTransitionSplitCols>("SplitCols"),
        plain<GXTransitionSplitRows>("SplitRows"),
        plain<GXTransitionFadeTR>("FadeTR"),
        plain<GXTransitionFadeBL>("FadeBL"),
        plain<GXTransitionFadeUp>("FadeUp"),
        plain<GXTransitionFadeDown>("FadeDown"),
        {"PageTurn", [](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionPageTurn::create(d, s, false); }},
        {"PageTurn back", [](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionPageTurn::create(d, s, true); }},
        plain<GXTransitionProgressRadialGXW>("ProgressRadialGXW"),
        plain<GXTransitionProgressRadialCW>("ProgressRadialCW"),
        plain<GXTransitionProgressHorizontal>("ProgressHorizontal"),
        plain<GXTransitionProgressVertical>("ProgressVertical"),
        plain<GXTransitionProgressInOut>("ProgressInOut"),
        plain<GXTransitionProgressOutIn>("ProgressOutIn"),
        plain<GXTransitionProgress>("Progress itself"),
    };
}

// Holds the steps the tests share: start() brings a transition on over a red scene, runToTheEnd()
// drives it frame by frame, and pixel() and blueShare() read the view in between. The scenes are
// raw pointers that the director and the transition keep alive, so a test that looks at the
// outgoing scene after the end has to retain it first.
class NamedTransitionsTest : public gxtest::DirectorTest {
protected:
    void TearDown() override
    {
        // Some tests enlarge or reshape the window; the next test must find it 64 × 64 again.
        GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, kResolutionExactFit);
        gxtest::DirectorTest::TearDown();
    }

    // A scene filled with one colour.
    GXScene* colourScene(const gxColor4B& colour)
    {
        // The layer takes the window's size at its creation, so a change of the design resolution
        // has to come before start().
        GXScene* scene = GXScene::create();
        scene->addChild(GXLayerColor::create(colour));
        return scene;
    }
    // Starts with a red scene and replaces it by a blue one through the
    // transition made by make; the transition has entered on return.
    GXTransitionScene* start(const Maker& make, float duration)
    {
        m_out = colourScene(kRed);
        m_director->runWithScene(m_out);
        // Gives the red scene a frame of its own, so that it is running before it is replaced.
        refresh(1);
        m_in = colourScene(kBlue);
        GXTransitionScene* transition = make(duration, m_in);
        EXPECT_NE(transition, nullptr);
        // EXPECT_NE does not stop the function, so null is kept away from the director here.
        if (transition)
            m_director->replaceScene(transition);
        // replaceScene() takes effect with the next frame, so this is the one in which the
        // transition enters.
        refresh(1);
        return transition;
    }
    // Frames until the incoming scene runs, at most limit; false when it never does.
    bool runToTheEnd(int limit, const std::function<void()>& eachFrame = [] {})
    {
        // eachFrame runs before the refresh and so sees the picture of the frame before; its last
        // call sees the transition's last frame. It is not called once the incoming scene runs, so
        // it may use nodes that belong to the transition. After limit frames the scene is checked
        // once more.
        for (int i = 0; i < limit; ++i) {
            if (m_director->getRunningScene() == m_in)
                return true;
            eachFrame();
            refresh(1);
        }
        return m_director->getRunningScene() == m_in;
    }
    // Reads the whole view back for one pixel, with (0, 0) at the bottom-left.
    gxColor4B pixel(int x, int y)
    {
        const std::vector<unsigned char> image = GXNativeView::sharedNativeView()->readPixels();
        const unsigned char* p = &image[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return gxColor4B{p[0], p[1], p[2], p[3]};
    }
    static bool near(const gxColor4B& a, const gxColor4B& b, int tolerance = 3)
    {
        // Alpha is left out, and the tolerance itself still counts as near. The bytes are widened
        // to int before the subtraction, so a negative difference is no problem.
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // The share of the window's pixels that are blue.
    float blueShare()
    {
        const std::vector<unsigned char> image = GXNativeView::sharedNativeView()->readPixels();
        int blue = 0;
        // Adds 1 for a pixel with much blue and little red. An even blend, with 128 in both
        // channels, does not count as blue.
        for (size_t i = 0; i < image.size(); i += 4)
            blue += image[i + 2] > 128 && image[i] < 128;
        return static_cast<float>(blue) / (kSize * kSize);
    }
    // The pictures of the progress and cross-fade transitions are taken under
    // the flat projection: render textures draw nothing under the perspective one.
    void flatProjection() { m_director->setProjection(kGXDirectorProjection2D); }
    // A scene may keep its grid object after an effect; what matters is whether the grid still
    // draws.
    static bool activeGrid(GXNode* node) { return node->getGrid() && node->getGrid()->isActive(); }

    // Neither scene is retained here. Each start() overwrites both pointers.
    GXScene* m_out = nullptr;
    GXScene* m_in = nullptr;
};

TEST_F(NamedTransitionsTest, EveryTransitionRunsToItsEndAndRestoresBothScenes)
{
    for (const Named& named : allTransitions()) {
        SCOPED_TRACE(named.name);
        // Half a second is about 30 frames, so the limit of 60 below leaves ample room and still
        // stops a transition that hangs.
        GXTransitionScene* transition = start(named.make, 0.5f);
        ASSERT_NE(transition, nullptr);
        // The director drops the transition when it ends, yet its state is checked after that; the
        // outgoing scene is retained for the same reason.
        transition->retain();
        GXScene* out = m_out;
        out->retain();
        EXPECT_EQ(m_director->getRunningScene(), transition);
        EXPECT_FALSE(m_director->getTouchDispatcher()->isDispatchEvents());
        bool touchesStayedOff = true;
        // Gathers the state over all frames, so touches that come back on too early in any of them
        // are caught, and not just at the start or the end.
        EXPECT_TRUE(runToTheEnd(60, [&] { touchesStayedOff &= !m_director->getTouchDispatcher()->isDispatchEvents(); }));
        EXPECT_TRUE(touchesStayedOff);
        EXPECT_TRUE(m_director->getTouchDispatcher()->isDispatchEvents());
        // Movement, zoom and rotation must all be undone on both scenes, since either may be shown
        // again later.
        for (GXNode* node : {static_cast<GXNode*>(out), static_cast<GXNode*>(m_in)}) {
            EXPECT_TRUE(node->getPosition().equals(GXPoint(0, 0)));
            EXPECT_EQ(node->getScaleX(), 1);
            EXPECT_EQ(node->getScaleY(), 1);
            EXPECT_EQ(node->getRotation(), 0);
            EXPECT_FALSE(activeGrid(node)) << "no grid left drawing";
        }
        EXPECT_FALSE(activeGrid(transition));
        EXPECT_TRUE(m_in->isVisible());
        // The coloured layer or the picture a transition puts over the scenes has to be gone as
        // well.
        EXPECT_EQ(transition->getChildByTag(kGXSceneFade), nullptr);
        EXPECT_EQ(transition->getChildByTag(kGXSceneRadial), nullptr);
        // Draws a frame with the transition out of the way, so the pixel comes from the incoming
        // scene itself.
        refresh(1);
        EXPECT_TRUE(near(pixel(32, 32), kBlue)) << "the incoming scene alone";
        transition->release();
        out->release();
    }
}

TEST_F(NamedTransitionsTest, FadeReachesItsFullColourAtTheMiddle)
{
    const Maker make = [](float d, GXScene* s) -> GXTransitionScene* {
        return GXTransitionFade::create(d, s, gxColor3B{0, 255, 0});
    };
    start(make, 1);
    EXPECT_TRUE(near(pixel(32, 32), kRed)) << "the outgoing scene at the start";
    bool fullGreen = false;
    int frame = 0;
    ASSERT_TRUE(runToTheEnd(80, [&] {
        // Counts calls, the first of which sees the frame start() drew. Call 31 therefore sees the
        // picture 30 frames later, at half a second.
        ++frame;
        const gxColor4B p = pixel(32, 32);
        // Close to the middle the colour changes by about 255 / 30 = 8.5 a frame, so a tolerance
        // of 3 lets in hardly more than the peak itself.
        if (near(p, gxColor4B{0, 255, 0, 255})) {
            fullGreen = true;
            EXPECT_NEAR(frame, 31, 2) << "half a second in";
        }
    }));
    EXPECT_TRUE(fullGreen);
}

TEST_F(NamedTransitionsTest, TurnOffTilesHasHalfTheTilesOffAtTheMiddle)
{
    start([](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionTurnOffTiles::create(d, s); }, 1);
    EXPECT_LT(blueShare(), 0.05f);
    // Thirty of about sixty frames together with the one in start(). A tile that is off uncovers
    // the blue scene, so the blue share follows the share of tiles.
    refresh(29);
    const float share = blueShare();
    EXPECT_GT(share, 0.40f);
    EXPECT_LT(share, 0.60f);
    EXPECT_TRUE(runToTheEnd(60));
}

TEST_F(NamedTransitionsTest, AWipeShowsTheOutgoingPictureFullFirstAndEmptyLast)
{
    // Set before start(), because the transition takes its picture of the outgoing scene as it
    // enters.
    flatProjection();
    struct Case {
        const char* name;
        Maker make;
    };
    const Case cases[] = {
        {"horizontal", [](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionProgressHorizontal::create(d, s); }},
        {"vertical", [](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionProgressVertical::create(d, s); }},
        {"radial", [](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionProgressRadialCW::create(d, s); }},
        {"out-in", [](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionProgressOutIn::create(d, s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXTransitionScene* transition = start(c.make, 0.5f);
        // Found by its tag among the transition's children. The pointer is not retained, so it is
        // read inside the per-frame callback and not after the end.
        GXProgressTimer* timer = dynamic_cast<GXProgressTimer*>(transition->getChildByTag(kGXSceneRadial));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->getPercentage(), 100);
        EXPECT_LT(blueShare(), 0.01f) << "the outgoing picture covers the window";
        // Start at the values of a wipe that has not moved, so the checks fail if the callback
        // never sees any progress. After the run they hold what the last frame showed.
        float lastPercentage = 100;
        float lastShare = 0;
        ASSERT_TRUE(runToTheEnd(60, [&] {
            lastPercentage = timer->getPercentage();
            lastShare = blueShare();
        }));
        EXPECT_EQ(lastPercentage, 0);
        EXPECT_GT(lastShare, 0.99f);
    }
}

TEST_F(NamedTransitionsTest, InOutGrowsTheIncomingPictureFromTheCentre)
{
    flatProjection();
    GXTransitionScene* transition =
        start([](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionProgressInOut::create(d, s); }, 1);
    GXProgressTimer* timer = dynamic_cast<GXProgressTimer*>(transition->getChildByTag(kGXSceneRadial));
    ASSERT_NE(timer, nullptr);
    // The other way round from the wipes above: the picture is of the incoming scene and its
    // percentage grows from 0.
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_TRUE(near(pixel(32, 32), kRed));
    refresh(30);
    EXPECT_TRUE(near(pixel(32, 32), kBlue)) << "the incoming picture in the middle";
    // (2, 2) and (61, 61) mirror each other about the centre, so a picture growing from one side
    // would cover one of them.
    EXPECT_TRUE(near(pixel(2, 2), kRed)) << "the live outgoing scene around it";
    EXPECT_TRUE(near(pixel(61, 61), kRed));
    EXPECT_TRUE(runToTheEnd(60));
}

TEST_F(NamedTransitionsTest, CrossFadeBlendsThePictures)
{
    flatProjection();
    start([](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionCrossFade::create(d, s); }, 1);
    EXPECT_TRUE(near(pixel(32, 32), kRed, 8));
    refresh(30);
    const gxColor4B middle = pixel(32, 32);
    // Half of 255 is about 128. A linear fade moves about 255 / 60 = 4.25 a frame, so 12 allows
    // for roughly three frames either way.
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
    EXPECT_LE(middle.g, 3);
    EXPECT_TRUE(runToTheEnd(60));
}

TEST_F(NamedTransitionsTest, ABareProgressTransitionAndUntakablePicturesChangeTheScenesAtOnce)
{
    // Five seconds would be 300 frames; ending within three shows that the duration is skipped.
    start([](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionProgress::create(d, s); }, 5);
    EXPECT_TRUE(runToTheEnd(3));

    // A window larger than any texture GL allows: no picture can be taken.
    GXEGLView::sharedOpenGLView()->setDesignResolutionSize(100000, 100000, kResolutionExactFit);
    // Maker is written out because two lambdas have different types and could not share one
    // initialiser list.
    for (const Maker& make : {Maker([](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionCrossFade::create(d, s); }),
                              Maker([](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionProgressVertical::create(d, s); })}) {
        start(make, 5);
        EXPECT_TRUE(runToTheEnd(3));
    }
}

// The tile grid is 12 high and 12 * w / h wide, cut to a whole number but at least 1: 768 x 1024
// gives 9, 1024 x 768 gives 16, and 10 x 200 gives 0.6 and so 1. The page turn knows just two
// grids, 16 x 12 for a window wider than high and 12 x 16 otherwise, the square included.
TEST_F(NamedTransitionsTest, TheGridTransitionsPickTheirGridsFromTheWindow)
{
    struct Case {
        float w, h;
        GXSize pageTurn, tiles;
    };
    const Case cases[] = {
        {768, 1024, GXSize(12, 16), GXSize(9, 12)},
        {1024, 768, GXSize(16, 12), GXSize(16, 12)},
        {64, 64, GXSize(12, 16), GXSize(12, 12)},
        {10, 200, GXSize(12, 16), GXSize(1, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        GXEGLView::sharedOpenGLView()->setDesignResolutionSize(c.w, c.h, kResolutionExactFit);
        EXPECT_TRUE(gxTransitionTileGrid().equals(c.tiles));
        start([](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionPageTurn::create(d, s, false); }, 0.5f);
        refresh(1);
        // It is the outgoing scene that carries the grid in both transitions; the transition still
        // holds it here, so the pointer is good.
        ASSERT_NE(m_out->getGrid(), nullptr);
        EXPECT_TRUE(m_out->getGrid()->getGridSize().equals(c.pageTurn));
        // Run to the end before the next start, so that each transition begins from a plain
        // running scene.
        EXPECT_TRUE(runToTheEnd(60));
        start([](float d, GXScene* s) -> GXTransitionScene* { return GXTransitionFadeUp::create(d, s); }, 0.5f);
        refresh(1);
        ASSERT_NE(m_out->getGrid(), nullptr);
        EXPECT_TRUE(m_out->getGrid()->getGridSize().equals(c.tiles));
        EXPECT_TRUE(runToTheEnd(60));
    }
}

TEST_F(NamedTransitionsTest, TheFlipsTurnTheirCamerasByOrientation)
{
    // The signs of the eye's x and y a quarter into the transition (the
    // outgoing camera) and three quarters in (the incoming one).
    struct Case {
        Named flip;
        int outX, outY, inX, inY;
    };
    // Beyond the middle the incoming camera comes from the opposite side. For the angular flips x
    // changes its sign while y keeps it: right goes from (1, 1) to (-1, 1).
    const Case cases[] = {
        {oriented<GXTransitionFlipX>("FlipX right", kGXTransitionOrientationRightOver), 1, 0, -1, 0},
        {oriented<GXTransitionFlipX>("FlipX left", kGXTransitionOrientationLeftOver), -1, 0, 1, 0},
        {oriented<GXTransitionFlipY>("FlipY up", kGXTransitionOrientationUpOver), 0, 1, 0, -1},
        {oriented<GXTransitionFlipY>("FlipY down", kGXTransitionOrientationDownOver), 0, -1, 0, 1},
        {oriented<GXTransitionFlipAngular>("FlipAngular right", kGXTransitionOrientationRightOver), 1, 1, -1, 1},
        {oriented<GXTransitionFlipAngular>("FlipAngular left", kGXTransitionOrientationLeftOver), -1, -1, 1, -1},
        {oriented<GXTransitionZoomFlipX>("ZoomFlipX right", kGXTransitionOrientationRightOver), 1, 0, -1, 0},
        {oriented<GXTransitionZoomFlipY>("ZoomFlipY up", kGXTransitionOrientationUpOver), 0, 1, 0, -1},
        {oriented<GXTransitionZoomFlipAngular>("ZoomFlipAngular left", kGXTransitionOrientationLeftOver), -1, -1, 1, -1},
    };
    // The orbit's radius is the camera's eye distance, a tiny number: signs
    // are taken against the eye's length.
    const auto signs = [](GXCamera* camera, int* sx, int* sy) {
        float x, y, z;
        camera->getEyeXYZ(&x, &y, &z);
        // A thousandth of the eye's length is the threshold, so a rounding remainder on the axis
        // that should not move reads as 0.
        const float unit = std::sqrt(x * x + y * y + z * z) * 1e-3f;
        *sx = x > unit ? 1 : (x < -unit ? -1 : 0);
        *sy = y > unit ? 1 : (y < -unit ? -1 : 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flip.name);
        start(c.flip.make, 1);
        // Fifteen frames are a quarter of the one second; the outgoing scene is turning and the
        // incoming one is still hidden.
        refresh(15);
        int sx, sy;
        signs(m_out->getCamera(), &sx, &sy);
        EXPECT_EQ(sx, c.outX);
        EXPECT_EQ(sy, c.outY);
        EXPECT_FALSE(m_in->isVisible());
        // Thirty more make 45 frames, three quarters of the way. The scenes changed places at the
        // middle, so now the incoming one is visible and turning.
        refresh(30);
        signs(m_in->getCamera(), &sx, &sy);
        EXPECT_EQ(sx, c.inX);
        EXPECT_EQ(sy, c.inY);
        EXPECT_TRUE(m_in->isVisible());
        EXPECT_FALSE(m_out->isVisible());
        EXPECT_TRUE(runToTheEnd(60));
    }
}

}  // namespace
