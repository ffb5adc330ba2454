#ifndef GX_BASE_NODES_GXCOMPONENTCONTAINER_H
#define GX_BASE_NODES_GXCOMPONENTCONTAINER_H

namespace gx {

class GXComponent;
class GXDictionary;
class GXNode;

// The named components of one node. While it holds any, the owner's
// per-frame update is scheduled and drives them.
class GXComponentContainer {
public:
    explicit GXComponentContainer(GXNode* owner);
    virtual ~GXComponentContainer();

    // Null for a null or unknown name.
    virtual GXComponent* get(const char* name) const;
    // False when a component of that name is present.
    virtual bool add(GXComponent* component);
    virtual bool remove(const char* name);
    virtual void removeAll();
    virtual void visit(float delta);

    bool isEmpty() const;

private:
    GXNode* m_pOwner;              // weak
    GXDictionary* m_pComponents;  // retained, created on the first add
};

}  // namespace gx

#endif
