/*
 * Runs two actions at once by giving both the same progress value. That works only if both halves
 * last equally long, so initWithTwoActions pads the shorter one before setHalves stores them.
 * Start, update and stop are then passed to both, the first half going first, so where both set
 * the same property the second has the last word.
 */
#include "gx/actions/GXSpawn.h"

#include "gx/actions/GXActionChain.h"
#include "gx/actions/GXCopyTarget.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXSequence.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXCommon.h"

#include <algorithm>
#include <cstdarg>

namespace gx {

GXSpawn::GXSpawn() : m_pOne(nullptr), m_pTwo(nullptr) {}

GXSpawn::~GXSpawn()
{
    if (m_pOne) {
        m_pOne->release();
    }
    if (m_pTwo) {
        m_pTwo->release();
    }
}

GXSpawn* GXSpawn::createWithTwoActions(GXFiniteTimeAction* one, GXFiniteTimeAction* two)
{
    if (!one || !two) {
        GXLog("a spawn needs two actions, got %s", one ? "no second" : "no first");
        return nullptr;
    }
    GXSpawn* spawn = new GXSpawn();
    spawn->initWithTwoActions(one, two);
    spawn->autorelease();
    return spawn;
}

GXSpawn* GXSpawn::create(GXFiniteTimeAction* action, ...)
{
    va_list rest;
    va_start(rest, action);
    GXSpawn* chain = gxChainActions<GXSpawn>(action, rest);
    va_end(rest);
    return chain;
}

GXSpawn* GXSpawn::create(GXArray* actions)
{
    return gxChainActions<GXSpawn>(actions, "spawn");
}

bool GXSpawn::initWithTwoActions(GXFiniteTimeAction* one, GXFiniteTimeAction* two)
{
    float d1 = one->getDuration();
    float d2 = two->getDuration();
    if (d1 > d2) {
        // Durations of 3 and 1 turn the second into a sequence of itself and a delay of 2. The
        // original is then held by that sequence, which setHalves retains.
        two = GXSequence::createWithTwoActions(two, GXDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        one = GXSequence::createWithTwoActions(one, GXDelayTime::create(d2 - d1));
    }
    setHalves(one, two);
    return true;
}

void GXSpawn::setHalves(GXFiniteTimeAction* one, GXFiniteTimeAction* two)
{
    // Takes the halves as they are, without padding; the longer duration counts should rounding
    // have left them slightly apart.
    initWithDuration(std::max(one->getDuration(), two->getDuration()));
    // Retained before the old halves are released, as one action may be both old and new.
    one->retain();
    two->retain();
    if (m_pOne) {
        m_pOne->release();
    }
    if (m_pTwo) {
        m_pTwo->release();
    }
    m_pOne = one;
    m_pTwo = two;
}

GXObject* GXSpawn::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXSpawn> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    GXFiniteTimeAction* one = static_cast<GXFiniteTimeAction*>(m_pOne->copy());
    GXFiniteTimeAction* two = static_cast<GXFiniteTimeAction*>(m_pTwo->copy());
    // The halves carry their padding already; rounding must not add more.
    copy.get()->setHalves(one, two);
    // setHalves holds its own references, so those from copy() are dropped.
    one->release();
    two->release();
    return copy.get();
}

void GXSpawn::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    // Both halves start here, before either is updated, so each reads the node's state from before
    // the spawn.
    m_pOne->startWithTarget(target);
    m_pTwo->startWithTarget(target);
}

void GXSpawn::stop()
{
    m_pOne->stop();
    m_pTwo->stop();
    GXActionInterval::stop();
}

void GXSpawn::update(float t)
{
    if (m_pOne) {
        m_pOne->update(t);
    }
    if (m_pTwo) {
        m_pTwo->update(t);
    }
}

GXFiniteTimeAction* GXSpawn::reverse()
{
    // The padding is reversed along with its action: (b, delay) becomes (delay, b reversed). The
    // shorter action therefore starts late, mirroring its early end in the forward run.
    GXFiniteTimeAction* one = m_pOne->reverse();
    GXFiniteTimeAction* two = m_pTwo->reverse();
    if (!one || !two) {
        return nullptr;
    }
    return createWithTwoActions(one, two);
}

}  // namespace gx
