#ifndef GX_TILEMAP_PARALLAX_NODES_GXTMXOBJECTGROUP_H
#define GX_TILEMAP_PARALLAX_NODES_GXTMXOBJECTGROUP_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

#include <string>

namespace gx {

class GXArray;
class GXDictionary;
class GXString;

// An object group of a TMX map: its objects, each a dictionary of texts
// keyed "name", "type", "width", "height", "gid", "x", "y" (y counted up
// from the map's bottom), the object's own properties and, for polygons,
// "points"; and the group's properties.
class GXTMXObjectGroup : public GXObject {
public:
    GXTMXObjectGroup();
    ~GXTMXObjectGroup() override;

    // The first object whose "name" is name, else null.
    GXDictionary* objectNamed(const char* name);
    // The group property, else null.
    GXString* propertyNamed(const char* name);

    virtual const GXPoint& getPositionOffset() { return m_tPositionOffset; }
    virtual void setPositionOffset(const GXPoint& offset) { m_tPositionOffset = offset; }
    virtual GXDictionary* getProperties() { return m_pProperties; }
    // The setters retain the new object and release the old.
    virtual void setProperties(GXDictionary* properties);
    virtual GXArray* getObjects() { return m_pObjects; }
    virtual void setObjects(GXArray* objects);

    const char* getGroupName() const { return m_sGroupName.c_str(); }
    void setGroupName(const char* name) { m_sGroupName = name ? name : ""; }

private:
    GXPoint m_tPositionOffset;
    GXDictionary* m_pProperties;  // retained
    GXArray* m_pObjects;          // retained
    std::string m_sGroupName;
};

}  // namespace gx

#endif
