/*
 * Delivers named notifications to registered observers, native ones through a member function
 * pointer and script ones through the script engine. Registrations sit in one array; a post copies
 * it, filters the copy by name and object, and hands each match to notify. While a script handler
 * runs, its observer is remembered, so that getObserverHandlerByName answers with the handler
 * being served.
 */
#include "gx/support/GXNotificationCenter.h"

#include "gx/cocoa/GXArray.h"
#include "gx/script_support/GXScriptSupport.h"

#include <cstring>

namespace gx {

namespace {
GXNotificationCenter* s_pSharedNotificationCenter = nullptr;

// Compares the text, not the addresses, so a name built at run time matches a literal. Neither
// argument may be null; the public methods check their name before they get here.
bool sameName(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}
}  // namespace

// GXNotificationObserver

GXNotificationObserver::GXNotificationObserver(GXObject* target, ObjectSelector selector, const char* name,
                                               GXObject* object)
    : m_pTarget(target), m_selector(selector), m_name(name), m_pObject(object), m_nHandler(0)
{
}

GXObject* GXNotificationObserver::getTarget()
{
    return m_pTarget;
}

ObjectSelector GXNotificationObserver::getSelector()
{
    return m_selector;
}

const char* GXNotificationObserver::getName()
{
    return m_name.c_str();
}

GXObject* GXNotificationObserver::getObject()
{
    return m_pObject;
}

int GXNotificationObserver::getHandler()
{
    return m_nHandler;
}

void GXNotificationObserver::setHandler(int handler)
{
    m_nHandler = handler;
}

// GXNotificationCenter

GXNotificationCenter::GXNotificationCenter() : m_observers(new GXArray()), m_pServedObserver(nullptr)
{
    m_observers->initWithCapacity(3);
}

GXNotificationCenter::~GXNotificationCenter()
{
    m_observers->release();
}

GXNotificationCenter* GXNotificationCenter::sharedNotificationCenter()
{
    if (!s_pSharedNotificationCenter) {
        s_pSharedNotificationCenter = new GXNotificationCenter();
    }
    return s_pSharedNotificationCenter;
}

GXNotificationCenter* GXNotificationCenter::currentNotificationCenter()
{
    return s_pSharedNotificationCenter;
}

void GXNotificationCenter::purgeNotificationCenter()
{
    GXNotificationCenter* center = s_pSharedNotificationCenter;
    // Cleared before the release, so code that runs during destruction finds no current centre
    // instead of one being torn down.
    s_pSharedNotificationCenter = nullptr;
    if (center) {
        center->release();
    }
}

bool GXNotificationCenter::observerExisted(GXObject* target, const char* name)
{
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        auto* observer = static_cast<GXNotificationObserver*>(m_observers->objectAtIndex(i));
        if (observer->getTarget() == target && sameName(observer->getName(), name)) {
            return true;
        }
    }
    return false;
}

void GXNotificationCenter::addObserver(GXObject* target, ObjectSelector selector, const char* name,
                                       GXObject* object)
{
    // Target and name alone identify a registration: adding the same pair again with another
    // selector or object changes nothing, and the first registration stays in force.
    if (!name || observerExisted(target, name)) {
        return;
    }
    auto* observer = new GXNotificationObserver(target, selector, name, object);
    m_observers->addObject(observer);
    // The array holds its own reference, so the one from new is given up here.
    observer->release();
}

void GXNotificationCenter::removeObserver(GXObject* target, const char* name)
{
    if (!name) {
        return;
    }
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        auto* observer = static_cast<GXNotificationObserver*>(m_observers->objectAtIndex(i));
        if (observer->getTarget() == target && sameName(observer->getName(), name)) {
            m_observers->removeObjectAtIndex(i);
            // Stopping at the first match is enough, since both ways of registering refuse a
            // second entry for the same target and name.
            return;
        }
    }
}

int GXNotificationCenter::removeAllObservers(GXObject* target)
{
    // Matches are gathered first and removed afterwards: removing inside the index loop would
    // shift the later entries down and skip the one after each match.
    GXArray* toRemove = new GXArray();
    toRemove->init();
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        GXObject* observer = m_observers->objectAtIndex(i);
        if (static_cast<GXNotificationObserver*>(observer)->getTarget() == target) {
            toRemove->addObject(observer);
        }
    }
    m_observers->removeObjectsInArray(toRemove);
    int removed = static_cast<int>(toRemove->count());
    toRemove->release();
    return removed;
}

// The observer is stored without selector or object. Its positive handler is what makes notify
// take the script path, and the null object lets it hear posts of the name about any object.
void GXNotificationCenter::registerScriptObserver(GXObject* target, int handler, const char* name)
{
    if (!name || handler <= 0 || observerExisted(target, name)) {
        return;
    }
    auto* observer = new GXNotificationObserver(target, nullptr, name, nullptr);
    observer->setHandler(handler);
    m_observers->addObject(observer);
    observer->release();
}

void GXNotificationCenter::unregisterScriptObserver(GXObject* target, const char* name)
{
    removeObserver(target, name);
}

void GXNotificationCenter::postNotification(const char* name)
{
    postNotification(name, nullptr);
}

void GXNotificationCenter::postNotification(const char* name, GXObject* object)
{
    if (!name) {
        return;
    }
    // Delivered from a copy: observers added meanwhile wait for the next post,
    // removed ones stay alive and are still served in this one.
    GXArray* observers = new GXArray();
    observers->initWithCapacity(m_observers->count());
    observers->addObjectsFromArray(m_observers);
    for (unsigned int i = 0; i < observers->count(); ++i) {
        auto* observer = static_cast<GXNotificationObserver*>(observers->objectAtIndex(i));
        if (!sameName(observer->getName(), name)) {
            continue;
        }
        // An observer registered about A is skipped when the post is about B, but hears posts
        // about A or about null. One registered about null passes for each object.
        if (object && observer->getObject() && observer->getObject() != object) {
            continue;
        }
        notify(observer, object ? object : observer->getObject());
    }
    observers->release();
}

// A handler above 0 goes to the script engine, anything else to the target's member function.
// Without an engine, or with a null target or selector, the notification is dropped silently.
void GXNotificationCenter::notify(GXNotificationObserver* observer, GXObject* object)
{
    if (observer->getHandler() > 0) {
        GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine();
        if (!engine) {
            return;
        }
        // Saved and restored: the handler may post again.
        GXNotificationObserver* outer = m_pServedObserver;
        m_pServedObserver = observer;
        // The engine is given only the centre and the name; neither the posted object nor the
        // handler number is passed along.
        engine->executeNotificationEvent(this, observer->getName());
        // If the handler for one name posts another, the inner call ends by putting the outer
        // observer back, so later lookups of the outer name still find it.
        m_pServedObserver = outer;
        return;
    }
    GXObject* target = observer->getTarget();
    ObjectSelector selector = observer->getSelector();
    if (target && selector) {
        (target->*selector)(object);
    }
}

int GXNotificationCenter::getObserverHandlerByName(const char* name)
{
    if (!name || !*name) {
        return -1;
    }
    // Several targets may share a name with different handlers. With handlers 5 and 7 registered
    // in that order, serving the second must give 7, while the scan below would give 5.
    if (m_pServedObserver && sameName(m_pServedObserver->getName(), name)) {
        return m_pServedObserver->getHandler();
    }
    for (unsigned int i = 0; i < m_observers->count(); ++i) {
        auto* observer = static_cast<GXNotificationObserver*>(m_observers->objectAtIndex(i));
        if (sameName(observer->getName(), name)) {
            return observer->getHandler();
        }
    }
    return -1;
}

}  // namespace gx
