/*
 * Keeps a list of observers and calls those whose name matches a posted notification, in the order
 * they were added. The mutex guards that list and the id counter, so observers may be added and
 * removed from any thread, while callbacks run on the run loop's main thread. It is never held
 * during a callback.
 */
#include "gx/platform/linux/GXNativeNotificationCenter.h"

#include "gx/platform/linux/GXRunLoop.h"

#include <algorithm>
#include <utility>

namespace gx {

GXNativeNotificationCenter* GXNativeNotificationCenter::defaultCenter()
{
    // Never destroyed: views and text fields that go during the program's
    // exit still remove their observers.
    static GXNativeNotificationCenter* center = new GXNativeNotificationCenter(GXRunLoop::mainRunLoop());
    return center;
}

GXNativeNotificationCenter::GXNativeNotificationCenter(GXRunLoop* runLoop) : m_runLoop(runLoop)
{
}

void GXNativeNotificationCenter::addObserver(const void* owner, const std::string& name, Callback callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Nothing is merged: an owner that adds the same name twice is called twice. The id tells such
    // entries apart.
    m_observers.push_back(Observer{owner, name, std::move(callback), m_nextId++});
}

void GXNativeNotificationCenter::removeObserver(const void* owner)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [owner](const Observer& o) { return o.owner == owner; }),
                      m_observers.end());
}

void GXNativeNotificationCenter::removeObserver(const void* owner, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [&](const Observer& o) { return o.owner == owner && o.name == name; }),
                      m_observers.end());
}

void GXNativeNotificationCenter::postNotification(const GXNativeNotification& notification)
{
    // The queued lambda carries its own copy of the notification, so the poster's may go out of
    // scope, but it holds a bare `this`: the center must outlive what it has queued.
    if (m_runLoop->isMainThread())
        deliver(notification);
    else
        m_runLoop->post([this, notification] { deliver(notification); });
}

void GXNativeNotificationCenter::deliver(const GXNativeNotification& notification)
{
    // From a copy, so observers may add or remove observers; one removed by
    // an earlier callback of this delivery is skipped.
    std::vector<Observer> observers;
    {
        // The lock covers only the copy. std::mutex is not recursive, so a callback that adds an
        // observer would deadlock if it were still held.
        std::lock_guard<std::mutex> lock(m_mutex);
        observers = m_observers;
    }
    for (const Observer& observer : observers) {
        if (observer.name != notification.name)
            continue;
        bool stillThere;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Compared by id and not by owner and name: an observer removed and added again during
            // this delivery has a new id, so it first hears the next notification.
            stillThere = std::any_of(m_observers.begin(), m_observers.end(),
                                     [&](const Observer& o) { return o.id == observer.id; });
        }
        if (stillThere)
            observer.callback(notification);
    }
}

}  // namespace gx
