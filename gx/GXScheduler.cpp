/*
 * Calls object methods and script handlers from a frame tick, either on each tick or when an
 * interval has elapsed. Per-frame updates sit in three lists by sign of priority, with a hash from
 * target to list entry; interval timers sit in arrays in a second hash, one array per target;
 * script timers have an array of their own. GXScheduler::update walks them in that order. Since
 * callbacks may schedule or unschedule during the walk, a lock flag, a current target and salvage
 * flags postpone freeing whatever the walk still stands on. Each hash entry retains its target
 * until it is removed.
 */
#include "gx/GXScheduler.h"

#include <uthash.h>
#include <utlist.h>

#include <cstdlib>

#include "gx/cocoa/GXArray.h"
#include "gx/script_support/GXSchedulerScriptHandlerEntry.h"

namespace gx {

// One per target with a per-frame update, in one of the three lists.
struct _listEntry {
    // Links for the utlist macros, which need these two names.
    _listEntry* prev;
    _listEntry* next;
    GXObject* target;  // not retained; the hash entry holds it
    // Fixed when the target is scheduled; appendIn leaves it at the 0 that calloc gives.
    int priority;
    bool paused;
    // Set instead of freeing the entry while a tick runs. Marked entries are skipped in phase 1
    // and removed in phase 4, unless scheduling the target again clears the mark first.
    bool markedForDeletion;
};

// Finds a target's list entry without walking the lists, and owns the reference that keeps the
// target alive for both.
struct _hashUpdateEntry {
    // Address of the scheduler's head pointer, not of the first entry, so that deleting the first
    // entry can move the head.
    _listEntry** list;
    _listEntry* entry;
    GXObject* target;  // retained; the key
    UT_hash_handle hh;
};

// One per target with selector timers.
struct _hashSelectorEntry {
    // Holds GXTimer objects; stays null from calloc until scheduleSelector creates it.
    gxArray* timers;
    GXObject* target;  // retained; the key
    // Position of the run loop in timers, kept here so that unscheduleSelector can shift it when a
    // removal moves the later timers down.
    unsigned int timerIndex;
    // Set only while that timer's update runs, null otherwise.
    GXTimer* currentTimer;
    // True once unscheduling has taken an extra reference on currentTimer; the run loop then owes
    // one release.
    bool currentTimerSalvaged;
    // Shared by the target's timers: one flag pauses them together.
    bool paused;
    UT_hash_handle hh;
};

// GXTimer

GXTimer::GXTimer()
    : m_pTarget(nullptr),
      m_fElapsed(-1),
      m_bRunForever(false),
      m_bUseDelay(false),
      m_uTimesExecuted(0),
      m_uRepeat(0),
      m_fDelay(0),
      m_fInterval(0),
      m_pfnSelector(nullptr),
      m_nScriptHandler(0),
      m_pScheduler(nullptr)
{
}

// The timer comes back autoreleased, so a caller that keeps it must retain it.
GXTimer* GXTimer::timerWithScriptHandler(int handler, float seconds)
{
    GXTimer* timer = new GXTimer();
    timer->initWithScriptHandler(handler, seconds);
    timer->autorelease();
    return timer;
}

// Target, selector and scheduler stay null here. Without a scheduler, the repeat check in update
// can't end the timer, so it fires at each interval for as long as its owner goes on updating it.
bool GXTimer::initWithScriptHandler(int handler, float seconds)
{
    m_nScriptHandler = handler;
    m_fElapsed = -1;
    m_fInterval = seconds;
    return true;
}

// The target is not retained; the scheduler's hash entry keeps it alive while the timer is
// scheduled. A delay of zero or less means no delay.
bool GXTimer::initWithTarget(GXObject* target, ScheduleSelector selector, float seconds, unsigned int repeat,
                             float delay)
{
    m_pTarget = target;
    m_pfnSelector = selector;
    // -1 marks a timer that has not been armed yet; update tests for exactly this value.
    m_fElapsed = -1;
    m_fInterval = seconds;
    m_fDelay = delay;
    m_bUseDelay = delay > 0.0f;
    m_uRepeat = repeat;
    m_bRunForever = repeat == kGXRepeatForever;
    return true;
}

void GXTimer::fire(float elapsed)
{
    if (m_pTarget && m_pfnSelector) {
        (m_pTarget->*m_pfnSelector)(elapsed);
    }
    // Handler 0 means there is none. Without a script engine the call is silently dropped.
    if (m_nScriptHandler) {
        if (GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->executeSchedule(m_nScriptHandler, elapsed);
        }
    }
}

void GXTimer::update(float dt)
{
    // The first tick after scheduling only arms the timer.
    if (m_fElapsed == -1) {
        m_fElapsed = 0;
        m_uTimesExecuted = 0;
        // The time of the arming tick is not counted, so the interval starts at the end of this
        // tick.
        return;
    }
    m_fElapsed += dt;
    if (m_bRunForever && !m_bUseDelay) {
        // At most one firing per tick; the excess is dropped.
        if (m_fElapsed >= m_fInterval) {
            // With an interval of 0.1 and a tick of 0.35 the callback gets 0.35 once, and counting
            // restarts at 0 rather than 0.25.
            fire(m_fElapsed);
            m_fElapsed = 0;
        }
        return;
    }
    // The delay replaces the first interval, and its overshoot is kept. With delay 1.0, interval
    // 0.5 and 1.2 elapsed, the callback gets 1.2 and 0.2 carries over, so the next firing is due
    // 0.3 later.
    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            fire(m_fElapsed);
            m_fElapsed -= m_fDelay;
            m_uTimesExecuted += 1;
            m_bUseDelay = false;
        }
    } else if (m_fElapsed >= m_fInterval) {
        fire(m_fElapsed);
        m_fElapsed = 0;
        m_uTimesExecuted += 1;
    }
    // The first firing is not a repeat: m_uRepeat of 2 gives three firings, as the count must
    // exceed it.
    if (!m_bRunForever && m_uTimesExecuted > m_uRepeat && m_pScheduler) {
        // This drops the array's reference to this very timer. It survives until update returns
        // only because the scheduler salvages the current timer.
        m_pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
    }
}

