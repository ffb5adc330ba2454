#ifndef EXTENSIONS_GXBREADER_GXPARTICLESYSTEMQUADLOADER_H
#define EXTENSIONS_GXBREADER_GXPARTICLESYSTEMQUADLOADER_H

#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

// "CCParticleSystemQuad" records: a value-and-variance property goes to two
// setters.
class GXParticleSystemQuadLoader : public GXNodeLoader {
public:
    // Autoreleased.
    static GXParticleSystemQuadLoader* create();

protected:
    GXNode* createGXNode(GXNode* parent, GXBReader* reader) override;
    // Emitter modes other than gravity (0) and radius (1) are refused.
    void onHandlePropTypeIntegerLabeled(GXNode* node, GXNode* parent, const char* propertyName, int integerLabeled,
                                        GXBReader* reader) override;
    void onHandlePropTypePoint(GXNode* node, GXNode* parent, const char* propertyName, GXPoint point,
                               GXBReader* reader) override;
    void onHandlePropTypeFloat(GXNode* node, GXNode* parent, const char* propertyName, float value,
                               GXBReader* reader) override;
    // Counts outside 1 to the largest pool are refused.
    void onHandlePropTypeInteger(GXNode* node, GXNode* parent, const char* propertyName, int integer,
                                 GXBReader* reader) override;
    void onHandlePropTypeFloatVar(GXNode* node, GXNode* parent, const char* propertyName,
                                  const std::array<float, 2>& floatVar, GXBReader* reader) override;
    void onHandlePropTypeColor4FVar(GXNode* node, GXNode* parent, const char* propertyName,
                                    const std::array<gxColor4F, 2>& colorVar, GXBReader* reader) override;
    void onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName, gxBlendFunc blendFunc,
                                   GXBReader* reader) override;
    // A texture that did not load changes nothing.
    void onHandlePropTypeTexture(GXNode* node, GXNode* parent, const char* propertyName, GXTexture2D* texture,
                                 GXBReader* reader) override;
};

}  // namespace extension
}  // namespace gx

#endif
