#ifndef GX_PARTICLE_NODES_GXPARTICLEBATCHNODE_H
#define GX_PARTICLE_NODES_GXPARTICLEBATCHNODE_H

#include "gx/base_nodes/GXNode.h"
#include "gx/base_nodes/GXTextureProtocol.h"

namespace gx {

class GXParticleSystem;
class GXTexture2D;
class GXTextureAtlas;

// Draws several quad particle systems of one texture and one blend function
// with a single call: their squares live in this node's atlas, each system's
// in one run, the runs in the children's z order. The children are updated
// by their own schedules and never visited.
class GXParticleBatchNode : public GXNode, public GXTextureProtocol {
public:
    GXParticleBatchNode() = default;
    ~GXParticleBatchNode() override;

    // Autoreleased; null for a null texture or a capacity the atlas refuses.
    static GXParticleBatchNode* createWithTexture(GXTexture2D* texture, unsigned int capacity = 500);
    static GXParticleBatchNode* create(const char* imageFile, unsigned int capacity = 500);

    bool initWithTexture(GXTexture2D* texture, unsigned int capacity);

    // Only quad particle systems are taken, and only while the atlas can
    // hold their squares; anything else is refused with a log line.
    void addChild(GXNode* child, int zOrder, int tag) override;
    using GXNode::addChild;
    // Puts the system's squares at atlas index, the atlas made large enough.
    void insertChild(GXParticleSystem* system, unsigned int index);
    void removeChild(GXNode* child, bool cleanup) override;
    using GXNode::removeChild;
    void removeChildAtIndex(unsigned int index, bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(GXNode* child, int zOrder) override;
    // Collapses the square at index to a point.
    void disableParticle(unsigned int particleIndex);

    void visit() override;
    void draw() override;

    GXTexture2D* getTexture() override;
    void setTexture(GXTexture2D* texture) override;
    void setBlendFunc(gxBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    gxBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    virtual GXTextureAtlas* getTextureAtlas() { return m_pTextureAtlas; }
    virtual void setTextureAtlas(GXTextureAtlas* atlas);

private:
    // The children's runs, in order, each where the previous one ends.
    void updateAllAtlasIndexes();
    // The position before the first child whose z order is greater.
    unsigned int searchNewPositionInChildrenForZ(int z);

    GXTextureAtlas* m_pTextureAtlas = nullptr;  // owned
    gxBlendFunc m_tBlendFunc = {};
};

}  // namespace gx

#endif