// GXScheduler

GXScheduler::GXScheduler()
    : m_fTimeScale(1.0f),
      m_pUpdatesNegList(nullptr),
      m_pUpdates0List(nullptr),
      m_pUpdatesPosList(nullptr),
      m_pHashForUpdates(nullptr),
      m_pHashForTimers(nullptr),
      m_pCurrentTarget(nullptr),
      m_bCurrentTargetSalvaged(false),
      m_bUpdateHashLocked(false),
      m_pScriptHandlerEntries(nullptr)
{
}

GXScheduler::~GXScheduler()
{
    // Goes first because the hash entries hold retained targets, which are released as the entries
    // are removed.
    unscheduleAll();
    if (m_pScriptHandlerEntries) {
        m_pScriptHandlerEntries->release();
    }
}

// Must not be called for the element the run loop stands on, since the loop still reads it
// afterwards; callers set m_bCurrentTargetSalvaged for that one instead.
void GXScheduler::removeHashElement(_hashSelectorEntry* element)
{
    gxArrayFree(element->timers);
    // Copied out because the element is freed before the target is released.
    GXObject* target = element->target;
    HASH_DEL(m_pHashForTimers, element);
    free(element);
    // Last: the target's destruction may call back into the scheduler.
    target->release();
}

void GXScheduler::scheduleSelector(ScheduleSelector selector, GXObject* target, float interval, bool paused)
{
    scheduleSelector(selector, target, interval, kGXRepeatForever, 0.0f, paused);
}

// A null selector or target is ignored. A selector already scheduled for the target gets the new
// interval and nothing else: repeat, delay and paused are dropped.
void GXScheduler::scheduleSelector(ScheduleSelector selector, GXObject* target, float interval,
                                   unsigned int repeat, float delay, bool paused)
{
    if (!selector || !target) {
        return;
    }
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (!element) {
        element = static_cast<_hashSelectorEntry*>(calloc(1, sizeof(_hashSelectorEntry)));
        element->target = target;
        target->retain();
        HASH_ADD_PTR(m_pHashForTimers, target, element);
        // Only a new element takes the paused argument. A further timer on a known target follows
        // the state that target already has.
        element->paused = paused;
    }

    if (!element->timers) {
        element->timers = gxArrayNew(10);
    } else {
        for (unsigned int i = 0; i < element->timers->count; ++i) {
            GXTimer* timer = static_cast<GXTimer*>(element->timers->items[i]);
            if (timer->m_pfnSelector == selector) {
                timer->setInterval(interval);
                return;
            }
        }
        gxArrayEnsureExtraCapacity(element->timers, 1);
    }

    GXTimer* timer = new GXTimer();
    timer->initWithTarget(target, selector, interval, repeat, delay);
    timer->m_pScheduler = this;
    gxArrayAppendObject(element->timers, timer);
    // Balances the new above, leaving the array as the timer's owner.
    timer->release();
}

