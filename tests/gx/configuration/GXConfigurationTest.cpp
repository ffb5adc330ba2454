/*
 * Compares the configuration's answers with what the current GL context itself reports. A
 * configuration starts with build facts only; gatherGPUInfo adds the GL facts and at the same time
 * raises or lowers the image size limit to the largest texture. The instance is shared by the
 * process, so each test purges it before and after and starts without GL facts. Getters take a
 * default, and many checks pass one that differs from the expected answer so that an absent key
 * cannot pass unnoticed.
 */
#include "gx/GXConfiguration.h"

#include "gx/cocoa/GXString.h"
#include "gx/platform/GXImageSizeLimit.h"
#include "tests/support/GLTestContext.h"

#include <cstring>
#include <string>

namespace {

using namespace gx;

// Needs a current context: glGetString answers null without one, and a std::string must not be
// built from null.
std::string glText(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}

// The initial 0 is what comes back if GL rejects the name, because a failed query leaves value
// untouched.
GLint glInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// A plain substring search over the whole list, the same rule the configuration follows, so both
// sides agree even on partial names.
bool hasExtension(const char* name)
{
    return glText(GL_EXTENSIONS).find(name) != std::string::npos;
}

class ConfigurationTest : public gxtest::GLTest {
protected:
    void SetUp() override
    {
        gxtest::GLTest::SetUp();
        // An earlier test in the process may have left an instance with gathered facts; purging
        // first makes the shared one fresh.
        GXConfiguration::purgeConfiguration();
        m_conf = GXConfiguration::sharedConfiguration();
    }
    void TearDown() override
    {
        GXConfiguration::purgeConfiguration();
        gxtest::GLTest::TearDown();
    }

