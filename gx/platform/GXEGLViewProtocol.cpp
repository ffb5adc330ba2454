/*
 * Maps a design area in points onto a frame in pixels and turns platform touches into engine
 * touches. setDesignResolutionSize() derives the scales and the viewport rectangle from the frame
 * size, and the viewport, scissor and touch conversions all read those, so the frame size has to
 * be set first. A touch lives in three places that change together: the slot table, the mask of
 * taken slots and the dictionary from platform id to slot. Begin fills them, move looks them up,
 * and end or cancel clears them before the delegate is told.
 */
#include "gx/platform/GXEGLViewProtocol.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXSet.h"
#include "gx/platform/GXEGLView.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/touch_dispatcher/EGLTouchDelegate.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gx {

GXEGLViewProtocol::GXEGLViewProtocol()
    : m_pDelegate(nullptr),
      m_szViewName{},
      m_fScaleX(1.0f),
      m_fScaleY(1.0f),
      m_eResolutionPolicy(kResolutionUnKnown),
      m_pTouches{},
      m_uIndexBitsUsed(0),
      m_pTouchesIntegerDict(new GXDictionary())
{
}

GXEGLViewProtocol::~GXEGLViewProtocol()
{
    // Gives back the table's reference to each touch still down; the delegate is not told.
    for (GXTouch*& touch : m_pTouches) {
        if (touch) {
            touch->release();
            touch = nullptr;
        }
    }
    m_pTouchesIntegerDict->release();
}

const GXSize& GXEGLViewProtocol::getFrameSize() const
{
    return m_obScreenSize;
}

void GXEGLViewProtocol::setFrameSize(float width, float height)
{
    m_obScreenSize = GXSize(width, height);
    // Scales, viewport and policy keep their old values, so setDesignResolutionSize() has to run
    // again before they fit the new frame.
    m_obDesignResolutionSize = m_obScreenSize;
}

GXSize GXEGLViewProtocol::getVisibleSize() const
{
    // With no border part of the design area is cut off. Frame 800x600 and design 400x400 give
    // scale max(2, 1.5) = 2, so 400x300 points are visible, starting at (0, 50).
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return GXSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

GXPoint GXEGLViewProtocol::getVisibleOrigin() const
{
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return GXPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) * 0.5f,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) * 0.5f);
    }
    return GXPointZero;
}

void GXEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // Both values are divisors below.
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    m_obDesignResolutionSize = GXSize(width, height);
    m_fScaleX = m_obScreenSize.width / width;
    m_fScaleY = m_obScreenSize.height / height;

    switch (policy) {
    case kResolutionNoBorder:
        m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
        break;
    case kResolutionShowAll:
        m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
        break;
    case kResolutionFitHeight:
        m_fScaleX = m_fScaleY;
        // Frame 1001x600 with design 480x300 gives scale 2 and a width of 500.5, kept as 501.
        // Rounding up makes the viewport 1002 pixels wide, so it still covers the frame.
        m_obDesignResolutionSize.width = std::ceil(m_obScreenSize.width / m_fScaleX);
        break;
    case kResolutionFitWidth:
        m_fScaleY = m_fScaleX;
        m_obDesignResolutionSize.height = std::ceil(m_obScreenSize.height / m_fScaleY);
        break;
    default:
        break;
    }

    const float viewPortW = m_obDesignResolutionSize.width * m_fScaleX;
    const float viewPortH = m_obDesignResolutionSize.height * m_fScaleY;
    // Centres the viewport. For frame 800x600 and design 400x400, show-all scales by 1.5 and gives
    // 600x600 at (100, 0), while no-border scales by 2 and gives 800x800 at (0, -100); a negative
    // origin is normal here.
    m_obViewPortRect.setRect((m_obScreenSize.width - viewPortW) * 0.5f,
                             (m_obScreenSize.height - viewPortH) * 0.5f, viewPortW, viewPortH);
    // Set before the director is called, so getVisibleSize() and getVisibleOrigin() already answer
    // for the new policy there.
    m_eResolutionPolicy = policy;

    // The director drawing through this view takes the new size at once.
    GXDirector* director = GXDirector::currentDirector();
    if (director && static_cast<GXEGLViewProtocol*>(director->getOpenGLView()) == this) {
        director->setWinSize(m_obDesignResolutionSize);
        director->createStatsLabel();
        director->setGLDefaultValues();
    }
}