// May be called from inside the timer being removed. Unknown targets and selectors are ignored,
// and the search ends at the first match because scheduleSelector keeps one timer per selector.
void GXScheduler::unscheduleSelector(ScheduleSelector selector, GXObject* target)
{
    if (!selector || !target) {
        return;
    }
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (!element) {
        return;
    }
    for (unsigned int i = 0; i < element->timers->count; ++i) {
        GXTimer* timer = static_cast<GXTimer*>(element->timers->items[i]);
        if (timer->m_pfnSelector != selector) {
            continue;
        }
        // A timer removed while it fires lives until its update returns.
        if (timer == element->currentTimer && !element->currentTimerSalvaged) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        gxArrayRemoveObjectAtIndex(element->timers, i, true);
        // Unsigned wrap at 0 is intended: the run loop's increment brings it back.
        if (element->timerIndex >= i) {
            element->timerIndex--;
        }
        if (element->timers->count == 0) {
            // The run loop still needs this element for its next pointer, so it is only flagged
            // here and update removes it after the loop.
            if (m_pCurrentTarget == element) {
                m_bCurrentTargetSalvaged = true;
            } else {
                removeHashElement(element);
            }
        }
        return;
    }
}

void GXScheduler::priorityIn(_listEntry** list, GXObject* target, int priority, bool paused)
{
    _listEntry* entry = static_cast<_listEntry*>(calloc(1, sizeof(_listEntry)));
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;

    // Before the first entry of strictly greater priority: equal ones keep their order.
    _listEntry* element = nullptr;
    // Adding priority 3 to 1, 3, 5 stops at 5 and inserts before it. On an empty list, or when no
    // priority is greater, element ends null and the entry is appended.
    DL_FOREACH(*list, element) {
        if (priority < element->priority) {
            break;
        }
    }
    if (element) {
        DL_PREPEND_ELEM(*list, element, entry);
    } else {
        DL_APPEND(*list, entry);
    }

    _hashUpdateEntry* hashElement = static_cast<_hashUpdateEntry*>(calloc(1, sizeof(_hashUpdateEntry)));
    hashElement->target = target;
    target->retain();
    hashElement->list = list;
    hashElement->entry = entry;
    HASH_ADD_PTR(m_pHashForUpdates, target, hashElement);
}

// Like priorityIn but without a search: entries in the zero list share one priority, so order of
// scheduling is enough.
void GXScheduler::appendIn(_listEntry** list, GXObject* target, bool paused)
{
    _listEntry* entry = static_cast<_listEntry*>(calloc(1, sizeof(_listEntry)));
    entry->target = target;
    entry->paused = paused;
    DL_APPEND(*list, entry);

    _hashUpdateEntry* hashElement = static_cast<_hashUpdateEntry*>(calloc(1, sizeof(_hashUpdateEntry)));
    hashElement->target = target;
    target->retain();
    hashElement->list = list;
    hashElement->entry = entry;
    HASH_ADD_PTR(m_pHashForUpdates, target, hashElement);
}

void GXScheduler::scheduleUpdateForTarget(GXObject* target, int priority, bool paused)
{
    if (!target) {
        return;
    }
    _hashUpdateEntry* hashElement = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, hashElement);
    if (hashElement) {
        // Revives an update unscheduled earlier in the same tick. The target keeps its old place,
        // priority and paused state; the new arguments are ignored.
        hashElement->entry->markedForDeletion = false;
        return;
    }
    if (priority == 0) {
        appendIn(&m_pUpdates0List, target, paused);
    } else if (priority < 0) {
        priorityIn(&m_pUpdatesNegList, target, priority, paused);
    } else {
        priorityIn(&m_pUpdatesPosList, target, priority, paused);
    }
}

// Frees the list entry as well as the hash entry, so the pointer passed in is dead on return and a
// loop calling this must already hold the next one.
void GXScheduler::removeUpdateFromHash(_listEntry* entry)
{
    _hashUpdateEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &entry->target, element);
    if (!element) {
        return;
    }
    DL_DELETE(*element->list, element->entry);
    free(element->entry);
    GXObject* target = element->target;
    HASH_DEL(m_pHashForUpdates, element);
    free(element);
    // Last: the target's destruction may call back into the scheduler.
    target->release();
}

void GXScheduler::unscheduleUpdateForTarget(const GXObject* target)
{
    if (!target) {
        return;
    }
    _hashUpdateEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, element);
    if (!element) {
        return;
    }
    // During a tick a walk may be standing on this entry, so it is only marked and phase 4 removes
    // it.
    if (m_bUpdateHashLocked) {
        element->entry->markedForDeletion = true;
    } else {
        removeUpdateFromHash(element->entry);
    }
}

