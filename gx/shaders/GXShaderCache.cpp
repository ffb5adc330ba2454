/*
 * Builds the built-in programs from a table and keeps them in a dictionary by key. The first
 * sharedShaderCache call creates the cache and fills it; reloadDefaultShaders runs the same table
 * again over the stored objects, so program pointers held elsewhere stay valid. Both go through
 * buildProgram, and the dictionary is written only by addProgram and read only by programForKey.
 */
#include "gx/shaders/GXShaderCache.h"

#include "gx/cocoa/GXDictionary.h"
#include "gx/platform/GXCommon.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxShaders.h"

namespace gx {

namespace {

GXShaderCache* s_sharedShaderCache = nullptr;

struct Attribute {
    const char* name;
    GLuint index;
};

struct BuiltinProgram {
    const char* key;
    // The address of the source pointer, which is followed when the program is built, not when the
    // table is initialised.
    const GLchar* const* vertex;
    const GLchar* const* fragment;
    // A shorter list leaves the remaining entries zeroed, which supplies the null name; a list of
    // three ends with the array.
    Attribute attributes[kGXVertexAttrib_MAX];  // in binding order, ended by a null name
};

const Attribute kPosition = {kGXAttributeNamePosition, kGXVertexAttrib_Position};
const Attribute kColor = {kGXAttributeNameColor, kGXVertexAttrib_Color};
const Attribute kTexCoord = {kGXAttributeNameTexCoord, kGXVertexAttrib_TexCoords};

// In the order they are built.
const BuiltinProgram kBuiltinPrograms[] = {
    {kGXShader_PositionTextureColor, &gxPositionTextureColor_vert, &gxPositionTextureColor_frag,
     {kPosition, kColor, kTexCoord}},
    {kGXShader_PositionTextureColorAlphaTest, &gxPositionTextureColor_vert, &gxPositionTextureColorAlphaTest_frag,
     {kPosition, kColor, kTexCoord}},
    {kGXShader_PositionColor, &gxPositionColor_vert, &gxPositionColor_frag, {kPosition, kColor}},
    {kGXShader_PositionTexture, &gxPositionTexture_vert, &gxPositionTexture_frag, {kPosition, kTexCoord}},
    {kGXShader_PositionTexture_uColor, &gxPositionTexture_uColor_vert, &gxPositionTexture_uColor_frag,
     {kPosition, kTexCoord}},
    {kGXShader_PositionTextureA8Color, &gxPositionTextureA8Color_vert, &gxPositionTextureA8Color_frag,
     {kPosition, kColor, kTexCoord}},
    {kGXShader_Position_uColor, &gxPosition_uColor_vert, &gxPosition_uColor_frag, {kPosition}},
    {kGXShader_PositionLengthTexureColor, &gxPositionColorLengthTexture_vert, &gxPositionColorLengthTexture_frag,
     {kPosition, {"a_texcoord", kGXVertexAttrib_TexCoords}, kColor}},
};

void buildProgram(GXGLProgram* program, const BuiltinProgram& builtin)
{
    program->initWithVertexShaderByteArray(*builtin.vertex, *builtin.fragment);
    // Attribute bindings take effect only at the next link, and uniform locations exist only after
    // it, so this order is fixed.
    for (const Attribute& attribute : builtin.attributes) {
        if (!attribute.name)
            break;
        program->addAttribute(attribute.name, attribute.index);
    }
    program->link();
    program->updateUniforms();
}

}  // namespace

GXShaderCache* GXShaderCache::sharedShaderCache()
{
    if (!s_sharedShaderCache) {
        s_sharedShaderCache = new GXShaderCache();
        s_sharedShaderCache->loadDefaultShaders();
    }
    return s_sharedShaderCache;
}

void GXShaderCache::purgeSharedShaderCache()
{
    if (s_sharedShaderCache)
        s_sharedShaderCache->release();
    // Cleared so that the next sharedShaderCache call builds a new cache.
    s_sharedShaderCache = nullptr;
}

GXShaderCache::GXShaderCache() : m_pPrograms(new GXDictionary()) {}

GXShaderCache::~GXShaderCache()
{
    m_pPrograms->release();
}

void GXShaderCache::loadDefaultShaders()
{
    for (const BuiltinProgram& builtin : kBuiltinPrograms) {
        auto* program = new GXGLProgram();
        buildProgram(program, builtin);
        addProgram(program, builtin.key);
        // The dictionary holds its own reference, so the one from new is given up here.
        program->release();
    }
}

void GXShaderCache::reloadDefaultShaders()
{
    for (const BuiltinProgram& builtin : kBuiltinPrograms) {
        GXGLProgram* program = programForKey(builtin.key);
        // Without the reset, values cached for the old GL program would count as already sent and
        // not reach the new one.
        program->reset();
        buildProgram(program, builtin);
    }
}

GXGLProgram* GXShaderCache::programForKey(const char* key)
{
    if (!key)
        return nullptr;
    // The cast holds because only addProgram stores into this dictionary.
    return static_cast<GXGLProgram*>(m_pPrograms->objectForKey(key));
}

void GXShaderCache::addProgram(GXGLProgram* program, const char* key)
{
    if (!program || !key) {
        GXLog("GXShaderCache: a program and a key are needed, nothing stored");
        return;
    }
    m_pPrograms->setObject(program, key);
}

}  // namespace gx
