#ifndef GX_TOUCH_DISPATCHER_GXTOUCH_H
#define GX_TOUCH_DISPATCHER_GXTOUCH_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

namespace gx {

// Always null in this engine; kept in the delegate signatures.
class GXEvent;

// One finger, from its first phase to its end or cancellation. Points are in
// view coordinates (design points, origin top left).
class GXTouch : public GXObject {
public:
    GXTouch();

    int getID() const { return m_nId; }
    GXPoint getLocationInView() const { return m_point; }
    GXPoint getPreviousLocationInView() const { return m_prevPoint; }
    GXPoint getStartLocationInView() const { return m_startPoint; }
    // The same points in GL coordinates (origin bottom left), through the
    // director's projection.
    GXPoint getLocation() const;
    GXPoint getPreviousLocation() const;
    GXPoint getDelta() const;

    // Set by the GL view: the previous point takes the current one; the first
    // setting also fixes the start point.
    void setTouchInfo(int id, float x, float y);

private:
    int m_nId;
    bool m_startPointCaptured;
    GXPoint m_startPoint;
    GXPoint m_point;
    GXPoint m_prevPoint;
};

}  // namespace gx

#endif
