#ifndef GX_SCRIPT_SUPPORT_GXSCHEDULERSCRIPTHANDLERENTRY_H
#define GX_SCRIPT_SUPPORT_GXSCHEDULERSCRIPTHANDLERENTRY_H

#include "gx/script_support/GXScriptSupport.h"

namespace gx {

class GXTimer;

// A script timer of the scheduler: the handler is called every interval
// until the scheduler removes the entry.
class GXSchedulerScriptHandlerEntry : public GXScriptHandlerEntry {
public:
    // Autoreleased, with its timer.
    static GXSchedulerScriptHandlerEntry* create(int handler, float interval, bool paused);
    ~GXSchedulerScriptHandlerEntry() override;

    GXTimer* getTimer() const { return m_pTimer; }
    bool isPaused() const { return m_bPaused; }
    bool isMarkedForDeletion() const { return m_bMarkedForDeletion; }
    void markedForDeletion() { m_bMarkedForDeletion = true; }

private:
    GXSchedulerScriptHandlerEntry(int handler, float interval, bool paused);

    GXTimer* m_pTimer;  // retained
    bool m_bPaused;
    bool m_bMarkedForDeletion;
};

}  // namespace gx

#endif
