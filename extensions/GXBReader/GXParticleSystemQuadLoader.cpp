/*
 * Builds quad particle systems from UI-file records and applies their properties. Each handler
 * casts the node, compares the property name and passes whatever it does not recognise to
 * GXNodeLoader. A recognised name whose value is refused ends here: the base loader does not see
 * it and the system keeps its earlier setting. Floats that come with a variance are looked up in a
 * table of setter pairs, while the other properties are compared by name in their handlers.
 */
#include "extensions/GXBReader/GXParticleSystemQuadLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"

namespace gx {
namespace extension {

namespace {

// The setters belong to the base GXParticleSystem but can be called on a GXParticleSystemQuad. A
// setter with another parameter or return type cannot go in the table.
typedef void (GXParticleSystem::*FloatSetter)(float);

// One row per property: the first float of the pair goes to value, the second to variance.
struct FloatVarSetters {
    const char* name;
    FloatSetter value;
    FloatSetter variance;
};

// In the order they are compared.
const FloatVarSetters kFloatVars[] = {
    {"life", &GXParticleSystem::setLife, &GXParticleSystem::setLifeVar},
    {"startSize", &GXParticleSystem::setStartSize, &GXParticleSystem::setStartSizeVar},
    {"endSize", &GXParticleSystem::setEndSize, &GXParticleSystem::setEndSizeVar},
    {"startSpin", &GXParticleSystem::setStartSpin, &GXParticleSystem::setStartSpinVar},
    {"endSpin", &GXParticleSystem::setEndSpin, &GXParticleSystem::setEndSpinVar},
    {"angle", &GXParticleSystem::setAngle, &GXParticleSystem::setAngleVar},
    {"speed", &GXParticleSystem::setSpeed, &GXParticleSystem::setSpeedVar},
    {"tangentialAccel", &GXParticleSystem::setTangentialAccel, &GXParticleSystem::setTangentialAccelVar},
    {"radialAccel", &GXParticleSystem::setRadialAccel, &GXParticleSystem::setRadialAccelVar},
    {"startRadius", &GXParticleSystem::setStartRadius, &GXParticleSystem::setStartRadiusVar},
    {"endRadius", &GXParticleSystem::setEndRadius, &GXParticleSystem::setEndRadiusVar},
    {"rotatePerSecond", &GXParticleSystem::setRotatePerSecond, &GXParticleSystem::setRotatePerSecondVar},
};

// Tests all four channels in one call, alpha included, so a single bad channel refuses the whole
// colour.
bool finiteColour(const char* propertyName, const gxColor4F& c)
{
    return acceptsFinite(propertyName, {c.r, c.g, c.b, c.a});
}

}  // namespace

GXParticleSystemQuadLoader* GXParticleSystemQuadLoader::create()
{
    GXParticleSystemQuadLoader* loader = new GXParticleSystemQuadLoader();
    loader->autorelease();
    return loader;
}

// Parent and reader have no part in the creation; the system starts with its defaults and the
// handlers below fill it in.
GXNode* GXParticleSystemQuadLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXParticleSystemQuad::create();
}

void GXParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(GXNode* node, GXNode* parent,
                                                                const char* propertyName, int integerLabeled,
                                                                GXBReader* reader)
{
    // The cast gives null for a node of another class, and the test below then sends the property
    // to the base loader.
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(node);
    if (system && propertyIs(propertyName, "emitterMode")) {
        // The two modes are the ends of the range, so 0 and 1 pass while -1 or 2 leaves the
        // current mode alone.
        if (acceptsRange(propertyName, integerLabeled, kGXParticleModeGravity, kGXParticleModeRadius)) {
            system->setEmitterMode(integerLabeled);
        }
    } else {
        GXNodeLoader::onHandlePropTypeIntegerLabeled(node, parent, propertyName, integerLabeled, reader);
    }
}

void GXParticleSystemQuadLoader::onHandlePropTypePoint(GXNode* node, GXNode* parent, const char* propertyName,
                                                       GXPoint point, GXBReader* reader)
{
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(node);
    // Kept in a variable because it is used twice: to recognise the property and, after the shared
    // check, to choose the setter.
    const bool posVar = propertyIs(propertyName, "posVar");
    if (system && (posVar || propertyIs(propertyName, "gravity"))) {
        // Both coordinates are tested together, so a NaN in y discards a good x as well.
        if (!acceptsFinite(propertyName, {point.x, point.y})) {
            return;
        }
        if (posVar) {
            system->setPosVar(point);
        } else {
            system->setGravity(point);
        }
    } else {
        GXNodeLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
    }
}

void GXParticleSystemQuadLoader::onHandlePropTypeFloat(GXNode* node, GXNode* parent, const char* propertyName,
                                                       float value, GXBReader* reader)
{
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(node);
    const bool rate = propertyIs(propertyName, "emissionRate");
    if (system && (rate || propertyIs(propertyName, "duration"))) {
        // Finiteness is the only condition asked for here: a negative rate or duration still
        // reaches its setter.
        if (!acceptsFinite(propertyName, {value})) {
            return;
        }
        if (rate) {
            system->setEmissionRate(value);
        } else {
            system->setDuration(value);
        }
    } else {
        GXNodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
    }
}

void GXParticleSystemQuadLoader::onHandlePropTypeInteger(GXNode* node, GXNode* parent, const char* propertyName,
                                                         int integer, GXBReader* reader)
{
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(node);
    if (system && propertyIs(propertyName, "totalParticles")) {
        // The check has to come before the cast: with a 32-bit int, -1 turned into unsigned would
        // ask for 4294967295 particles. The limit is cast to int so that the comparison stays
        // signed.
        if (acceptsRange(propertyName, integer, 1, static_cast<int>(kGXParticleMaxTotal))) {
            system->setTotalParticles(static_cast<unsigned int>(integer));
        }
    } else {
        GXNodeLoader::onHandlePropTypeInteger(node, parent, propertyName, integer, reader);
    }
}

void GXParticleSystemQuadLoader::onHandlePropTypeFloatVar(GXNode* node, GXNode* parent, const char* propertyName,
                                                          const std::array<float, 2>& floatVar, GXBReader* reader)
{
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(node);
    if (system) {
        // The names in the table are distinct, so at most one row matches. For "life" with {2.0,
        // 0.5}, the first row calls setLife(2.0) and then setLifeVar(0.5). A new
        // value-and-variance float needs just a new row.
        for (const FloatVarSetters& setters : kFloatVars) {
            if (!propertyIs(propertyName, setters.name)) {
                continue;
            }
            // Both floats are tested before either setter runs, so a value is never changed
            // without its variance.
            if (acceptsFinite(propertyName, {floatVar[0], floatVar[1]})) {
                (system->*setters.value)(floatVar[0]);
                (system->*setters.variance)(floatVar[1]);
            }
            // Leaves even when the pair was refused. The base call below is reached only by names
            // outside the table or by nodes that are not particle systems.
            return;
        }
    }
    GXNodeLoader::onHandlePropTypeFloatVar(node, parent, propertyName, floatVar, reader);
}

void GXParticleSystemQuadLoader::onHandlePropTypeColor4FVar(GXNode* node, GXNode* parent, const char* propertyName,
                                                            const std::array<gxColor4F, 2>& colorVar,
                                                            GXBReader* reader)
{
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(node);
    const bool start = propertyIs(propertyName, "startColor");
    if (system && (start || propertyIs(propertyName, "endColor"))) {
        // Colour and variance must both pass before anything is set; otherwise a bad variance
        // would leave a new colour beside the old variance.
        if (!finiteColour(propertyName, colorVar[0]) || !finiteColour(propertyName, colorVar[1])) {
            return;
        }
        if (start) {
            system->setStartColor(colorVar[0]);
            system->setStartColorVar(colorVar[1]);
        } else {
            system->setEndColor(colorVar[0]);
            system->setEndColorVar(colorVar[1]);
        }
    } else {
        GXNodeLoader::onHandlePropTypeColor4FVar(node, parent, propertyName, colorVar, reader);
    }
}

void GXParticleSystemQuadLoader::onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName,
                                                           gxBlendFunc blendFunc, GXBReader* reader)
{
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(node);
    if (system && propertyIs(propertyName, "blendFunc")) {
        // The blend factors go to the system as they were read, with no check at this point.
        system->setBlendFunc(blendFunc);
    } else {
        GXNodeLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
    }
}

void GXParticleSystemQuadLoader::onHandlePropTypeTexture(GXNode* node, GXNode* parent, const char* propertyName,
                                                         GXTexture2D* texture, GXBReader* reader)
{
    GXParticleSystemQuad* system = dynamic_cast<GXParticleSystemQuad*>(node);
    if (system && propertyIs(propertyName, "texture")) {
        // The null test sits inside the branch on purpose: moved into the outer condition, it
        // would send a null "texture" on to the base loader.
        if (texture) {
            system->setTexture(texture);
        }
    } else {
        GXNodeLoader::onHandlePropTypeTexture(node, parent, propertyName, texture, reader);
    }
}

}  // namespace extension
}  // namespace gx