const GXSize& GXEGLViewProtocol::getDesignResolutionSize() const
{
    return m_obDesignResolutionSize;
}

void GXEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate)
{
    m_pDelegate = delegate;
}

void GXEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    // A GL viewport applies to draws issued after it, so the queue is flushed before the change.
    GXQuadQueue::flush();
    glViewport(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
               static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y),
               static_cast<GLsizei>(w * m_fScaleX), static_cast<GLsizei>(h * m_fScaleY));
}

void GXEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    // Flushed for the same reason as in setViewPortInPoints(): the new box must not clip quads
    // queued earlier.
    GXQuadQueue::flush();
    glScissor(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
              static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y),
              static_cast<GLsizei>(w * m_fScaleX), static_cast<GLsizei>(h * m_fScaleY));
}

bool GXEGLViewProtocol::isScissorEnabled()
{
    return glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
}

GXRect GXEGLViewProtocol::getScissorRect()
{
    GLfloat box[4] = {0, 0, 0, 0};
    glGetFloatv(GL_SCISSOR_BOX, box);
    // Inverts setScissorInPoints(), apart from the fractions lost in its integer casts. With scale
    // 2 and viewport origin (0, -100), the point (10, 60) became pixel (20, 20) and comes back as
    // (10, 60).
    return GXRect((box[0] - m_obViewPortRect.origin.x) / m_fScaleX,
                  (box[1] - m_obViewPortRect.origin.y) / m_fScaleY, box[2] / m_fScaleX,
                  box[3] / m_fScaleY);
}

void GXEGLViewProtocol::setViewName(const char* viewName)
{
    if (viewName && viewName[0] != '\0') {
        std::strncpy(m_szViewName, viewName, sizeof(m_szViewName) - 1);
        // strncpy() writes no terminator when the name fills the space it is given.
        m_szViewName[sizeof(m_szViewName) - 1] = '\0';
    }
}

GXTouch* GXEGLViewProtocol::getTouchInSlot(int slot) const
{
    return slot >= 0 && slot < kGXMaxTouches ? m_pTouches[slot] : nullptr;
}

