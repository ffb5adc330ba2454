/*
 * Implements a stateless action whose update and step are empty, so copying or reversing it simply
 * makes a fresh instance; a copy belongs to the caller, a reverse is autoreleased.
 */
#include "gx/actions/ExtraAction.h"

namespace gx {

ExtraAction* ExtraAction::create()
{
    ExtraAction* action = new ExtraAction();
    action->autorelease();
    return action;
}

GXObject* ExtraAction::copyWithZone(GXZone*)
{
    return new ExtraAction();
}

void ExtraAction::update(float) {}

void ExtraAction::step(float) {}

GXFiniteTimeAction* ExtraAction::reverse()
{
    return ExtraAction::create();
}

}  // namespace gx
