/*
 * Holds one finger's first, previous and current points in view coordinates and converts the
 * latter two to GL coordinates through the director when asked.
 */
#include "gx/touch_dispatcher/GXTouch.h"

#include "gx/GXDirector.h"

namespace gx {

GXTouch::GXTouch() : m_nId(0), m_startPointCaptured(false) {}

void GXTouch::setTouchInfo(int id, float x, float y)
{
    m_nId = id;
    m_prevPoint = m_point;
    m_point = GXPoint(x, y);
    if (!m_startPointCaptured) {
        m_startPoint = m_point;
        m_startPointCaptured = true;
    }
}

GXPoint GXTouch::getLocation() const
{
    return GXDirector::sharedDirector()->convertToGL(m_point);
}

GXPoint GXTouch::getPreviousLocation() const
{
    return GXDirector::sharedDirector()->convertToGL(m_prevPoint);
}

GXPoint GXTouch::getDelta() const
{
    // Subtracting after the conversion gives the movement along the GL axes, so moving up is
    // positive y.
    return getLocation() - getPreviousLocation();
}

}  // namespace gx
