/*
 * Postpones releases: an autoreleased object hands its reference to the current pool, which drops
 * it at the next drain. The manager keeps the pools on a stack, with the newest as the current
 * one, and creates itself and the first pool on demand. An object's m_uAutoReleaseCount tracks its
 * pending entries, going up in addObject and down in clear.
 */
#include "gx/cocoa/GXAutoreleasePool.h"

#include "gx/cocoa/GXArray.h"

#include <utility>

namespace gx {

namespace {
GXPoolManager* s_pPoolManager = nullptr;
}  // namespace

GXAutoreleasePool::GXAutoreleasePool() : m_pManagedObjectArray(new GXArray()) {}

GXAutoreleasePool::~GXAutoreleasePool()
{
    clear();
    m_pManagedObjectArray->release();
}

void GXAutoreleasePool::addObject(GXObject* object)
{
    // The array retains before the caller's reference is released. A new object goes from one
    // reference to two and back to one, so it is never destroyed on the way in.
    m_pManagedObjectArray->addObject(object);
    ++object->m_uAutoReleaseCount;
    object->release();
}

void GXAutoreleasePool::removeObject(GXObject* object)
{
    for (unsigned int i = 0; i < object->m_uAutoReleaseCount; ++i) {
        m_pManagedObjectArray->removeObject(object, false);
    }
}

void GXAutoreleasePool::clear()
{
    // Drain a detached copy of the entries: a destructor run below may
    // autorelease again, and that must land in the (now empty) pool.
    _gxArray* draining = gxArrayNew(m_pManagedObjectArray->data->capacity);
    std::swap(draining, m_pManagedObjectArray->data);
    // Lowers the counters in a separate pass while the entries are still alive; gxArrayFree may
    // destroy them.
    for (unsigned int i = draining->count; i > 0; --i) {
        --draining->items[i - 1]->m_uAutoReleaseCount;
    }
    gxArrayFree(draining);
}

GXPoolManager* GXPoolManager::sharedPoolManager()
{
    if (!s_pPoolManager) {
        s_pPoolManager = new GXPoolManager();
    }
    return s_pPoolManager;
}

void GXPoolManager::purgePoolManager()
{
    if (!s_pPoolManager) {
        return;
    }
    GXPoolManager* manager = s_pPoolManager;
    // Drains while the manager is still registered, so objects autoreleased meanwhile find their
    // pool.
    manager->finalize();
    // Forgotten first: an autorelease from a destructor below starts afresh
    // instead of reaching a half-destroyed manager.
    s_pPoolManager = nullptr;
    delete manager;
}

GXPoolManager::GXPoolManager() : m_pReleasePoolStack(new GXArray()), m_pCurReleasePool(nullptr) {}

GXPoolManager::~GXPoolManager()
{
    m_pCurReleasePool = nullptr;
    m_pReleasePoolStack->release();
}

void GXPoolManager::finalize()
{
    for (unsigned int i = 0; i < m_pReleasePoolStack->count(); ++i) {
        static_cast<GXAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(i))->clear();
    }
}

void GXPoolManager::push()
{
    GXAutoreleasePool* pool = new GXAutoreleasePool();
    m_pCurReleasePool = pool;
    m_pReleasePoolStack->addObject(pool);
    // Leaves the stack as the pool's owner; m_pCurReleasePool merely points to it.
    pool->release();
}

void GXPoolManager::pop()
{
    if (!m_pCurReleasePool) {
        return;
    }
    unsigned int depth = m_pReleasePoolStack->count();
    m_pCurReleasePool->clear();
    if (depth > 1) {
        // With two pools, index 0 becomes current before index 1 is removed, so the pointer never
        // refers to a destroyed pool. A single pool is just emptied and stays current.
        m_pCurReleasePool = static_cast<GXAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(depth - 2));
        m_pReleasePoolStack->removeObjectAtIndex(depth - 1);
    }
}

void GXPoolManager::removeObject(GXObject* object)
{
    if (m_pCurReleasePool) {
        m_pCurReleasePool->removeObject(object);
    }
}

void GXPoolManager::addObject(GXObject* object)
{
    if (!m_pCurReleasePool) {
        push();
    }
    m_pCurReleasePool->addObject(object);
}

}  // namespace gx
