#ifndef GX_GXSCHEDULER_H
#define GX_GXSCHEDULER_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXArray;
class GXScheduler;
struct _listEntry;
struct _hashUpdateEntry;
struct _hashSelectorEntry;

typedef void (GXObject::*ScheduleSelector)(float);

// Repeat count of a timer that never ends.
constexpr unsigned int kGXRepeatForever = 0xFFFFFFFEu;

// The lowest priority: the director's action manager runs first in every tick.
constexpr int kGXPrioritySystem = -2147483647 - 1;

// One scheduled selector of a target, or one script handler.
class GXTimer : public GXObject {
public:
    GXTimer();

    // Autoreleased; no target, fires every seconds until its entry goes.
    static GXTimer* timerWithScriptHandler(int handler, float seconds);
    bool initWithScriptHandler(int handler, float seconds);
    // repeat r fires r + 1 times; kGXRepeatForever never stops.
    bool initWithTarget(GXObject* target, ScheduleSelector selector, float seconds, unsigned int repeat,
                        float delay);

    float getInterval() const { return m_fInterval; }
    void setInterval(float seconds) { m_fInterval = seconds; }
    ScheduleSelector getSelector() const { return m_pfnSelector; }
    int getScriptHandler() const { return m_nScriptHandler; }

    void update(float dt) override;

private:
    void fire(float elapsed);

    GXObject* m_pTarget;  // not retained
    float m_fElapsed;     // -1 until the first tick
    bool m_bRunForever;
    bool m_bUseDelay;
    unsigned int m_uTimesExecuted;
    unsigned int m_uRepeat;
    float m_fDelay;
    float m_fInterval;
    ScheduleSelector m_pfnSelector;
    int m_nScriptHandler;
    // The scheduler that runs this timer; a finished timer leaves through it.
    GXScheduler* m_pScheduler;  // not retained

    friend class GXScheduler;
};

// Runs per-frame updates (three lists ordered by priority), selector timers
// and script timers. Anything may be scheduled or unscheduled from inside a
// tick: removals during the tick are deferred or salvaged, never freed under
// the caller.
class GXScheduler : public GXObject {
public:
    GXScheduler();
    ~GXScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float timeScale) { m_fTimeScale = timeScale; }

    // The frame tick: per-frame updates, then selector timers, then script timers.
    void update(float dt) override;

    // Re-scheduling a selector the target already has only changes its interval.
    void scheduleSelector(ScheduleSelector selector, GXObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(ScheduleSelector selector, GXObject* target, float interval, bool paused);
    // A target that already has an update keeps its priority and paused flag.
    void scheduleUpdateForTarget(GXObject* target, int priority, bool paused);

    void unscheduleSelector(ScheduleSelector selector, GXObject* target);
    void unscheduleUpdateForTarget(const GXObject* target);
    void unscheduleAllForTarget(GXObject* target);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    // Returns the entry id that unscheduleScriptEntry takes.
    unsigned int scheduleScriptFunc(unsigned int handler, float interval, bool paused);
    // The entry is removed by the next tick.
    void unscheduleScriptEntry(unsigned int scheduleScriptEntryID);

    void pauseTarget(GXObject* target);
    void resumeTarget(GXObject* target);
    // True when the target has timers or an update and they are paused.
    bool isTargetPaused(GXObject* target);

private:
    // Timers and the per-frame update of one target.
    void setTargetPaused(GXObject* target, bool paused);
    void removeHashElement(_hashSelectorEntry* element);
    void removeUpdateFromHash(_listEntry* entry);
    void priorityIn(_listEntry** list, GXObject* target, int priority, bool paused);
    void appendIn(_listEntry** list, GXObject* target, bool paused);

    float m_fTimeScale;
    _listEntry* m_pUpdatesNegList;
    _listEntry* m_pUpdates0List;
    _listEntry* m_pUpdatesPosList;
    _hashUpdateEntry* m_pHashForUpdates;
    _hashSelectorEntry* m_pHashForTimers;
    _hashSelectorEntry* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
    bool m_bUpdateHashLocked;
    GXArray* m_pScriptHandlerEntries;  // retained, created on first use
};

}  // namespace gx

#endif
