/*
 * Keeps one object group's objects and properties in two reference-counted containers, created
 * with the group so that a reader can add to them at once. Lookups by name go through these
 * containers and hand out borrowed pointers.
 */
#include "gx/tilemap_parallax_nodes/GXTMXObjectGroup.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"

namespace gx {

GXTMXObjectGroup::GXTMXObjectGroup() : m_pProperties(new GXDictionary()), m_pObjects(new GXArray())
{
    m_pObjects->init();
}

GXTMXObjectGroup::~GXTMXObjectGroup()
{
    if (m_pObjects)
        m_pObjects->release();
    if (m_pProperties)
        m_pProperties->release();
}

GXDictionary* GXTMXObjectGroup::objectNamed(const char* name)
{
    if (!name || !m_pObjects)
        return nullptr;
    for (unsigned int i = 0; i < m_pObjects->count(); ++i) {
        GXDictionary* object = dynamic_cast<GXDictionary*>(m_pObjects->objectAtIndex(i));
        if (object && object->valueForKey("name")->compare(name) == 0)
            return object;
    }
    return nullptr;
}

GXString* GXTMXObjectGroup::propertyNamed(const char* name)
{
    if (!name || !m_pProperties)
        return nullptr;
    // A value that is not a GXString is reported as null, just like a missing one.
    return dynamic_cast<GXString*>(m_pProperties->objectForKey(name));
}

void GXTMXObjectGroup::setProperties(GXDictionary* properties)
{
    // Retained first, so that passing the dictionary already held does not destroy it; setObjects
    // does the same.
    if (properties)
        properties->retain();
    if (m_pProperties)
        m_pProperties->release();
    m_pProperties = properties;
}

void GXTMXObjectGroup::setObjects(GXArray* objects)
{
    if (objects)
        objects->retain();
    if (m_pObjects)
        m_pObjects->release();
    m_pObjects = objects;
}

}  // namespace gx
