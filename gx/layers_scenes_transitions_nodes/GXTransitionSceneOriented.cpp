/*
 * Adds a stored direction to the plain transition. The three-argument initWithDuration() runs the
 * base one first and keeps the orientation only if that succeeds; create() deletes the object on
 * failure and otherwise returns it autoreleased.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionSceneOriented.h"

namespace gx {

GXTransitionSceneOriented* GXTransitionSceneOriented::create(float duration, GXScene* scene,
                                                             tOrientation orientation)
{
    GXTransitionSceneOriented* transition = new GXTransitionSceneOriented();
    if (transition->initWithDuration(duration, scene, orientation)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

bool GXTransitionSceneOriented::initWithDuration(float duration, GXScene* scene, tOrientation orientation)
{
    if (!GXTransitionScene::initWithDuration(duration, scene))
        return false;
    m_eOrientation = orientation;
    return true;
}

}  // namespace gx
