#include "gx/GXDirector.h"

#include "gx/GXScheduler.h"
#include "gx/actions/GXActionManager.h"
#include "gx/platform/GXAccelerometer.h"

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
    delete m_pAccelerometer;
    if (s_pSharedDirector == this) {
        s_pSharedDirector = nullptr;
    }
}

bool GXDirector::init()
{
    m_fDeltaTime = 0;
    m_pScheduler = new GXScheduler();
    m_pActionManager = new GXActionManager();
    m_pAccelerometer = new GXAccelerometer();
    // The lowest priority: actions step before every other per-frame update.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kGXPrioritySystem, false);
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

}  // namespace gx
