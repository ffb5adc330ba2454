/*
 * Keeps one hash entry per target, keyed by its pointer, and steps the actions in each entry's
 * array from update. While it runs, update records its position in m_pCurrentTarget, actionIndex
 * and currentAction; the removal methods read these to tell what can be freed at once. An action
 * removed in its own step is retained and marked salvaged, and an entry emptied during its own
 * turn is only flagged; update then releases the one and deletes the other.
 */
#include "gx/actions/GXActionManager.h"

#include <uthash.h>

#include <cstdlib>

#include "gx/actions/GXAction.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXSet.h"
#include "gx/cocoa/gxCArray.h"

namespace gx {

// One per target with actions; allocated zeroed.
struct _hashElement {
    gxArray* actions;  // retained actions in order of arrival
    GXObject* target;  // retained; the key
    // The loop position of update, kept here so that removeActionAtIndex can move it when items
    // shift.
    unsigned int actionIndex;
    GXAction* currentAction;
    // True once a removal has taken an extra reference on currentAction, which update gives back;
    // it also keeps a second removal from retaining again.
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

GXActionManager::GXActionManager() : m_pTargets(nullptr), m_pCurrentTarget(nullptr), m_bCurrentTargetSalvaged(false)
{
}

GXActionManager::~GXActionManager()
{
    removeAllActions();
}

void GXActionManager::deleteHashElement(_hashElement* element)
{
    gxArrayFree(element->actions);
    // Saved first, because the entry is already freed when the target is released.
    GXObject* target = element->target;
    HASH_DEL(m_pTargets, element);
    free(element);
    // Last: releasing the target may destroy it, and its destructor may call back.
    target->release();
}

void GXActionManager::removeActionAtIndex(unsigned int index, _hashElement* element)
{
    GXAction* action = static_cast<GXAction*>(element->actions->items[index]);
    // The array may hold the last reference to an action whose step is still on the stack, so one
    // more is taken before the array lets go.
    if (action == element->currentAction && !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    gxArrayRemoveObjectAtIndex(element->actions, index, true);
    // Unsigned wrap at 0 is intended: the loop's increment brings it back.
    if (element->actionIndex >= index) {
        // With index 2 being stepped, removing index 0 shifts that action to 1; moving back to 1
        // lets the increment reach 2, the next action not yet stepped.
        element->actionIndex--;
    }
    if (element->actions->count == 0) {
        // update still uses this entry after the step returns, so it must not be freed here.
        if (m_pCurrentTarget == element) {
            m_bCurrentTargetSalvaged = true;
        } else {
            deleteHashElement(element);
        }
    }
}

void GXActionManager::pauseTarget(GXObject* target)
{
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (element) {
        element->paused = true;
    }
}

void GXActionManager::resumeTarget(GXObject* target)
{
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (element) {
        element->paused = false;
    }
}

GXSet* GXActionManager::pauseAllRunningActions()
{
    GXSet* paused = new GXSet();
    paused->autorelease();
    for (_hashElement* element = m_pTargets; element; element = static_cast<_hashElement*>(element->hh.next)) {
        // Targets paused earlier are left out, so handing the set to resumeTargets does not wake
        // them.
        if (!element->paused) {
            element->paused = true;
            paused->addObject(element->target);
        }
    }
    return paused;
}

void GXActionManager::resumeTargets(GXSet* targets)
{
    for (GXSetIterator it = targets->begin(); it != targets->end(); ++it) {
        resumeTarget(*it);
    }
}

void GXActionManager::addAction(GXAction* action, GXNode* target, bool paused)
{
    // The hash macros need the address of a variable holding the key, and the cast makes it the
    // same GXObject pointer that the other methods look up.
    GXObject* key = static_cast<GXObject*>(target);
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &key, element);
    if (!element) {
        // Zeroed memory matters: a null actions pointer makes the array get created below, and
        // currentAction and the salvage flag start out clear.
        element = static_cast<_hashElement*>(calloc(1, sizeof(_hashElement)));
        element->paused = paused;
        element->target = key;
        key->retain();
        HASH_ADD_PTR(m_pTargets, target, element);
    }
    // The array starts with room for four; a fifth action finds count equal to capacity, so it
    // grows before the append.
    if (!element->actions) {
        element->actions = gxArrayNew(4);
    } else if (element->actions->count == element->actions->capacity) {
        gxArrayDoubleCapacity(element->actions);
    }
    gxArrayAppendObject(element->actions, action);
    // Starting happens even on a paused target, since pausing only holds back step. An action
    // added to the target now being stepped is reached by the same tick's loop.
    action->startWithTarget(target);
}

void GXActionManager::removeAllActions()
{
    for (_hashElement* element = m_pTargets; element;) {
        // Read before the removal, which may free element.
        _hashElement* next = static_cast<_hashElement*>(element->hh.next);
        removeAllActionsFromTarget(element->target);
        element = next;
    }
}

void GXActionManager::removeAllActionsFromTarget(GXObject* target)
{
    if (!target) {
        return;
    }
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) {
        return;
    }
    if (element->currentAction && gxArrayContainsObject(element->actions, element->currentAction) &&
        !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    gxArrayRemoveAllObjects(element->actions);
    if (m_pCurrentTarget == element) {
        // The entry stays in the table, so an addAction later in the same step refills it; update
        // then finds a count above 0 and keeps it.
        m_bCurrentTargetSalvaged = true;
    } else {
        deleteHashElement(element);
    }
}

void GXActionManager::removeAction(GXAction* action)
{
    if (!action) {
        return;
    }
    // An action that was never started has a null original target, matches no entry and is left
    // alone.
    GXObject* target = static_cast<GXObject*>(action->getOriginalTarget());
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) {
        return;
    }
    unsigned int index = gxArrayGetIndexOfObject(element->actions, action);
    if (index != GX_INVALID_INDEX) {
        removeActionAtIndex(index, element);
    }
}

void GXActionManager::removeActionByTag(unsigned int tag, GXObject* target)
{
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) {
        return;
    }
    for (unsigned int i = 0; i < element->actions->count; ++i) {
        GXAction* action = static_cast<GXAction*>(element->actions->items[i]);
        // The cast turns the default tag -1 into 4294967295, so passing -1 matches untagged
        // actions. Only the earliest added match is removed.
        if (static_cast<unsigned int>(action->getTag()) == tag &&
            static_cast<GXObject*>(action->getOriginalTarget()) == target) {
            removeActionAtIndex(i, element);
            // The loop must end here, because the removal may have deleted element together with
            // its array.
            return;
        }
    }
}