void GXScheduler::unscheduleAllForTarget(GXObject* target)
{
    if (!target) {
        return;
    }
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (element) {
        // The running timer needs an extra reference before the array is emptied, or it would be
        // destroyed inside its own update. The containment test leaves out a timer that has
        // already been removed.
        if (element->currentTimer && gxArrayContainsObject(element->timers, element->currentTimer) &&
            !element->currentTimerSalvaged) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        gxArrayRemoveAllObjects(element->timers);
        if (m_pCurrentTarget == element) {
            m_bCurrentTargetSalvaged = true;
        } else {
            removeHashElement(element);
        }
    }
    // The target may be gone after the release above; its address serves only as a hash key here.
    unscheduleUpdateForTarget(target);
}

void GXScheduler::unscheduleAll()
{
    unscheduleAllWithMinPriority(kGXPrioritySystem);
}

// Selector timers and script entries go whatever minPriority is; it only selects among the
// per-frame updates still left after the first loop.
void GXScheduler::unscheduleAllWithMinPriority(int minPriority)
{
    _hashSelectorEntry* element = m_pHashForTimers;
    while (element) {
        // Read first, as unscheduling may free the element.
        _hashSelectorEntry* next = static_cast<_hashSelectorEntry*>(element->hh.next);
        unscheduleAllForTarget(element->target);
        element = next;
    }

    _listEntry* entry = nullptr;
    _listEntry* tmp = nullptr;
    // This list holds only priorities below 0, so a minimum of 0 or more could match nothing in
    // it.
    if (minPriority < 0) {
        DL_FOREACH_SAFE(m_pUpdatesNegList, entry, tmp) {
            if (entry->priority >= minPriority) {
                unscheduleUpdateForTarget(entry->target);
            }
        }
    }
    if (minPriority <= 0) {
        DL_FOREACH_SAFE(m_pUpdates0List, entry, tmp) {
            unscheduleUpdateForTarget(entry->target);
        }
    }
    DL_FOREACH_SAFE(m_pUpdatesPosList, entry, tmp) {
        if (entry->priority >= minPriority) {
            unscheduleUpdateForTarget(entry->target);
        }
    }

    if (m_pScriptHandlerEntries) {
        m_pScriptHandlerEntries->removeAllObjects();
    }
}

// Each call adds a new entry, even for a handler already scheduled. The returned id is what
// unscheduleScriptEntry expects.
unsigned int GXScheduler::scheduleScriptFunc(unsigned int handler, float interval, bool paused)
{
    GXSchedulerScriptHandlerEntry* entry =
        GXSchedulerScriptHandlerEntry::create(static_cast<int>(handler), interval, paused);
    if (!m_pScriptHandlerEntries) {
        m_pScriptHandlerEntries = GXArray::createWithCapacity(20);
        // Keeps the array beyond the autorelease pool; the destructor releases it.
        m_pScriptHandlerEntries->retain();
    }
    m_pScriptHandlerEntries->addObject(entry);
    return static_cast<unsigned int>(entry->getEntryId());
}

void GXScheduler::unscheduleScriptEntry(unsigned int scheduleScriptEntryID)
{
    if (!m_pScriptHandlerEntries) {
        return;
    }
    for (unsigned int i = m_pScriptHandlerEntries->count(); i > 0; --i) {
        GXSchedulerScriptHandlerEntry* entry =
            static_cast<GXSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i - 1));
        if (static_cast<unsigned int>(entry->getEntryId()) == scheduleScriptEntryID) {
            // Only marked, even between ticks. Phase 3 removes it on reaching it: in the same tick
            // if it sits below the running index, otherwise in the next.
            entry->markedForDeletion();
            return;
        }
    }
}

void GXScheduler::pauseTarget(GXObject* target)
{
    setTargetPaused(target, true);
}

void GXScheduler::resumeTarget(GXObject* target)
{
    setTargetPaused(target, false);
}

// The timers' flag decides when the target has timers; the update entry is asked only otherwise. A
// target that isn't scheduled counts as not paused.
bool GXScheduler::isTargetPaused(GXObject* target)
{
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (element) {
        return element->paused;
    }
    _hashUpdateEntry* update = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, update);
    return update && update->entry->paused;
}

// Sets the flag on whichever entries exist. Nothing is remembered for an unscheduled target, and
// script entries, which have no target, are unaffected.
void GXScheduler::setTargetPaused(GXObject* target, bool paused)
{
    if (!target) {
        return;
    }
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(m_pHashForTimers, &target, element);
    if (element) {
        element->paused = paused;
    }
    _hashUpdateEntry* update = nullptr;
    HASH_FIND_PTR(m_pHashForUpdates, &target, update);
    if (update) {
        update->entry->paused = paused;
    }
}

