/*
 * Pairs a script handler with a timer that is set up for the same handler and interval, and frees
 * that timer along with the entry.
 */
#include "gx/script_support/GXSchedulerScriptHandlerEntry.h"

#include "gx/GXScheduler.h"

namespace gx {

GXSchedulerScriptHandlerEntry::GXSchedulerScriptHandlerEntry(int handler, float interval, bool paused)
    : GXScriptHandlerEntry(handler), m_pTimer(new GXTimer()), m_bPaused(paused), m_bMarkedForDeletion(false)
{
    m_pTimer->initWithScriptHandler(handler, interval);
}

GXSchedulerScriptHandlerEntry::~GXSchedulerScriptHandlerEntry()
{
    // Runs before the base destructor gives the handler back to the engine.
    m_pTimer->release();
}

GXSchedulerScriptHandlerEntry* GXSchedulerScriptHandlerEntry::create(int handler, float interval, bool paused)
{
    GXSchedulerScriptHandlerEntry* entry = new GXSchedulerScriptHandlerEntry(handler, interval, paused);
    entry->autorelease();
    return entry;
}

}  // namespace gx