GXAction* GXActionManager::getActionByTag(unsigned int tag, GXObject* target)
{
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element || !element->actions) {
        return nullptr;
    }
    for (unsigned int i = 0; i < element->actions->count; ++i) {
        GXAction* action = static_cast<GXAction*>(element->actions->items[i]);
        if (static_cast<unsigned int>(action->getTag()) == tag) {
            // No reference is added for the caller, who must retain the action to keep it beyond
            // its removal.
            return action;
        }
    }
    return nullptr;
}

unsigned int GXActionManager::numberOfRunningActionsInTarget(GXObject* target)
{
    _hashElement* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element || !element->actions) {
        return 0;
    }
    return element->actions->count;
}

void GXActionManager::update(float dt)
{
    for (_hashElement* element = m_pTargets; element;) {
        m_pCurrentTarget = element;
        m_bCurrentTargetSalvaged = false;
        if (!element->paused) {
            // The count is re-read every pass: actions may add or remove actions.
            for (element->actionIndex = 0; element->actionIndex < element->actions->count; ++element->actionIndex) {
                element->currentAction = static_cast<GXAction*>(element->actions->items[element->actionIndex]);
                if (!element->currentAction) {
                    continue;
                }
                element->currentActionSalvaged = false;
                element->currentAction->step(dt);
                if (element->currentActionSalvaged) {
                    // Removed during its own step: released now, not inside it.
                    element->currentAction->release();
                } else if (element->currentAction->isDone()) {
                    element->currentAction->stop();
                    GXAction* action = element->currentAction;
                    // Cleared before removeAction, or removeActionAtIndex would take the action
                    // for one still in its step and retain it with no release to follow.
                    element->currentAction = nullptr;
                    removeAction(action);
                }
                element->currentAction = nullptr;
            }
        }
        // Read after the turn, since steps may have added or removed the neighbouring entry, and
        // before this entry can be freed.
        _hashElement* next = static_cast<_hashElement*>(element->hh.next);
        // The entry outlives its own turn even when its actions went during it.
        if (m_bCurrentTargetSalvaged && element->actions->count == 0) {
            deleteHashElement(element);
        }
        element = next;
    }
    // From here on removals delete emptied entries at once, as no loop is left to do it for them.
    m_pCurrentTarget = nullptr;
}

}  // namespace gx
