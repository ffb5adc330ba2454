/*
 * Supplies the defaults that concrete actions build on: starting records the target twice,
 * stopping clears only the working pointer, and update and step do nothing.
 */
#include "gx/actions/GXAction.h"

namespace gx {

GXAction::GXAction() : m_pOriginalTarget(nullptr), m_pTarget(nullptr), m_nTag(kGXActionTagInvalid) {}

GXAction* GXAction::create()
{
    GXAction* action = new GXAction();
    action->autorelease();
    return action;
}

GXObject* GXAction::copyWithZone(GXZone* zone)
{
    GXZone* newZone = nullptr;
    GXAction* copy = nullptr;
    // A subclass that has already allocated the copy passes it down in the zone, and this level
    // only adds the tag; otherwise a plain GXAction is made here.
    if (zone && zone->m_pCopyObject) {
        copy = static_cast<GXAction*>(zone->m_pCopyObject);
    } else {
        copy = new GXAction();
        newZone = new GXZone(copy);
    }
    copy->m_nTag = m_nTag;
    delete newZone;
    return copy;
}

void GXAction::update(float) {}

bool GXAction::isDone()
{
    return true;
}

void GXAction::startWithTarget(GXNode* target)
{
    m_pOriginalTarget = target;
    m_pTarget = target;
}

void GXAction::stop()
{
    // The original target must survive, because GXActionManager::removeAction finds the entry by
    // it after stop has run.
    m_pTarget = nullptr;
}

void GXAction::step(float) {}

// GXFiniteTimeAction

GXFiniteTimeAction::GXFiniteTimeAction() : m_fDuration(0) {}

GXFiniteTimeAction* GXFiniteTimeAction::reverse()
{
    return nullptr;
}

}  // namespace gx
