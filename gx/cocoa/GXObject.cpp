/*
 * Runs the life cycle of counted objects with an atomic count that starts at 1, where the release
 * that takes it to 0 deletes the object. The ID and live counters are atomic too, so they stay
 * right when objects are made on several threads.
 */
#include "gx/cocoa/GXObject.h"

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXDataVisitor.h"
#include "gx/script_support/GXScriptSupport.h"

namespace gx {

namespace {
std::atomic<unsigned int> s_lastObjectID{0};
std::atomic<long> s_liveObjects{0};
}  // namespace

GXZone::GXZone(GXObject* object) : m_pCopyObject(object) {}

GXObject* GXCopying::copyWithZone(GXZone*)
{
    return nullptr;
}

GXObject::GXObject() : m_uID(++s_lastObjectID), m_nScriptID(0), m_uReference(1), m_uAutoReleaseCount(0)
{
    ++s_liveObjects;
}

GXObject::~GXObject()
{
    // Released once too often while still pending: keep the pool from
    // holding a destroyed object.
    if (m_uAutoReleaseCount > 0) {
        GXPoolManager::sharedPoolManager()->removeObject(this);
    }
    // The derived parts are already destroyed here, so the engine may use the object only as a
    // GXObject. A JavaScript engine is told about objects without a script handle as well.
    if (GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine()) {
        if (m_nScriptID != 0 || engine->getScriptType() == kScriptTypeJavascript) {
            engine->removeScriptObjectByGXObject(this);
        }
    }
    --s_liveObjects;
}

void GXObject::retain()
{
    m_uReference.fetch_add(1, std::memory_order_relaxed);
}

void GXObject::release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire-release order makes other threads' earlier writes visible before the delete.
    if (m_uReference.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

GXObject* GXObject::autorelease()
{
    GXPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

GXObject* GXObject::copy()
{
    return copyWithZone(nullptr);
}

bool GXObject::isSingleReference() const
{
    return retainCount() == 1;
}

unsigned int GXObject::retainCount() const
{
    return m_uReference.load(std::memory_order_relaxed);
}

bool GXObject::isEqual(const GXObject* object)
{
    return this == object;
}

void GXObject::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visitObject(this);
}

void GXObject::update(float) {}

long GXObject::liveObjectCount()
{
    return s_liveObjects.load();
}

}  // namespace gx
