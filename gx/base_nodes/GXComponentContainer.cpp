/*
 * Stores a node's components in a dictionary under their names and passes the node's frame updates
 * on to them. The first add creates the dictionary and schedules the owner's update, which reaches
 * the components through visit; removeAll unschedules it. Adding and removing also set the owner
 * pointer and call the enter and exit hooks.
 */
#include "gx/base_nodes/GXComponentContainer.h"

#include <vector>

#include "gx/base_nodes/GXComponent.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXDictionary.h"

namespace gx {

GXComponentContainer::GXComponentContainer(GXNode* owner) : m_pOwner(owner), m_pComponents(nullptr) {}

GXComponentContainer::~GXComponentContainer()
{
    if (m_pComponents) {
        m_pComponents->release();
    }
}

GXComponent* GXComponentContainer::get(const char* name) const
{
    if (!name || !m_pComponents) {
        return nullptr;
    }
    return dynamic_cast<GXComponent*>(m_pComponents->objectForKey(std::string(name)));
}

bool GXComponentContainer::add(GXComponent* component)
{
    if (!m_pComponents) {
        m_pComponents = GXDictionary::create();
        // The dictionary from create is autoreleased, so the container needs a reference of its
        // own to keep it beyond the current pool.
        m_pComponents->retain();
        m_pOwner->scheduleUpdate();
    }
    if (m_pComponents->objectForKey(std::string(component->getName()))) {
        return false;
    }
    // Set before onEnter, so that the hook can already reach the node through getOwner.
    component->setOwner(m_pOwner);
    m_pComponents->setObject(component, std::string(component->getName()));
    component->onEnter();
    return true;
}

bool GXComponentContainer::remove(const char* name)
{
    GXComponent* component = get(name);
    if (!component) {
        return false;
    }
    // The hook runs while the owner is still set, and both steps precede the removal, which may
    // drop the last reference.
    component->onExit();
    component->setOwner(nullptr);
    m_pComponents->removeObjectForKey(std::string(name));
    return true;
}

void GXComponentContainer::removeAll()
{
    if (!m_pComponents) {
        return;
    }
    // Removing entries while walking the dictionary would upset the iteration, so the components
    // are collected first, each retained until its own removal is done.
    std::vector<GXComponent*> components;
    for (const GXDictElement& element : *m_pComponents) {
        if (GXComponent* component = dynamic_cast<GXComponent*>(element.getObject())) {
            component->retain();
            components.push_back(component);
        }
    }
    for (GXComponent* component : components) {
        component->onExit();
        component->setOwner(nullptr);
        m_pComponents->removeObjectForKey(std::string(component->getName()));
        component->release();
    }
    m_pOwner->unscheduleUpdate();
}

void GXComponentContainer::visit(float delta)
{
    if (!m_pComponents) {
        return;
    }
    for (const GXDictElement& element : *m_pComponents) {
        element.getObject()->update(delta);
    }
}

bool GXComponentContainer::isEmpty() const
{
    return !m_pComponents || m_pComponents->count() == 0;
}

}  // namespace gx
