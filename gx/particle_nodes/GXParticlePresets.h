#ifndef GX_PARTICLE_NODES_GXPARTICLEPRESETS_H
#define GX_PARTICLE_NODES_GXPARTICLEPRESETS_H

#include "gx/particle_nodes/GXParticleSystemQuad.h"

namespace gx {

// Key of the presets' default texture in the texture cache.
constexpr const char* kGXParticleDefaultTextureKey = "__firePngData";

// The presets' default texture, decoded and cached on first use; null when
// it cannot be decoded.
GXTexture2D* gxParticleDefaultTexture();

// Ready-made effects: quad particle systems in gravity mode that differ only
// in the values their initialiser sets, all on the default texture. create()
// and init() use each preset's own particle count; the emission rate follows
// the count actually given (except snow and rain, whose rates are fixed).
// The positions are taken from the director's window size at initialisation.

class GXParticleFire : public GXParticleSystemQuad {
public:
    static GXParticleFire* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleFireworks : public GXParticleSystemQuad {
public:
    static GXParticleFireworks* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleSun : public GXParticleSystemQuad {
public:
    static GXParticleSun* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleGalaxy : public GXParticleSystemQuad {
public:
    static GXParticleGalaxy* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleFlower : public GXParticleSystemQuad {
public:
    static GXParticleFlower* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleMeteor : public GXParticleSystemQuad {
public:
    static GXParticleMeteor* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleSpiral : public GXParticleSystemQuad {
public:
    static GXParticleSpiral* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleExplosion : public GXParticleSystemQuad {
public:
    static GXParticleExplosion* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleSmoke : public GXParticleSystemQuad {
public:
    static GXParticleSmoke* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleSnow : public GXParticleSystemQuad {
public:
    static GXParticleSnow* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

class GXParticleRain : public GXParticleSystemQuad {
public:
    static GXParticleRain* create();
    bool init() override;
    bool initWithTotalParticles(unsigned int numberOfParticles) override;
};

}  // namespace gx

#endif
