/*
 * Interval actions that write an opacity computed from progress to the target at each update.
 * Starting comes first: it refreshes m_rgba for the new target, and GXFadeTo also reads its
 * starting opacity there. An update that gets no colour interface from m_rgba skips the write.
 */
#include "gx/actions/GXFadeTo.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

namespace {

// Truncated toward zero, handed over as its low byte.
unsigned char opacityByte(float value)
{
    // The step through int matters: converting an out-of-range float straight to unsigned char is
    // undefined, while int to unsigned char wraps modulo 256. An overshooting ease can cause this:
    // 280.5 becomes 280, then 24.
    return static_cast<unsigned char>(static_cast<int>(value));
}

}  // namespace

GXFadeIn* GXFadeIn::create(float duration)
{
    GXFadeIn* action = new GXFadeIn();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

GXObject* GXFadeIn::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFadeIn> copy(zone);
    return GXActionInterval::copyWithZone(copy.zone());
}

void GXFadeIn::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_rgba.refresh(target);
}

void GXFadeIn::update(float t)
{
    // Half way, 127.5 is cut to 127; t = 1 gives the full 255.
    if (GXRGBAProtocol* rgba = m_rgba.get(m_pTarget))
        rgba->setOpacity(opacityByte(255 * t));
}

GXFiniteTimeAction* GXFadeIn::reverse()
{
    // The reverse runs from 255 down to 0, whatever opacity the target has by then.
    return GXFadeOut::create(m_fDuration);
}

// GXFadeOut

GXFadeOut* GXFadeOut::create(float duration)
{
    GXFadeOut* action = new GXFadeOut();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

GXObject* GXFadeOut::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFadeOut> copy(zone);
    return GXActionInterval::copyWithZone(copy.zone());
}

void GXFadeOut::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    m_rgba.refresh(target);
}

void GXFadeOut::update(float t)
{
    if (GXRGBAProtocol* rgba = m_rgba.get(m_pTarget))
        rgba->setOpacity(opacityByte(255 * (1 - t)));
}

GXFiniteTimeAction* GXFadeOut::reverse()
{
    return GXFadeIn::create(m_fDuration);
}

// GXFadeTo

GXFadeTo* GXFadeTo::create(float duration, unsigned char opacity)
{
    GXFadeTo* action = new GXFadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool GXFadeTo::initWithDuration(float duration, unsigned char opacity)
{
    // Only the duration and the end value are set here; m_fromOpacity waits for the start.
    GXActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

GXObject* GXFadeTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFadeTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    // m_fromOpacity is left out because the copy reads its own when it starts.
    copy.get()->initWithDuration(m_fDuration, m_toOpacity);
    return copy.get();
}

void GXFadeTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    // Read at the start and not at creation, so the fade continues from whatever opacity earlier
    // actions left.
    if (GXRGBAProtocol* rgba = m_rgba.refresh(target))
        m_fromOpacity = rgba->getOpacity();
}

void GXFadeTo::update(float t)
{
    // The bytes are promoted to int, so the difference can be negative: from 200 to 50 at t = 0.5
    // gives 200 - 75 = 125.
    if (GXRGBAProtocol* rgba = m_rgba.get(m_pTarget))
        rgba->setOpacity(opacityByte(m_fromOpacity + (m_toOpacity - m_fromOpacity) * t));
}

}  // namespace gx