namespace {

// The next pointer is read after the call, so entries appended behind the
// current one run in the same tick; removals are only marked meanwhile.
void runUpdates(_listEntry* list, float dt)
{
    for (_listEntry* entry = list; entry; entry = entry->next) {
        if (!entry->paused && !entry->markedForDeletion) {
            entry->target->update(dt);
        }
    }
}

}  // namespace

void GXScheduler::update(float dt)
{
    // From here until the end of phase 4, unscheduling an update only marks it.
    m_bUpdateHashLocked = true;
    if (m_fTimeScale != 1.0f) {
        // Scales all phases alike: at 0.5 a tick of 0.02 counts as 0.01, so timers take twice as
        // long to fire.
        dt *= m_fTimeScale;
    }

    // Phase 1: per-frame updates, negative, zero, positive priorities.
    runUpdates(m_pUpdatesNegList, dt);
    // The head is read only now, so an update of priority 0 scheduled by a negative one still runs
    // in this tick.
    runUpdates(m_pUpdates0List, dt);
    runUpdates(m_pUpdatesPosList, dt);

    // Phase 2: selector timers, target by target in order of scheduling.
    for (_hashSelectorEntry* element = m_pHashForTimers; element;) {
        m_pCurrentTarget = element;
        m_bCurrentTargetSalvaged = false;
        // Checked once per target: a timer that pauses its own target doesn't stop the target's
        // remaining timers in this tick.
        if (!element->paused) {
            for (element->timerIndex = 0; element->timerIndex < element->timers->count; ++element->timerIndex) {
                element->currentTimer = static_cast<GXTimer*>(element->timers->items[element->timerIndex]);
                element->currentTimerSalvaged = false;
                element->currentTimer->update(dt);
                if (element->currentTimerSalvaged) {
                    // Gives back the salvage reference, which may destroy the timer, so it has to
                    // follow the update call.
                    element->currentTimer->release();
                }
                element->currentTimer = nullptr;
            }
        }
        // Read after the timers have run, because they may add or remove elements, and before this
        // element can be freed.
        _hashSelectorEntry* next = static_cast<_hashSelectorEntry*>(element->hh.next);
        // The count is tested again because a callback may unschedule its last timer and then
        // schedule another, in which case the element must stay.
        if (m_bCurrentTargetSalvaged && element->timers->count == 0) {
            removeHashElement(element);
        }
        element = next;
    }
    m_pCurrentTarget = nullptr;

    // Phase 3: script timers, last first. A handler may empty the array
    // (unscheduleAll), so the index is checked against the count each step
    // and the entry is held while its timer runs.
    if (m_pScriptHandlerEntries) {
        for (unsigned int i = m_pScriptHandlerEntries->count(); i > 0; --i) {
            if (i > m_pScriptHandlerEntries->count()) {
                // If a handler at i = 5 leaves two entries, the next step finds 4 > 2, sets i to
                // 3, and the loop's decrement brings it to 2, the new last entry.
                i = m_pScriptHandlerEntries->count() + 1;
                continue;
            }
            GXSchedulerScriptHandlerEntry* entry =
                static_cast<GXSchedulerScriptHandlerEntry*>(m_pScriptHandlerEntries->objectAtIndex(i - 1));
            if (entry->isMarkedForDeletion()) {
                // Going downwards, a removal shifts only entries already visited.
                m_pScriptHandlerEntries->removeObjectAtIndex(i - 1);
            } else if (!entry->isPaused()) {
                entry->retain();
                entry->getTimer()->update(dt);
                entry->release();
            }
        }
    }

    // Phase 4: the updates unscheduled during this tick.
    _listEntry* entry = nullptr;
    _listEntry* tmp = nullptr;
    DL_FOREACH_SAFE(m_pUpdatesNegList, entry, tmp) {
        if (entry->markedForDeletion) {
            removeUpdateFromHash(entry);
        }
    }
    DL_FOREACH_SAFE(m_pUpdates0List, entry, tmp) {
        if (entry->markedForDeletion) {
            removeUpdateFromHash(entry);
        }
    }
    DL_FOREACH_SAFE(m_pUpdatesPosList, entry, tmp) {
        if (entry->markedForDeletion) {
            removeUpdateFromHash(entry);
        }
    }

    // Unlocked only after the sweep: releasing a target there may unschedule other updates, and
    // freeing them at once could destroy the entry held in tmp. One marked behind the sweep is
    // skipped by the next tick's phase 1 and removed in its phase 4.
    m_bUpdateHashLocked = false;
    m_pCurrentTarget = nullptr;
}

}  // namespace gx
