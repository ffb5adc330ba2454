/*
 * Checks what the director takes from the configuration at its start and what its purge takes down
 * again. The fixture has already attached the GL view when a test begins, so the GPU facts are in
 * place without an explicit gathering.
 */
#include "tests/gx/director/DirectorFixture.h"

#include "gx/GXConfiguration.h"
#include "gx/draw_nodes/GXDrawingPrimitives.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/support/GXUserDefault.h"

#include <GLES2/gl2.h>

namespace {

using namespace gx;

class DirectorConfigurationTest : public gxtest::DirectorTest {};

TEST_F(DirectorConfigurationTest, StartsFromTheConfigurationDefaults)
{
    EXPECT_DOUBLE_EQ(m_director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(m_director->getProjection(), kGXDirectorProjection3D);
    EXPECT_FALSE(m_director->isDisplayStats());
}

TEST_F(DirectorConfigurationTest, TheGLViewBringsTheGPUFacts)
{
    GXConfiguration* conf = GXConfiguration::currentConfiguration();
    // Stops here on null, since the checks below call through the pointer.
    ASSERT_NE(conf, nullptr);
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    EXPECT_EQ(conf->getMaxTextureSize(), maxTextureSize);
    EXPECT_TRUE(conf->supportsNPOT());
}

// The fixture checks that the purge leaves no engine object behind: the
// shader cache and the primitives' program go with the director.
TEST_F(DirectorConfigurationTest, PurgeTakesTheConfigurationShadersAndPrimitivesAlong)
{
    // Fetching a cached program and drawing a line first bring the shader cache and the primitives
    // into being, so the purge has something to remove and the fixture's live count can catch
    // leftovers.
    ASSERT_NE(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_Position_uColor), nullptr);
    gxDrawLine(GXPoint(0, 0), GXPoint(10, 10));
    purgeDirector();
    EXPECT_EQ(GXConfiguration::currentConfiguration(), nullptr);
}

TEST_F(DirectorConfigurationTest, PurgeForgetsTheUserDefault)
{
    // The shared accessor creates the object; currentUserDefault only looks, so it can show the
    // absence after the purge without making a new one.
    ASSERT_NE(GXUserDefault::sharedUserDefault(), nullptr);
    EXPECT_NE(GXUserDefault::currentUserDefault(), nullptr);
    purgeDirector();
    EXPECT_EQ(GXUserDefault::currentUserDefault(), nullptr);
}

}  // namespace
