#ifndef GX_PARTICLE_NODES_GXPARTICLESYSTEMQUAD_H
#define GX_PARTICLE_NODES_GXPARTICLESYSTEMQUAD_H

#include "gx/particle_nodes/GXParticleSystem.h"

#include <GLES2/gl2.h>

namespace gx {

class GXSpriteFrame;

// A particle system drawn as one textured, coloured, possibly turned square
// per live particle: standalone it keeps the squares in its own vertex
// buffer and draws them with one indexed call; inside a particle batch node
// the squares live in the batch node's atlas instead.
class GXParticleSystemQuad : public GXParticleSystem {
public:
    GXParticleSystemQuad() = default;
    ~GXParticleSystemQuad() override;

    // 150 particles, autoreleased; null when initialisation fails.
    static GXParticleSystemQuad* create();
    // Autoreleased; null when the file cannot be read or initialised.
    static GXParticleSystemQuad* create(const char* plistFile);

    bool initWithTotalParticles(unsigned int numberOfParticles) override;

    // The whole texture.
    void setTexture(GXTexture2D* texture) override;
    // rect in points.
    void setTextureWithRect(GXTexture2D* texture, const GXRect& rect);
    // Only the frame's texture is taken.
    void setDisplayFrame(GXSpriteFrame* frame);
    void initTexCoordsWithRect(const GXRect& rect);

    // Above the allocated particles the pool, quads and indices grow (above
    // kGXParticleMaxTotal nothing changes; inside a batch node the system
    // keeps its atlas share and cannot grow); then the system restarts.
    void setTotalParticles(unsigned int totalParticles) override;
    void setBatchNode(GXParticleBatchNode* batchNode) override;

    void updateQuadWithParticle(sGXParticle* particle, const GXPoint& newPosition) override;
    // Uploads the quads.
    void postStep() override;
    void draw() override;

    // Rebuilds the GL objects after the context was lost.
    void listenBackToForeground(GXObject* object);

    // Own quads, one per pool record; null inside a batch node.
    const gxV3F_C4B_T2F_Quad* getQuads() const { return m_pQuads; }

private:
    // Own quads and indices for the allocated particles; false when they
    // cannot be had (nothing is then held).
    bool allocateMemory();
    void freeMemory();
    void setupVBOandVAO();
    void deleteBuffers();

    gxV3F_C4B_T2F_Quad* m_pQuads = nullptr;  // malloc'ed, owned
    GLushort* m_pIndices = nullptr;          // malloc'ed, owned; six per quad
    GLuint m_uVAOname = 0;
    GLuint m_pBuffersVBO[2] = {0, 0};  // vertices, indices
};

}  // namespace gx

#endif
