/*
 * Turns one scene out of view and the other into it, by moving each scene's camera. Each onEnter
 * runs the base class's first, then has flipFor turn the orientation into angles and hands them to
 * runFlip or runZoomFlip. Those start one sequence on each scene, both timed by half the duration,
 * so the change happens when both are edge-on. Only the incoming scene's sequence calls finish.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionFlipX.h"

#include "gx/actions/GXActionCamera.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXHide.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXShow.h"
#include "gx/actions/GXSpawn.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"

namespace gx {

namespace {

// The angles of a flip: the incoming camera starts at inAngleZ, both turn
// by deltaZ, each about its own tilt.
struct Flip {
    // Added to deltaZ this gives 360 or 0, so the incoming scene ends facing the front.
    float inAngleZ;
    // A quarter turn, its sign giving the direction; shared, so both scenes turn the same way.
    float deltaZ;
    // Held for the whole turn, as the cameras are given a tilt change of 0.
    float inAngleX;
    float outAngleX;
};

// Orientation `forwards` turns 270 → 360 in and 0 → 90 out; the other turns
// the opposite way.
Flip flipFor(tOrientation orientation, tOrientation forwards, float inAngleX, float outAngleX)
{
    if (orientation == forwards)
        return Flip{270, 90, inAngleX, outAngleX};
    // Here the incoming camera goes from 90 to 0 and the outgoing one from 0 to -90.
    return Flip{90, -90, inAngleX, outAngleX};
}

// For the types whose init also takes an orientation, which the duration-and-scene factory has no
// place for.
template <typename T>
T* createOriented(float duration, GXScene* scene, tOrientation orientation)
{
    return gxCreateTransition<T>([&](T* t) { return t->initWithDuration(duration, scene, orientation); });
}

GXOrbitCamera* inCamera(float d, const Flip& flip)
{
    return GXOrbitCamera::create(d, 1, 0, flip.inAngleZ, flip.deltaZ, flip.inAngleX, 0);
}

GXOrbitCamera* outCamera(float d, const Flip& flip)
{
    return GXOrbitCamera::create(d, 1, 0, 0, flip.deltaZ, flip.outAngleX, 0);
}

// The plain flips: out turns away and hides, in shows and turns in.
void runFlip(GXTransitionScene* transition, GXScene* in, GXScene* out, float duration, const Flip& flip)
{
    const float half = duration / 2;
    in->setVisible(false);
    // With a duration of 2, the incoming scene waits hidden for 1, shows edge-on and turns for 1,
    // then finish runs.
    in->runAction(GXSequence::create(GXDelayTime::create(half), GXShow::create(), inCamera(half, flip),
                                     gxFinishAction(transition), nullptr));
    // Hidden once edge-on, as the incoming scene is due to show; the closing delay fills the
    // second half.
    out->runAction(GXSequence::create(outCamera(half, flip), GXHide::create(), GXDelayTime::create(half), nullptr));
}

// The zooming flips: the same with scaling, and for the diagonal one more
// show before the end.
void runZoomFlip(GXTransitionScene* transition, GXScene* in, GXScene* out, float duration, const Flip& flip,
                 bool showAgain)
{
    const float half = duration / 2;
    in->setVisible(false);
    // Starts at the size the outgoing scene shrinks to, so the two zooms meet at half time.
    in->setScale(0.5f);
    // Turning, growing and showing start together, after the delay that precedes this group.
    GXActionInterval* turnIn =
        GXSpawn::create(inCamera(half, flip), GXScaleTo::create(half, 1), GXShow::create(), nullptr);
    GXFiniteTimeAction* inActions =
        showAgain ? GXSequence::create(GXDelayTime::create(half), turnIn, GXShow::create(), gxFinishAction(transition),
                                       nullptr)
                  : GXSequence::create(GXDelayTime::create(half), turnIn, gxFinishAction(transition), nullptr);
    in->runAction(inActions);
    out->runAction(GXSequence::create(GXSpawn::create(outCamera(half, flip), GXScaleTo::create(half, 0.5f), nullptr),
                                      GXHide::create(), GXDelayTime::create(half), nullptr));
}

}  // namespace

GXTransitionFlipX* GXTransitionFlipX::create(float duration, GXScene* scene, tOrientation orientation)
{
    return createOriented<GXTransitionFlipX>(duration, scene, orientation);
}

void GXTransitionFlipX::onEnter()
{
    GXTransitionScene::onEnter();
    runFlip(this, m_pInScene, m_pOutScene, m_fDuration,
            flipFor(m_eOrientation, kGXTransitionOrientationRightOver, 0, 0));
}

GXTransitionFlipY* GXTransitionFlipY::create(float duration, GXScene* scene, tOrientation orientation)
{
    return createOriented<GXTransitionFlipY>(duration, scene, orientation);
}

void GXTransitionFlipY::onEnter()
{
    GXTransitionScene::onEnter();
    // A tilt of 90 on both cameras moves the turn to the horizontal axis, and UpOver takes the
    // forwards role.
    runFlip(this, m_pInScene, m_pOutScene, m_fDuration,
            flipFor(m_eOrientation, kGXTransitionOrientationUpOver, 90, 90));
}

GXTransitionFlipAngular* GXTransitionFlipAngular::create(float duration, GXScene* scene, tOrientation orientation)
{
    return createOriented<GXTransitionFlipAngular>(duration, scene, orientation);
}

void GXTransitionFlipAngular::onEnter()
{
    GXTransitionScene::onEnter();
    // Opposite tilts, -45 in and 45 out, set the two turns on a diagonal.
    runFlip(this, m_pInScene, m_pOutScene, m_fDuration,
            flipFor(m_eOrientation, kGXTransitionOrientationRightOver, -45, 45));
}

GXTransitionZoomFlipX* GXTransitionZoomFlipX::create(float duration, GXScene* scene, tOrientation orientation)
{
    return createOriented<GXTransitionZoomFlipX>(duration, scene, orientation);
}

void GXTransitionZoomFlipX::onEnter()
{
    GXTransitionScene::onEnter();
    runZoomFlip(this, m_pInScene, m_pOutScene, m_fDuration,
                flipFor(m_eOrientation, kGXTransitionOrientationRightOver, 0, 0), false);
}

GXTransitionZoomFlipY* GXTransitionZoomFlipY::create(float duration, GXScene* scene, tOrientation orientation)
{
    return createOriented<GXTransitionZoomFlipY>(duration, scene, orientation);
}

void GXTransitionZoomFlipY::onEnter()
{
    GXTransitionScene::onEnter();
    runZoomFlip(this, m_pInScene, m_pOutScene, m_fDuration,
                flipFor(m_eOrientation, kGXTransitionOrientationUpOver, 90, 90), false);
}

GXTransitionZoomFlipAngular* GXTransitionZoomFlipAngular::create(float duration, GXScene* scene,
                                                                 tOrientation orientation)
{
    return createOriented<GXTransitionZoomFlipAngular>(duration, scene, orientation);
}

void GXTransitionZoomFlipAngular::onEnter()
{
    GXTransitionScene::onEnter();
    // The only caller that asks for the second show.
    runZoomFlip(this, m_pInScene, m_pOutScene, m_fDuration,
                flipFor(m_eOrientation, kGXTransitionOrientationRightOver, -45, 45), true);
}

}  // namespace gx
