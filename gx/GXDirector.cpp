#include "gx/GXDirector.h"

#include "gx/GXScheduler.h"
#include "gx/actions/GXActionManager.h"
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

namespace gx {

namespace {
GXDirector* s_pSharedDirector = nullptr;
}  // namespace

GXDirector* GXDirector::sharedDirector()
{
    if (!s_pSharedDirector) {
        s_pSharedDirector = new GXDisplayLinkDirector();
        s_pSharedDirector->init();
    }
    return s_pSharedDirector;
}

GXDirector::GXDirector()
    : m_pScheduler(nullptr),
      m_pActionManager(nullptr),
      m_pTouchDispatcher(nullptr),
      m_pKeypadDispatcher(nullptr),
      m_pAccelerometer(nullptr),
      m_fDeltaTime(0)
{
}

GXDirector::~GXDirector()
{
    if (m_pScheduler) {
        m_pScheduler->release();
    }
    if (m_pActionManager) {
        m_pActionManager->release();
    }
    if (m_pTouchDispatcher) {
        m_pTouchDispatcher->release();
    }
    if (m_pKeypadDispatcher) {
        m_pKeypadDispatcher->release();
    }
    if (s_pSharedDirector == this) {
        s_pSharedDirector = nullptr;
    }
}

bool GXDirector::init()
{
    m_fDeltaTime = 0;
    m_pScheduler = new GXScheduler();
    m_pActionManager = new GXActionManager();
    // The lowest priority: actions step before every other per-frame update.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kGXPrioritySystem, false);
    m_pTouchDispatcher = new GXTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new GXKeypadDispatcher();
    return true;
}

void GXDirector::setScheduler(GXScheduler* scheduler)
{
    if (m_pScheduler != scheduler) {
        if (scheduler) {
            scheduler->retain();
        }
        if (m_pScheduler) {
            m_pScheduler->release();
        }
        m_pScheduler = scheduler;
    }
}

void GXDirector::setActionManager(GXActionManager* actionManager)
{
    if (m_pActionManager != actionManager) {
        if (actionManager) {
            actionManager->retain();
        }
        if (m_pActionManager) {
            m_pActionManager->release();
        }
        m_pActionManager = actionManager;
    }
}

void GXDirector::setTouchDispatcher(GXTouchDispatcher* touchDispatcher)
{
    if (m_pTouchDispatcher != touchDispatcher) {
        if (touchDispatcher) {
            touchDispatcher->retain();
        }
        if (m_pTouchDispatcher) {
            m_pTouchDispatcher->release();
        }
        m_pTouchDispatcher = touchDispatcher;
    }
}

void GXDirector::setKeypadDispatcher(GXKeypadDispatcher* keypadDispatcher)
{
    if (keypadDispatcher) {
        keypadDispatcher->retain();
    }
    if (m_pKeypadDispatcher) {
        m_pKeypadDispatcher->release();
    }
    m_pKeypadDispatcher = keypadDispatcher;
}

}  // namespace gx
