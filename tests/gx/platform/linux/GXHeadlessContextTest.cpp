/*
 * Checks that the context set up by the gxtest::GLTest fixture can be cleared and read back, and
 * that it reports itself as OpenGL ES.
 */
#include "tests/support/GLTestContext.h"

#include <cstring>

namespace {

class HeadlessContextTest : public gxtest::GLTest {};

TEST_F(HeadlessContextTest, ClearColourReadsBack)
{
    glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // 0.5 and 0.25 scale to 127.5 and 63.75, so the comparison has to allow for rounding.
    EXPECT_TRUE(gxtest::near(pixel(0, 0), {255, 128, 64, 255}));
    EXPECT_TRUE(gxtest::near(pixel(63, 63), {255, 128, 64, 255}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(HeadlessContextTest, ReportsAnEs2CapableContext)
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::strncmp(version, "OpenGL ES ", 10), 0) << version;
}

}  // namespace
