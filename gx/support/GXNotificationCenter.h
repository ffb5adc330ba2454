#ifndef GX_SUPPORT_GXNOTIFICATIONCENTER_H
#define GX_SUPPORT_GXNOTIFICATIONCENTER_H

#include "gx/cocoa/GXObject.h"

#include <string>

namespace gx {

class GXArray;

// A member function taking one object.
typedef void (GXObject::*ObjectSelector)(GXObject*);

// One registration: a native target and selector, or a script handler.
class GXNotificationObserver : public GXObject {
public:
    GXNotificationObserver(GXObject* target, ObjectSelector selector, const char* name, GXObject* object);

    virtual GXObject* getTarget();
    virtual ObjectSelector getSelector();
    virtual const char* getName();
    virtual GXObject* getObject();
    // 0 for a native observer.
    virtual int getHandler();
    virtual void setHandler(int handler);

private:
    GXObject* m_pTarget;  // not retained
    ObjectSelector m_selector;
    std::string m_name;
    GXObject* m_pObject;  // not retained; non-null: only posts about it (or about nothing)
    int m_nHandler;
};

// The process-wide broadcast board. Observers do not retain their targets:
// an object removes its observers before it is destroyed. Main thread only.
class GXNotificationCenter : public GXObject {
public:
    GXNotificationCenter();
    ~GXNotificationCenter() override;

    static GXNotificationCenter* sharedNotificationCenter();
    // The shared centre, or null when none exists; never makes one, so an
    // object destroyed after the purge does not bring it back.
    static GXNotificationCenter* currentNotificationCenter();
    // The next sharedNotificationCenter() makes a new, empty centre.
    static void purgeNotificationCenter();

    // A second registration of the same target under the same name is ignored.
    void addObserver(GXObject* target, ObjectSelector selector, const char* name, GXObject* object);
    // Removes the first observer of the target under name.
    void removeObserver(GXObject* target, const char* name);
    // Returns how many observers of the target were removed.
    int removeAllObservers(GXObject* target);
    // A handler of 0 or below names no script function and is refused.
    void registerScriptObserver(GXObject* target, int handler, const char* name);
    void unregisterScriptObserver(GXObject* target, const char* name);

    void postNotification(const char* name);
    // Observers registered about another object do not hear it; a native
    // observer receives object, or its own object when object is null.
    void postNotification(const char* name, GXObject* object);

    // The handler the script engine runs for a notification of name: while a
    // script observer of that name is being served, its own; otherwise that of
    // the first observer under name (0 when it is native). -1 for an empty
    // name or when no observer has the name.
    int getObserverHandlerByName(const char* name);

private:
    bool observerExisted(GXObject* target, const char* name);
    void notify(GXNotificationObserver* observer, GXObject* object);

    GXArray* m_observers;                      // retained, in registration order
    GXNotificationObserver* m_pServedObserver;  // the script observer being served, if any
};

}  // namespace gx

#endif
