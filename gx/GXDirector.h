#ifndef GX_GXDIRECTOR_H
#define GX_GXDIRECTOR_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXAccelerometer;
class GXActionManager;
class GXKeypadDispatcher;
class GXScheduler;
class GXTouchDispatcher;

// The engine's one director: it owns the scheduler and the action manager
// that nodes take when they are constructed.
class GXDirector : public GXObject {
public:
    GXDirector();
    ~GXDirector() override;

    // The first call creates the director and runs init on it.
    static GXDirector* sharedDirector();

    virtual bool init();

    virtual GXScheduler* getScheduler() { return m_pScheduler; }
    virtual void setScheduler(GXScheduler* scheduler);
    virtual GXActionManager* getActionManager() { return m_pActionManager; }
    virtual void setActionManager(GXActionManager* actionManager);
    virtual GXTouchDispatcher* getTouchDispatcher() { return m_pTouchDispatcher; }
    virtual GXKeypadDispatcher* getKeypadDispatcher() { return m_pKeypadDispatcher; }
    virtual GXAccelerometer* getAccelerometer() { return m_pAccelerometer; }
    virtual float getDeltaTime() { return m_fDeltaTime; }

protected:
    GXScheduler* m_pScheduler;                // one reference
    GXActionManager* m_pActionManager;        // one reference; the scheduler's first per-frame update
    GXTouchDispatcher* m_pTouchDispatcher;    // owned; none until touch dispatch exists
    GXKeypadDispatcher* m_pKeypadDispatcher;  // owned; none until keypad dispatch exists
    GXAccelerometer* m_pAccelerometer;        // owned plain object
    float m_fDeltaTime;
};

// The director driven by the platform's display link.
class GXDisplayLinkDirector : public GXDirector {
public:
    GXDisplayLinkDirector() : m_bInvalid(false) {}

protected:
    bool m_bInvalid;  // true while frame drawing is stopped
};

}  // namespace gx

#endif
