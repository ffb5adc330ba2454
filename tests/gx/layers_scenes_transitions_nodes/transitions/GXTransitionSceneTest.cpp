// Transitions under a headless director in virtual time: who hears which
// life-cycle message when, touches while a transition runs, the hand-over,
// and which scene draws on top.
#include "gx/actions/GXActionManager.h"
#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXSequence.h"
#include "gx/base_nodes/GXCamera.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionEaseScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionSceneOriented.h"
#include "gx/platform/GXEGLView.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "tests/gx/director/DirectorFixture.h"

#include <cfloat>
#include <string>
#include <vector>

namespace {

using namespace gx;
using gxtest::g_lifeCycle;
using gxtest::RecordingScene;
using Log = std::vector<std::string>;

// The height of each TouchLayer; the samples and touches at y 32 fall halfway down it.
constexpr float kWindow = 64;

// A colour layer that takes touches one by one and notes each phase in the
// shared life-cycle log as "name:began" and so on.
class TouchLayer : public GXLayerColor {
public:
    // The creation reference goes to the autorelease pool, so a caller must hand the layer to a
    // parent or retain it, as the fixture's scene does with addChild. The one-by-one mode is set
    // before touches are enabled, so the layer never listens in another mode.
    static TouchLayer* create(const char* name, const gxColor4B& colour, float width)
    {
        TouchLayer* layer = new TouchLayer();
        layer->m_name = name;
        layer->initWithColor(colour, width, kWindow);
        layer->setTouchMode(kGXTouchesOneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch, which is what lets its moved, ended and cancelled phases
    // reach this layer. With false the log would show the began line and nothing after it.
    bool gxTouchBegan(GXTouch*, GXEvent*) override
    {
        g_lifeCycle.push_back(m_name + ":began");
        return true;
    }
    void gxTouchMoved(GXTouch*, GXEvent*) override { g_lifeCycle.push_back(m_name + ":moved"); }
    void gxTouchEnded(GXTouch*, GXEvent*) override { g_lifeCycle.push_back(m_name + ":ended"); }
    void gxTouchCancelled(GXTouch*, GXEvent*) override { g_lifeCycle.push_back(m_name + ":cancelled"); }

private:
    std::string m_name;
};

// A base transition whose scenes the test can see, that notes what it finds
// right after finishing from inside an action.
class OpenTransition : public GXTransitionScene {
public:
    // Returns null when initWithDuration refuses the scene. The object is not in the autorelease
    // pool at that point, so it is deleted directly.
    static OpenTransition* create(float duration, GXScene* scene, bool incomingOnTop = true)
    {
        OpenTransition* transition = new OpenTransition();
        // Set before the init call, so that a sceneOrder call made during the init already sees
        // the wanted order.
        transition->m_bIncomingOnTop = incomingOnTop;
        if (!transition->initWithDuration(duration, scene)) {
            delete transition;
            return nullptr;
        }
        transition->autorelease();
        return transition;
    }
    void sceneOrder() override { m_bIsInSceneOnTop = m_bIncomingOnTop; }
    // Meant to run as a GXCallFunc callback on the transition itself. The line it logs is written
    // after finish returns, so it records whether the outgoing scene is still hidden at that
    // moment, before the action has ended.
    void finishFromAnAction()
    {
        finish();
        g_lifeCycle.push_back(std::string("finished; outgoing ") + (m_pOutScene->isVisible() ? "visible" : "hidden"));
    }

    GXScene* incoming() const { return m_pInScene; }
    GXScene* outgoing() const { return m_pOutScene; }
    float duration() const { return m_fDuration; }

private:
    bool m_bIncomingOnTop = true;
};

// Joins the oriented transition and the easing interface in one object. The easing hands back the
// very action it was given, so a test can compare pointers.
class EasedTransition : public GXTransitionSceneOriented, public GXTransitionEaseScene {
public:
    GXActionInterval* easeActionWithAction(GXActionInterval* action) override { return action; }
};

constexpr gxColor4B kRed = {255, 0, 0, 255};
constexpr gxColor4B kBlue = {0, 0, 255, 255};

class TransitionSceneTest : public gxtest::DirectorTest {
protected:
    // One drawn frame; the log holds what it caused.
    void frame()
    {
        // Clearing first means the log covers this frame alone; whatever was noted between two
        // frames is dropped, so check it before calling this.
        g_lifeCycle.clear();
        m_director->mainLoop();
    }
    // Frames until scene runs (at most a few); the log holds what they caused.
    Log framesUntilRunning(GXScene* scene)
    {
        Log heard;
        // The cap ends the loop when the hand-over never comes, and the caller's comparison then
        // fails instead of the test hanging.
        for (int i = 0; i < 4 && m_director->getRunningScene() != scene; ++i) {
            frame();
            // The next frame clears the shared log, so each frame's lines are copied out before
            // going on.
            heard.insert(heard.end(), g_lifeCycle.begin(), g_lifeCycle.end());
        }
        return heard;
    }
    // A scene with a colour layer over the window's left `width` points.
    RecordingScene* scene(const char* name, const gxColor4B& colour = kRed, float width = kSize)
    {
        RecordingScene* scene = RecordingScene::create(name);
        // Layer and scene share one name and one log, so "A:began" comes from the layer and
        // "A:enter" from the scene.
        scene->addChild(TouchLayer::create(name, colour, width));
        return scene;
    }
    // One finger through the GL view, in view points from the top-left.
    void finger(void (GXEGLViewProtocol::*phase)(int, int[], float[], float[]), int id, float x = 16,
                float y = 32)
    {
        (GXEGLView::sharedOpenGLView()->*phase)(1, &id, &x, &y);
    }
    std::vector<unsigned char> pixels() { return gx::GXNativeView::sharedNativeView()->readPixels(); }
    static bool isColour(const std::vector<unsigned char>& image, int x, int y, const gxColor4B& colour)
    {
        // Four bytes a pixel in rows of kSize pixels: the pixel (16, 32) starts at byte (32 ×
        // kSize + 16) × 4. The alpha byte is not compared.
        const unsigned char* p = &image[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return p[0] == colour.r && p[1] == colour.g && p[2] == colour.b;
    }
};

TEST_F(TransitionSceneTest, ReplaceGivesEachSceneItsMessagesOnceAndInOrder)
{
    RecordingScene* a = scene("A");
    m_director->runWithScene(a);
    frame();
    RecordingScene* b = scene("B");
    // Made while A runs, because the transition picks up the running scene as its outgoing one
    // when it is initialised. The director has to be given the transition, not B.
    OpenTransition* transition = OpenTransition::create(0.5f, b);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->outgoing(), a);
    EXPECT_EQ(transition->incoming(), b);
    EXPECT_EQ(transition->duration(), 0.5f);
    m_director->replaceScene(transition);
    frame();
    // The transition's entry brings only the first half of each change: A has begun to leave and B
    // has entered, but A:exit and B:enterFinished wait for the end of the transition.
    EXPECT_EQ(g_lifeCycle, (Log{"A:exitStarted", "B:enter"}));
    EXPECT_FALSE(m_director->getTouchDispatcher()->isDispatchEvents());

    // Called from outside rather than waiting out the 0.5 s, so the test decides when the
    // transition ends.
    transition->finish();
    EXPECT_EQ(framesUntilRunning(b), (Log{"A:exit", "B:enterFinished", "A:cleanup"}));
    // B has taken the transition's place on the stack, which therefore holds one scene and not
    // two.
    EXPECT_EQ(m_director->getSceneStackDepth(), 1u);
    EXPECT_TRUE(m_director->getTouchDispatcher()->isDispatchEvents());
    frame();
    EXPECT_TRUE(g_lifeCycle.empty()) << "nothing more once B runs";
}

TEST_F(TransitionSceneTest, PushLeavesTheOutgoingSceneOnTheStackVisibleAndUncleaned)
{
    RecordingScene* a = scene("A");
    m_director->runWithScene(a);
    frame();
    RecordingScene* b = scene("B");
    OpenTransition* transition = OpenTransition::create(0.5f, b);
    m_director->pushScene(transition);
    frame();
    EXPECT_EQ(g_lifeCycle, (Log{"A:exitStarted", "B:enter"}));
    transition->finish();
    // A still lies on the stack below B and will run again, so its cleanup must not happen here; a
    // replace would add "A:cleanup" at the end.
    EXPECT_EQ(framesUntilRunning(b), (Log{"A:exit", "B:enterFinished"})) << "no cleanup";
    EXPECT_EQ(m_director->getSceneStackDepth(), 2u);
    EXPECT_TRUE(a->isVisible());

    // Popping uses no transition, so the whole change fits in one frame: B leaves for good and is
    // cleaned up, then A enters and finishes entering without a break.
    m_director->popScene();
    frame();
    EXPECT_EQ(g_lifeCycle, (Log{"B:exitStarted", "B:exit", "B:cleanup", "A:enter", "A:enterFinished"}));
    EXPECT_EQ(m_director->getRunningScene(), a);
}

TEST_F(TransitionSceneTest, ATransitionMadeBeforeAnySceneRunsHandsOverFromAnEmptyScene)
{
    RecordingScene* b = scene("B");
    OpenTransition* transition = OpenTransition::create(0.5f, b);
    ASSERT_NE(transition, nullptr);
    // With no running scene to leave, the transition supplies a childless one of the window's
    // size, so the rest of its code still has two scenes to work with.
    GXScene* stand = transition->outgoing();
    ASSERT_NE(stand, nullptr);
    EXPECT_NE(stand, b);
    EXPECT_EQ(stand->getChildrenCount(), 0u);
    EXPECT_TRUE(stand->getContentSize().equals(GXSize(kSize, kSize)));

    m_director->runWithScene(transition);
    frame();
    EXPECT_EQ(g_lifeCycle, (Log{"B:enter"}));
    transition->finish();
    EXPECT_EQ(framesUntilRunning(b), (Log{"B:enterFinished"}));
}

TEST_F(TransitionSceneTest, ANullOrRunningIncomingSceneIsRefused)
{
    EXPECT_EQ(GXTransitionScene::create(1, nullptr), nullptr);
    EXPECT_EQ(GXTransitionSceneOriented::create(1, nullptr, kGXTransitionOrientationLeftOver), nullptr);
    RecordingScene* a = scene("A");
    m_director->runWithScene(a);
    frame();
    // A is what the transition would take as its outgoing scene, so accepting it would make one
    // scene both sides of the change.
    EXPECT_EQ(GXTransitionScene::create(1, a), nullptr);
    EXPECT_EQ(GXTransitionSceneOriented::create(1, a, kGXTransitionOrientationUpOver), nullptr);
    // A further frame shows that the refused transitions left nothing behind that would send A a
    // message later.
    frame();
    EXPECT_TRUE(g_lifeCycle.empty()) << "the running scene is untouched";
}

TEST_F(TransitionSceneTest, OrientedTransitionsKeepTheirOrientation)
{
    // Left and Up share one value, as do Right and Down. The orientation read back below as
    // DownOver would therefore compare equal to RightOver too.
    EXPECT_EQ(kGXTransitionOrientationLeftOver, kGXTransitionOrientationUpOver);
    EXPECT_EQ(kGXTransitionOrientationRightOver, kGXTransitionOrientationDownOver);
    GXTransitionSceneOriented* oriented =
        GXTransitionSceneOriented::create(2, scene("B"), kGXTransitionOrientationDownOver);
    ASSERT_NE(oriented, nullptr);
    EXPECT_EQ(oriented->getOrientation(), kGXTransitionOrientationDownOver);

    // Created with new and never autoreleased, so the test owns the reference and gives it up with
    // the release at the end.
    EasedTransition* eased = new EasedTransition();
    ASSERT_TRUE(eased->initWithDuration(1, scene("C"), kGXTransitionOrientationRightOver));
    GXActionInterval* action = GXDelayTime::create(1);
    // The call goes through the interface pointer, as code that knows only GXTransitionEaseScene
    // would make it.
    GXTransitionEaseScene* easing = eased;
    EXPECT_EQ(easing->easeActionWithAction(action), action);
    eased->release();
}

// No layer of either scene hears a touch while the transition runs, not
// even the rest of a touch that began before it.
TEST_F(TransitionSceneTest, NoLayerGetsATouchWhileTheTransitionRuns)
{
    m_director->runWithScene(scene("A"));
    frame();
    g_lifeCycle.clear();
    // Touch 1 begins while A still runs, so A's layer has claimed it before the transition exists.
    finger(&GXEGLViewProtocol::handleTouchesBegin, 1);
    EXPECT_EQ(g_lifeCycle, (Log{"A:began"}));

    RecordingScene* b = scene("B");
    OpenTransition* transition = OpenTransition::create(0.5f, b);
    m_director->replaceScene(transition);
    frame();
    g_lifeCycle.clear();
    finger(&GXEGLViewProtocol::handleTouchesMove, 1);
    finger(&GXEGLViewProtocol::handleTouchesEnd, 1);
    finger(&GXEGLViewProtocol::handleTouchesBegin, 2);
    finger(&GXEGLViewProtocol::handleTouchesCancel, 2);
    frame();
    EXPECT_TRUE(g_lifeCycle.empty());

    transition->finish();
    framesUntilRunning(b);
    g_lifeCycle.clear();
    // A fresh touch id, begun after the hand-over, so it owes nothing to touches 1 and 2.
    finger(&GXEGLViewProtocol::handleTouchesBegin, 3);
    finger(&GXEGLViewProtocol::handleTouchesEnd, 3);
    EXPECT_EQ(g_lifeCycle, (Log{"B:began", "B:ended"})) << "touches arrive again after the hand-over";
}

// finish restores both scenes, and the hand-over waits for the scheduler's
// next step instead of running inside the action that called finish.
TEST_F(TransitionSceneTest, FinishRestoresBothScenesAndHandsOverOutsideTheAction)
{
    RecordingScene* a = scene("A");
    a->retain();  // looked at after the director lets it go
    m_director->runWithScene(a);
    frame();
    RecordingScene* b = scene("B");
    OpenTransition* transition = OpenTransition::create(0.5f, b);
    m_director->replaceScene(transition);
    frame();

    // Moves both scenes away from every value checked at the end; otherwise a finish that restored
    // nothing would pass as well. The casts give the two list entries one common type.
    for (GXScene* s : {static_cast<GXScene*>(a), static_cast<GXScene*>(b)}) {
        s->setPosition(GXPoint(12, -7));
        s->setScale(3);
        s->setRotation(45);
        s->getCamera()->setEyeXYZ(1, 2, 3);
    }
    // The sequence runs on the transition, so finish is called from inside an action of the very
    // object that is to be replaced. The delay of 0.05 s is three frames of 1/60 s.
    transition->runAction(GXSequence::createWithTwoActions(
        GXDelayTime::create(0.05f),
        GXCallFunc::create(transition, static_cast<CallFuncSelector>(&OpenTransition::finishFromAnAction))));
    // Virtual time: each refresh is a frame of 1/60 s.
    g_lifeCycle.clear();
    // Ten refreshes leave several frames after the delay for the hand-over. Here refresh is used
    // and not frame, which would clear the log on each pass and lose the line written by the
    // action.
    for (int i = 0; i < 10 && m_director->getRunningScene() != b; ++i)
        refresh(1);
    const Log heard = g_lifeCycle;
    ASSERT_FALSE(heard.empty());
    // Being first in the log matters: had the hand-over started inside finish, a message such as
    // "A:exit" would stand before this line.
    EXPECT_EQ(heard.front(), "finished; outgoing hidden") << "not yet handed over inside the action";
    EXPECT_EQ(m_director->getRunningScene(), b);

    for (GXScene* s : {static_cast<GXScene*>(a), static_cast<GXScene*>(b)}) {
        EXPECT_TRUE(s->getPosition().equals(GXPoint(0, 0)));
        EXPECT_EQ(s->getScaleX(), 1.0f);
        EXPECT_EQ(s->getScaleY(), 1.0f);
        EXPECT_EQ(s->getRotation(), 0.0f);
        float x, y, z;
        s->getCamera()->getEyeXYZ(&x, &y, &z);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
        // A resting camera has its eye a tiny step off the origin along z, hence FLT_EPSILON and
        // not zero.
        EXPECT_EQ(z, FLT_EPSILON);
    }
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(a->isVisible()) << "the outgoing scene is visible again after the hand-over";
    // Balances the retain above; a must not be used after this.
    a->release();
}

// A red scene over the whole window, a blue one over its left half.
TEST_F(TransitionSceneTest, TheIncomingSceneDrawsOnTopUnlessTheSubclassSaysOtherwise)
{
    // The two scenes overlap only in the left half, so the colour at x 16 tells which was drawn
    // last: blue when B is on top, red when A covers it. At x 48 only A has a layer, so red is
    // expected in both cases.
    struct Case {
        bool incomingOnTop;
        gxColor4B left;
    } const cases[] = {{true, kBlue}, {false, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "incoming on top " << c.incomingOnTop);
        RecordingScene* a = scene("A", kRed);
        m_director->runWithScene(a);
        frame();
        OpenTransition* transition = OpenTransition::create(0.5f, scene("B", kBlue, kSize / 2), c.incomingOnTop);
        m_director->replaceScene(transition);
        frame();
        frame();
        const std::vector<unsigned char> image = pixels();
        EXPECT_TRUE(isColour(image, 16, 32, c.left));
        EXPECT_TRUE(isColour(image, 48, 32, kRed)) << "the outgoing scene shows where the incoming one is not";
        // Each case starts from a director with no scene running. After the purge the shared
        // director is fetched again and given the GL view before the next runWithScene.
        purgeDirector();
        m_director = GXDirector::sharedDirector();
        m_director->setOpenGLView(GXEGLView::sharedOpenGLView());
    }
}

}  // namespace