GXPoint GXEGLViewProtocol::toDesignPoints(float x, float y) const
{
    // Takes off the viewport offset before dividing by the scale: with scale 2 and origin (0,
    // -100), pixel (400, 300) becomes point (200, 200).
    return GXPoint((x - m_obViewPortRect.origin.x) / m_fScaleX,
                   (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

int GXEGLViewProtocol::slotOf(int id)
{
    GXInteger* slot = static_cast<GXInteger*>(m_pTouchesIntegerDict->objectForKey(id));
    // Slot 0 is a valid slot, so an unknown id has to be reported as -1.
    return slot ? slot->getValue() : -1;
}

void GXEGLViewProtocol::releaseSlot(int id, int slot)
{
    // The range check protects both the table index and the shift; the id's mapping is removed in
    // either case.
    if (slot >= 0 && slot < kGXMaxTouches) {
        if (m_pTouches[slot]) {
            m_pTouches[slot]->release();
            m_pTouches[slot] = nullptr;
        }
        m_uIndexBitsUsed &= ~(1u << slot);
    }
    m_pTouchesIntegerDict->removeObjectForKey(id);
}

void GXEGLViewProtocol::handleTouchesBegin(int num, int ids[], float xs[], float ys[])
{
    GXSet set;
    for (int i = 0; i < num; ++i) {
        if (slotOf(ids[i]) >= 0) {
            continue;  // the platform repeated a begin
        }
        int slot = 0;
        // Finds the lowest free slot: with slots 0 and 2 taken the mask is binary 101, and the new
        // touch gets slot 1.
        while (slot < kGXMaxTouches && (m_uIndexBitsUsed & (1u << slot))) {
            ++slot;
        }
        if (slot == kGXMaxTouches) {
            // This finger gets no mapping, so its later move and end events are skipped as unknown
            // ids.
            continue;  // all fingers taken
        }
        m_uIndexBitsUsed |= 1u << slot;
        GXTouch* touch = new GXTouch();
        // The table takes over the reference from new; releaseSlot(), cancelAllTouches() or the
        // destructor gives it back.
        m_pTouches[slot] = touch;
        const GXPoint point = toDesignPoints(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        m_pTouchesIntegerDict->setObject(GXInteger::create(slot), ids[i]);
        set.addObject(touch);
    }
    if (set.count() > 0 && m_pDelegate) {
        m_pDelegate->touchesBegan(&set, nullptr);
    }
}

void GXEGLViewProtocol::handleTouchesMove(int num, int ids[], float xs[], float ys[])
{
    GXSet set;
    for (int i = 0; i < num; ++i) {
        const int slot = slotOf(ids[i]);
        if (slot < 0) {
            continue;
        }
        GXTouch* touch = getTouchInSlot(slot);
        if (!touch) {
            // A mapping without its touch is forgotten, never left to block the slot.
            releaseSlot(ids[i], slot);
            continue;
        }
        const GXPoint point = toDesignPoints(xs[i], ys[i]);
        touch->setTouchInfo(slot, point.x, point.y);
        set.addObject(touch);
    }
    if (set.count() > 0 && m_pDelegate) {
        m_pDelegate->touchesMoved(&set, nullptr);
    }
}

void GXEGLViewProtocol::getSetOfTouchesEndOrCancel(GXSet& set, int num, int ids[], float xs[],
                                                   float ys[])
{
    for (int i = 0; i < num; ++i) {
        const int slot = slotOf(ids[i]);
        if (slot < 0) {
            continue;
        }
        if (GXTouch* touch = getTouchInSlot(slot)) {
            const GXPoint point = toDesignPoints(xs[i], ys[i]);
            touch->setTouchInfo(slot, point.x, point.y);
            set.addObject(touch);
        }
        // Has to follow addObject(), because this drops the table's reference. It also runs when
        // the slot held no touch, which clears the stale mapping. If an id appears twice in one
        // event, the second finds no mapping and is skipped.
        releaseSlot(ids[i], slot);
    }
}

void GXEGLViewProtocol::handleTouchesEnd(int num, int ids[], float xs[], float ys[])
{
    GXSet set;
    getSetOfTouchesEndOrCancel(set, num, ids, xs, ys);
    // Unlike begin and move, the delegate is called even when no id was known and the set is
    // empty.
    if (m_pDelegate) {
        m_pDelegate->touchesEnded(&set, nullptr);
    }
}

void GXEGLViewProtocol::handleTouchesCancel(int num, int ids[], float xs[], float ys[])
{
    GXSet set;
    getSetOfTouchesEndOrCancel(set, num, ids, xs, ys);
    if (m_pDelegate) {
        m_pDelegate->touchesCancelled(&set, nullptr);
    }
}

void GXEGLViewProtocol::cancelAllTouches()
{
    GXSet set;
    for (GXTouch*& touch : m_pTouches) {
        if (touch) {
            set.addObject(touch);
            touch->release();
            touch = nullptr;
        }
    }
    // Mask and dictionary are cleared before the delegate runs, so it finds all slots free if it
    // calls back into the view. A late end event for one of these ids then finds no mapping.
    m_uIndexBitsUsed = 0;
    m_pTouchesIntegerDict->removeAllObjects();
    if (set.count() > 0 && m_pDelegate) {
        m_pDelegate->touchesCancelled(&set, nullptr);
    }
}

}  // namespace gx
