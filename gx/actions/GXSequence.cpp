/*
 * Plays two actions back to back by mapping one progress value onto two. The split, fixed at the
 * start, says where the first half ends; update picks the half, rescales t to that half's own 0 to
 * 1 and remembers the half in m_last. The halves are started from update and not from
 * startWithTarget, so the second sees the node as the first left it. Longer chains are built by
 * the create overloads as sequences within sequences.
 */
#include "gx/actions/GXSequence.h"

#include "gx/actions/GXActionChain.h"
#include "gx/actions/GXCopyTarget.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXCommon.h"

#include <cstdarg>

namespace gx {

GXSequence::GXSequence() : m_pActions{nullptr, nullptr}, m_split(0), m_last(-1) {}

GXSequence::~GXSequence()
{
    for (GXFiniteTimeAction* action : m_pActions) {
        if (action) {
            action->release();
        }
    }
}

GXSequence* GXSequence::createWithTwoActions(GXFiniteTimeAction* first, GXFiniteTimeAction* second)
{
    if (!first || !second) {
        GXLog("a sequence needs two actions, got %s", first ? "no second" : "no first");
        return nullptr;
    }
    GXSequence* sequence = new GXSequence();
    sequence->initWithTwoActions(first, second);
    sequence->autorelease();
    return sequence;
}

GXSequence* GXSequence::create(GXFiniteTimeAction* action, ...)
{
    va_list rest;
    va_start(rest, action);
    GXSequence* chain = gxChainActions<GXSequence>(action, rest);
    va_end(rest);
    return chain;
}

GXSequence* GXSequence::create(GXArray* actions)
{
    return gxChainActions<GXSequence>(actions, "sequence");
}

bool GXSequence::initWithTwoActions(GXFiniteTimeAction* first, GXFiniteTimeAction* second)
{
    initWithDuration(first->getDuration() + second->getDuration());
    // Both are retained before the old pair is released, so an action that is already held here
    // survives being passed in again.
    first->retain();
    second->retain();
    for (GXFiniteTimeAction* old : m_pActions) {
        if (old) {
            old->release();
        }
    }
    m_pActions[0] = first;
    m_pActions[1] = second;
    return true;
}

GXObject* GXSequence::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXSequence> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    GXFiniteTimeAction* first = static_cast<GXFiniteTimeAction*>(m_pActions[0]->copy());
    GXFiniteTimeAction* second = static_cast<GXFiniteTimeAction*>(m_pActions[1]->copy());
    copy.get()->initWithTwoActions(first, second);
    // The new sequence has retained both copies, so the references from copy() are given up here.
    first->release();
    second->release();
    return copy.get();
}

void GXSequence::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    // Durations of 1 and 3 give a split of 0.25.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    // Makes the next update start a half afresh, also when the sequence is run again.
    m_last = -1;
}

void GXSequence::stop()
{
    // Before the first update no half has been started, so there is none to stop.
    if (m_last != -1) {
        m_pActions[m_last]->stop();
    }
    GXActionInterval::stop();
}

void GXSequence::update(float t)
{
    int found = 0;
    float newT = 0;
    if (t < m_split) {
        found = 0;
        newT = m_split != 0 ? t / m_split : 1;
        // Running backwards: the second half goes back to its start first.
        if (m_last == 1) {
            m_pActions[1]->update(0);
            m_pActions[1]->stop();
        }
    } else {
        found = 1;
        // With a split of 0.25, t = 0.5 gives 0.25 / 0.75, a third of the second half. A split of
        // 1 leaves the second no share; it goes straight to 1, which also avoids dividing by zero.
        newT = m_split == 1 ? 1 : (t - m_split) / (1 - m_split);
        // The first half always completes before the second starts, also
        // when one frame crossed all of it.
        if (m_last == -1) {
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            m_pActions[0]->update(1);
            m_pActions[0]->stop();
        }
    }
    // A half that has finished is not updated again while it remains the current one.
    if (found == m_last && m_pActions[found]->isDone()) {
        return;
    }
    if (found != m_last) {
        m_pActions[found]->startWithTarget(m_pTarget);
    }
    m_pActions[found]->update(newT);
    m_last = found;
}

GXFiniteTimeAction* GXSequence::reverse()
{
    // Swapping the halves keeps the order mirrored: (a, b) becomes (b reversed, a reversed).
    GXFiniteTimeAction* second = m_pActions[1]->reverse();
    GXFiniteTimeAction* first = m_pActions[0]->reverse();
    if (!first || !second) {
        return nullptr;
    }
    return createWithTwoActions(second, first);
}

}  // namespace gx