    GXConfiguration* m_conf = nullptr;
};

TEST_F(ConfigurationTest, OneInstanceUntilPurged)
{
    EXPECT_EQ(GXConfiguration::sharedConfiguration(), m_conf);
    EXPECT_EQ(GXConfiguration::currentConfiguration(), m_conf);
    // From here m_conf is stale and must not be used until it is fetched again.
    // currentConfiguration only looks, so it answers null, while sharedConfiguration creates a new
    // instance.
    GXConfiguration::purgeConfiguration();
    EXPECT_EQ(GXConfiguration::currentConfiguration(), nullptr);
    GXConfiguration::purgeConfiguration();  // a second purge is harmless
    m_conf = GXConfiguration::sharedConfiguration();
    EXPECT_NE(m_conf, nullptr);
}

TEST_F(ConfigurationTest, BuildFactsAreThereFromTheStart)
{
    EXPECT_STREQ(m_conf->getCString("gx.version"), "2.1rc0-x-2.1.4");
    // The default is the opposite of the expected value in both bool checks, so they fail if the
    // key is missing.
    EXPECT_FALSE(m_conf->getBool("gx.compiled_with_profiler", true));
    EXPECT_TRUE(m_conf->getBool("gx.compiled_with_gl_state_cache", false));
}

TEST_F(ConfigurationTest, GLFactsAreAbsentBeforeTheyAreGathered)
{
    EXPECT_EQ(m_conf->getMaxTextureSize(), 0);
    EXPECT_EQ(m_conf->getMaxTextureUnits(), 0);
    EXPECT_EQ(m_conf->getMaxSamplesAllowed(), 0);
    EXPECT_FALSE(m_conf->supportsNPOT());
    EXPECT_FALSE(m_conf->supportsPVRTC());
    EXPECT_FALSE(m_conf->supportsBGRA8888());
    // The prefix occurs in ordinary extension names, so a false answer shows that no extension
    // list is held yet.
    EXPECT_FALSE(m_conf->checkForGLExtension("GL_"));
    // The typed getter answers 0 for an unknown size, but the keyed one hands back the default, so
    // -1 tells absence from a stored 0.
    EXPECT_EQ(m_conf->getNumber("gl.max_texture_size", -1), -1);
    EXPECT_STREQ(m_conf->getCString("gl.vendor", "none"), "none");
    EXPECT_EQ(gxMaxImageSize(), kDefaultMaxImageSize);
}

TEST_F(ConfigurationTest, GatheredFactsAreWhatTheContextAnswers)
{
    m_conf->gatherGPUInfo();
    // glGetError also clears the flag it reports, so this must come before the test's own GL
    // queries.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the gathering leaves no GL error behind";

    const GLint maxTextureSize = glInteger(GL_MAX_TEXTURE_SIZE);
    // 64 is the smallest maximum that OpenGL ES 2.0 permits.
    EXPECT_GE(maxTextureSize, 64);
    EXPECT_EQ(m_conf->getMaxTextureSize(), maxTextureSize);
    EXPECT_EQ(m_conf->getNumber("gl.max_texture_size", -1), static_cast<double>(maxTextureSize));
    EXPECT_EQ(m_conf->getMaxTextureUnits(), glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
    EXPECT_EQ(m_conf->getNumber("gl.max_texture_units", -1), m_conf->getMaxTextureUnits());
    EXPECT_EQ(m_conf->getNumber("gl.max_samples_allowed", -1), m_conf->getMaxSamplesAllowed());

    // With a std::string on one side, EXPECT_EQ compares the characters and not the pointers.
    EXPECT_EQ(m_conf->getCString("gl.vendor"), glText(GL_VENDOR));
    EXPECT_EQ(m_conf->getCString("gl.renderer"), glText(GL_RENDERER));
    EXPECT_EQ(m_conf->getCString("gl.version"), glText(GL_VERSION));

    EXPECT_TRUE(m_conf->supportsNPOT());
    EXPECT_TRUE(m_conf->getBool("gl.supports_NPOT", false));
    EXPECT_EQ(m_conf->supportsPVRTC(), hasExtension("GL_IMG_texture_compression_pvrtc"));
    EXPECT_EQ(m_conf->getBool("gl.supports_PVRTC", true), m_conf->supportsPVRTC());
    EXPECT_EQ(m_conf->supportsBGRA8888(), hasExtension("GL_IMG_texture_format_BGRA888"));
    EXPECT_EQ(m_conf->getBool("gl.supports_BGRA8888", true), m_conf->supportsBGRA8888());
    EXPECT_EQ(m_conf->supportsDiscardFramebuffer(), hasExtension("GL_EXT_discard_framebuffer"));
    EXPECT_EQ(m_conf->getBool("gl.supports_discard_framebuffer", true), m_conf->supportsDiscardFramebuffer());
    // The name is searched without a GL_ prefix or vendor part, so any vendor's variant of the
    // extension counts.
    EXPECT_EQ(m_conf->supportsShareableVAO(), hasExtension("vertex_array_object"));
    // Support varies by machine, so the default is the negated answer: whichever way it goes, a
    // missing key makes the check fail.
    EXPECT_EQ(m_conf->getBool("gl.supports_vertex_array_object", !m_conf->supportsShareableVAO()),
              m_conf->supportsShareableVAO());

    // Images may now be as large as GL textures.
    EXPECT_EQ(gxMaxImageSize(), maxTextureSize);
    // The limit is inclusive: a side equal to the maximum passes and one pixel more is refused.
    EXPECT_TRUE(gxImageSizeAllowed(static_cast<unsigned long>(maxTextureSize), 1));
    EXPECT_FALSE(gxImageSizeAllowed(static_cast<unsigned long>(maxTextureSize) + 1, 1));
}

TEST_F(ConfigurationTest, ExtensionsAreFoundAsPlainSubstrings)
{
    m_conf->gatherGPUInfo();
    const std::string extensions = glText(GL_EXTENSIONS);
    const std::string first = extensions.substr(0, extensions.find(' '));
    // At least five characters are needed so that cutting three from the front and one from the
    // back leaves something to search for: "GL_EXT_abc" would become "EXT_ab".
    ASSERT_GT(first.size(), 4u) << extensions;
    EXPECT_TRUE(m_conf->checkForGLExtension(first.c_str()));
    // Only the inside of a longer name.
    EXPECT_TRUE(m_conf->checkForGLExtension(first.substr(3, first.size() - 4).c_str()));
    EXPECT_FALSE(m_conf->checkForGLExtension("GL_VELMORA_no_such_extension"));
    EXPECT_FALSE(m_conf->checkForGLExtension(nullptr));
}

TEST_F(ConfigurationTest, GettersGiveTheDefaultForValuesOfAnotherType)
{
    m_conf->gatherGPUInfo();
    // A string answers getBool and getNumber through its own conversions.
    GXString* vendor = GXString::create(glText(GL_VENDOR));
    // The negated default proves that the string was converted and the default not simply
    // returned.
    EXPECT_EQ(m_conf->getBool("gl.vendor", !vendor->boolValue()), vendor->boolValue());
    EXPECT_EQ(m_conf->getNumber("gl.vendor", -1), vendor->doubleValue());
    // A bool is neither a text nor a number.
    EXPECT_STREQ(m_conf->getCString("gx.compiled_with_profiler", "x"), "x");
    EXPECT_EQ(m_conf->getNumber("gx.compiled_with_gl_state_cache", -1), -1);
    // An integer is not a text or a bool.
    EXPECT_STREQ(m_conf->getCString("gl.max_texture_size", "x"), "x");
    EXPECT_TRUE(m_conf->getBool("gl.max_texture_size", true));
    // Absent keys.
    EXPECT_EQ(m_conf->getNumber("gx.fps", 60), 60);
    EXPECT_FALSE(m_conf->getBool("gx.display_fps", false));
    EXPECT_STREQ(m_conf->getCString("gx.gl.projection", "3d"), "3d");
    EXPECT_STREQ(m_conf->getCString(nullptr, "d"), "d");
    // With no default given, an absent key yields null, so callers must check before using the
    // text.
    EXPECT_EQ(m_conf->getCString("gx.nothing"), nullptr);
}

TEST_F(ConfigurationTest, GatheringAgainRefreshesTheValues)
{
    m_conf->gatherGPUInfo();
    const char* vendor = m_conf->getCString("gl.vendor");
    // Copies the characters, because the second gathering may replace the string behind the
    // pointer.
    const std::string kept = vendor;
    m_conf->gatherGPUInfo();
    EXPECT_EQ(m_conf->getCString("gl.vendor"), kept);
    EXPECT_EQ(m_conf->getMaxTextureSize(), glInteger(GL_MAX_TEXTURE_SIZE));
}

TEST_F(ConfigurationTest, DumpInfoWritesNothing)
{
    m_conf->gatherGPUInfo();
    // Capturing has to begin before the call; fetching the captured text ends it and restores
    // stdout.
    testing::internal::CaptureStdout();
    m_conf->dumpInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
