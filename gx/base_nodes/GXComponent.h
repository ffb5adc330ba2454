#ifndef GX_BASE_NODES_GXCOMPONENT_H
#define GX_BASE_NODES_GXCOMPONENT_H

#include <string>

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXNode;

// A named part of a node, updated every frame while it is attached.
class GXComponent : public GXObject {
public:
    explicit GXComponent(const char* name = "") : m_pOwner(nullptr), m_strName(name ? name : "") {}

    void update(float) override {}
    // Called when the component is added to a container, and removed from it.
    virtual void onEnter() {}
    virtual void onExit() {}

    const char* getName() const { return m_strName.c_str(); }
    void setName(const char* name) { m_strName = name ? name : ""; }
    GXNode* getOwner() const { return m_pOwner; }
    void setOwner(GXNode* owner) { m_pOwner = owner; }

protected:
    GXNode* m_pOwner;  // weak
    std::string m_strName;
};

}  // namespace gx

#endif
