/*
 * Fades a node's colour channel by channel. Both actions look up the colour interface at the
 * start, record the colour found there and compute each frame from that record, so rounding does
 * not build up over frames. GXTintTo blends towards a fixed colour, GXTintBy adds signed amounts.
 * A target without the interface is left alone, while the action still runs its time.
 */
#include "gx/actions/GXTintTo.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"

namespace gx {

namespace {

// Truncated toward zero, handed over as its low byte.
unsigned char channel(float value)
{
    // Going through int makes values outside 0..255 wrap: 260 becomes 4 and -6 becomes 250. A
    // direct conversion from float would be undefined for them.
    return static_cast<unsigned char>(static_cast<int>(value));
}

}  // namespace

GXTintTo* GXTintTo::create(float duration, unsigned char red, unsigned char green, unsigned char blue)
{
    GXTintTo* action = new GXTintTo();
    action->initWithDuration(duration, red, green, blue);
    action->autorelease();
    return action;
}

bool GXTintTo::initWithDuration(float duration, unsigned char red, unsigned char green, unsigned char blue)
{
    GXActionInterval::initWithDuration(duration);
    m_to = gxc3(red, green, blue);
    return true;
}

GXObject* GXTintTo::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXTintTo> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    return copy.get();
}

void GXTintTo::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    // When the target has no colour, m_from keeps its old value, which update then never reads.
    if (GXRGBAProtocol* rgba = m_rgba.refresh(target))
        m_from = rgba->getColor();
}

void GXTintTo::update(float t)
{
    // Reuses the lookup made at the start as long as the target is the same node.
    if (GXRGBAProtocol* rgba = m_rgba.get(m_pTarget)) {
        // The differences may be negative: from 200 to 50 at t = 0.5 gives 200 - 75 = 125.
        rgba->setColor(gxc3(channel(m_from.r + (m_to.r - m_from.r) * t), channel(m_from.g + (m_to.g - m_from.g) * t),
                            channel(m_from.b + (m_to.b - m_from.b) * t)));
    }
}

// GXTintBy

GXTintBy* GXTintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue)
{
    GXTintBy* action = new GXTintBy();
    action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    action->autorelease();
    return action;
}

bool GXTintBy::initWithDuration(float duration, short deltaRed, short deltaGreen, short deltaBlue)
{
    GXActionInterval::initWithDuration(duration);
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return true;
}

GXObject* GXTintBy::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXTintBy> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    copy.get()->initWithDuration(m_fDuration, m_deltaR, m_deltaG, m_deltaB);
    return copy.get();
}

void GXTintBy::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    if (GXRGBAProtocol* rgba = m_rgba.refresh(target)) {
        const gxColor3B& colour = rgba->getColor();
        // Kept as short to be added to signed deltas; wrapping is left to channel at each frame.
        m_fromR = colour.r;
        m_fromG = colour.g;
        m_fromB = colour.b;
    }
}

void GXTintBy::update(float t)
{
    if (GXRGBAProtocol* rgba = m_rgba.get(m_pTarget)) {
        // From 250 with delta 10 the end is 260, stored as 4; the reverse then computes 4 - 10 =
        // -6, stored as 250 again.
        rgba->setColor(gxc3(channel(m_fromR + m_deltaR * t), channel(m_fromG + m_deltaG * t),
                            channel(m_fromB + m_deltaB * t)));
    }
}

GXFiniteTimeAction* GXTintBy::reverse()
{
    // Negating a short yields an int, hence the casts back.
    return create(m_fDuration, static_cast<short>(-m_deltaR), static_cast<short>(-m_deltaG),
                  static_cast<short>(-m_deltaB));
}

}  // namespace gx
