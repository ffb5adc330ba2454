#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONCREATE_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXTRANSITIONCREATE_H

#include "gx/actions/GXCallFunc.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

namespace gx {

// The factories of the named transitions: constructs T, runs init on it and
// returns it autoreleased, or destroys it and returns null when init fails.
template <typename T, typename Init>
T* gxCreateTransition(Init init)
{
    T* transition = new T();
    if (!init(transition)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

// The same for the transitions made from a duration and a scene alone.
template <typename T>
T* gxCreateTransition(float duration, GXScene* scene)
{
    return gxCreateTransition<T>([&](T* t) { return t->initWithDuration(duration, scene); });
}

// The last step of a transition's actions: hands over to the incoming scene.
inline GXCallFunc* gxFinishAction(GXTransitionScene* transition)
{
    return GXCallFunc::create(transition, static_cast<CallFuncSelector>(&GXTransitionScene::finish));
}

// Swaps which scene shows halfway through.
inline GXCallFunc* gxHideOutShowInAction(GXTransitionScene* transition)
{
    return GXCallFunc::create(transition, static_cast<CallFuncSelector>(&GXTransitionScene::hideOutShowIn));
}

}  // namespace gx

#endif
