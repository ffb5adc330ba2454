/*
 * Checks what the shared shader cache hands out and how it counts references, without drawing. A
 * table of the eight built-in keys with their expected attribute locations serves both the
 * first-use test and the reload test. The rest covers purging, replacing, unknown keys and the
 * refusal of null, with a small program built here in the role of a caller's own. Reference counts
 * are read directly, so a test retains a program before an action that would otherwise destroy it.
 */
#include "gx/shaders/GXShaderCache.h"

#include "tests/gx/shaders/cache/ShaderCacheFixture.h"

#include <string>

namespace {

using namespace gx;

// Expected link result of one built-in. GL answers -1 for an attribute the linked program does not
// use, so absence is checked by the same comparison as a location.
struct BuiltinCase {
    const char* key;
    // -1 where the program has no such attribute.
    GLint position, colour, texCoord;
    // Attribute names are case sensitive in GL: the circle program spells its own a_texcoord, and
    // asking it for a_texCoord would give -1.
    const char* texCoordName;
};

const BuiltinCase kBuiltins[] = {
    {kGXShader_PositionTextureColor, 0, 1, 2, "a_texCoord"},
    {kGXShader_PositionTextureColorAlphaTest, 0, 1, 2, "a_texCoord"},
    {kGXShader_PositionColor, 0, 1, -1, "a_texCoord"},
    {kGXShader_PositionTexture, 0, -1, 2, "a_texCoord"},
    {kGXShader_PositionTexture_uColor, 0, -1, 2, "a_texCoord"},
    {kGXShader_PositionTextureA8Color, 0, 1, 2, "a_texCoord"},
    {kGXShader_Position_uColor, 0, -1, -1, "a_texCoord"},
    {kGXShader_PositionLengthTexureColor, 0, 1, 2, "a_texcoord"},
};

// Returns a program with one reference, which the caller must release. The order matters: a
// location bound to a name takes effect only at the next link, and uniform locations can be looked
// up only after it.
GXGLProgram* colourProgram()
{
    auto* program = new GXGLProgram();
    program->initWithVertexShaderByteArray("attribute vec4 a_position;\n"
                                           "void main() { gl_Position = GX_MVPMatrix * a_position; }\n",
                                           "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n");
    program->addAttribute(kGXAttributeNamePosition, kGXVertexAttrib_Position);
    program->link();
    program->updateUniforms();
    return program;
}

class ShaderCacheTest : public gxtest::ShaderCacheTest {};

TEST_F(ShaderCacheTest, FirstUseLinksTheEightBuiltinsWithTheirAttributes)
{
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    for (const BuiltinCase& c : kBuiltins) {
        SCOPED_TRACE(c.key);
        GXGLProgram* program = cache->programForKey(c.key);
        ASSERT_NE(program, nullptr);
        // Name 0 is no program, and the queries below would raise GL errors on it.
        ASSERT_NE(program->getProgram(), 0u);
        GLint linked = GL_FALSE;
        glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        EXPECT_NE(program->getUniformLocation(kGXUniformMVPMatrix), -1);
        EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_position"), c.position);
        EXPECT_EQ(glGetAttribLocation(program->getProgram(), "a_color"), c.colour);
        EXPECT_EQ(glGetAttribLocation(program->getProgram(), c.texCoordName), c.texCoord);
        EXPECT_EQ(program->retainCount(), 1u) << "the cache is the only owner";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderCacheTest, UnknownKeysYieldNull)
{
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    EXPECT_EQ(cache->programForKey("ShaderNobodyMade"), nullptr);
    EXPECT_EQ(cache->programForKey(""), nullptr);
    EXPECT_EQ(cache->programForKey(nullptr), nullptr);
}

TEST_F(ShaderCacheTest, SameObjectUntilPurgedThenNewOnes)
{
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    GXGLProgram* first = cache->programForKey(kGXShader_PositionTextureColor);
    EXPECT_EQ(GXShaderCache::sharedShaderCache(), cache);
    EXPECT_EQ(cache->programForKey(kGXShader_PositionTextureColor), first);

    // A holder keeps its program alive across the purge.
    first->retain();
    // The cache's reference and the holder's make 2; the purge takes the cache's away and leaves
    // 1.
    GXShaderCache::purgeSharedShaderCache();
    EXPECT_EQ(first->retainCount(), 1u);
    GXGLProgram* second = GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor);
    EXPECT_NE(second, nullptr);
    // The first program is still held, so neither its address nor its GL name can have been given
    // out again, and a difference really means a new one.
    EXPECT_NE(second, first);
    EXPECT_NE(second->getProgram(), first->getProgram());
    first->release();
}

TEST_F(ShaderCacheTest, AddProgramReplacesAndReleasesTheOldOne)
{
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    GXGLProgram* builtin = cache->programForKey(kGXShader_PositionColor);
    // Without this reference the replacement would destroy the built-in, and its count could not
    // be read afterwards.
    builtin->retain();
    GXGLProgram* mine = colourProgram();

    cache->addProgram(mine, kGXShader_PositionColor);
    EXPECT_EQ(cache->programForKey(kGXShader_PositionColor), mine);
    // One reference from colourProgram and one from the cache. For the built-in, 1 + 1 - 1 leaves
    // only the test's own.
    EXPECT_EQ(mine->retainCount(), 2u);
    EXPECT_EQ(builtin->retainCount(), 1u);

    // Storing the same program again changes nothing.
    cache->addProgram(mine, kGXShader_PositionColor);
    // Old and new are the same object here, so the count must balance: an unmatched retain would
    // leave 3, an unmatched release 1.
    EXPECT_EQ(mine->retainCount(), 2u);

    cache->addProgram(mine, "MyColour");
    EXPECT_EQ(cache->programForKey("MyColour"), mine);
    mine->release();
    builtin->release();
}

TEST_F(ShaderCacheTest, AddProgramRefusesNullWithAMessage)
{
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    GXGLProgram* mine = colourProgram();
    testing::internal::CaptureStdout();
    cache->addProgram(nullptr, "Nothing");
    cache->addProgram(mine, nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("GX: GXShaderCache:"), std::string::npos) << log;
    EXPECT_EQ(cache->programForKey("Nothing"), nullptr);
    // A refused program is not retained, so the release below gives up its last reference.
    EXPECT_EQ(mine->retainCount(), 1u);
    mine->release();
}

TEST_F(ShaderCacheTest, ReloadKeepsEveryObjectWithNewlyLinkedPrograms)
{
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    // Eight entries match the rows of kBuiltins, and both loops index them by the same number, so
    // a new row means changing these sizes and bounds too.
    GXGLProgram* before[8];
    GLuint ids[8];
    for (int i = 0; i < 8; ++i) {
        before[i] = cache->programForKey(kBuiltins[i].key);
        ids[i] = before[i]->getProgram();
    }
    cache->reloadDefaultShaders();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kBuiltins[i].key);
        ASSERT_EQ(cache->programForKey(kBuiltins[i].key), before[i]);
        // The old GL program still exists, so its name cannot be reused and a new link must show
        // as another number.
        EXPECT_NE(before[i]->getProgram(), ids[i]);
        GLint linked = GL_FALSE;
        glGetProgramiv(before[i]->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        // Locations have to be bound again for the new GL program, or the linker would be free to
        // choose others.
        EXPECT_EQ(glGetAttribLocation(before[i]->getProgram(), kBuiltins[i].texCoordName), kBuiltins[i].texCoord);
        // The old GL programs are left as they were.
        EXPECT_EQ(glIsProgram(ids[i]), GL_TRUE);
    }
}

}  // namespace
