#ifndef GX_ACTIONS_GXACTIONMANAGER_H
#define GX_ACTIONS_GXACTIONMANAGER_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXAction;
class GXNode;
class GXSet;
struct _hashElement;

// Owns and steps every running action. Any operation may be called from
// inside an action's step, its own removal included: a removed action or
// emptied target entry is released only after the step returns.
class GXActionManager : public GXObject {
public:
    GXActionManager();
    ~GXActionManager() override;

    // paused applies only when the target has no entry yet.
    void addAction(GXAction* action, GXNode* target, bool paused);
    // Removals release the action without stopping it.
    void removeAllActions();
    void removeAllActionsFromTarget(GXObject* target);
    void removeAction(GXAction* action);
    // Only an action whose original target is target.
    void removeActionByTag(unsigned int tag, GXObject* target);
    GXAction* getActionByTag(unsigned int tag, GXObject* target);
    // Paused actions count.
    unsigned int numberOfRunningActionsInTarget(GXObject* target);

    void pauseTarget(GXObject* target);
    void resumeTarget(GXObject* target);
    // The targets that this call paused, autoreleased.
    GXSet* pauseAllRunningActions();
    void resumeTargets(GXSet* targets);

    // Steps every action of every unpaused target; a done action is stopped and removed.
    void update(float dt) override;

private:
    void removeActionAtIndex(unsigned int index, _hashElement* element);
    void deleteHashElement(_hashElement* element);

    _hashElement* m_pTargets;
    _hashElement* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
};

}  // namespace gx

#endif
