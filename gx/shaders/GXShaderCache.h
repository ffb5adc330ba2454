#ifndef GX_SHADERS_GXSHADERCACHE_H
#define GX_SHADERS_GXSHADERCACHE_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXDictionary;
class GXGLProgram;

// Keys of the built-in programs.
#define kGXShader_PositionTextureColor "ShaderPositionTextureColor"
#define kGXShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kGXShader_PositionColor "ShaderPositionColor"
#define kGXShader_PositionTexture "ShaderPositionTexture"
#define kGXShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kGXShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kGXShader_Position_uColor "ShaderPosition_uColor"
#define kGXShader_PositionLengthTexureColor "ShaderPositionLengthTextureColor"

// Uniforms of the built-in programs that their users set by name.
#define kGXUniformColor_s "u_color"
#define kGXUniformPointSize_s "u_pointSize"
#define kGXUniformAlphaTestValue "GX_alpha_value"

// The process-wide store of linked programs by key. Its first use builds the
// eight built-in programs, so it needs a current GL context. Main thread only.
class GXShaderCache : public GXObject {
public:
    static GXShaderCache* sharedShaderCache();
    // Releases the cache; programs live on only where something retains them.
    static void purgeSharedShaderCache();

    ~GXShaderCache() override;

    void loadDefaultShaders();
    // Rebuilds the built-in programs in place: every key keeps its object,
    // only the GL program behind it is new. The old GL objects are not deleted.
    void reloadDefaultShaders();

    // Null when nothing is stored under the key; adds no reference.
    GXGLProgram* programForKey(const char* key);
    // Retains the program; one stored under the key before is released.
    void addProgram(GXGLProgram* program, const char* key);

private:
    GXShaderCache();

    GXDictionary* m_pPrograms;
};

}  // namespace gx

#endif
