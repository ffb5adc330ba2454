/*
 * Exercises the global matrix stacks: model-view, projection and texture, each with a current top
 * that the transform calls multiply. The functions act on whichever stack mxGLMatrixMode chose
 * last, and on model-view if none was chosen. That state is shared by the whole process, so the
 * fixture frees the stacks around each test. The tests change a stack and then read the tops with
 * mxGLGetMatrix, which takes its own mode and so doesn't depend on the current one.
 */
#include "gx/gxmath/mxGLMatrix.h"

#include <gtest/gtest.h>

#include <string>

#include "gx/gxmath/mxVec4.h"
#include "tests/gx/gxmath/MatrixExpect.h"

namespace {

using gxmathtest::identity;
using gxmathtest::matricesEqual;

mxMat4 translation(float x, float y, float z)
{
    mxMat4 m;
    return *mxMat4Translation(&m, x, y, z);
}

// Only for the three known modes, as an unknown one would leave m uninitialised.
mxMat4 top(unsigned int mode)
{
    mxMat4 m;
    mxGLGetMatrix(mode, &m);
    return m;
}

// Every test starts from stacks that were never built.
class mxGLMatrixTest : public ::testing::Test {
protected:
    // Freeing before the test as well protects it from stacks left by other code in the same
    // process.
    void SetUp() override { mxGLFreeAll(); }
    void TearDown() override { mxGLFreeAll(); }
};

TEST_F(mxGLMatrixTest, FirstModeCallBuildsThreeIdentityStacks)
{
    mxGLMatrixMode(KM_GL_PROJECTION);
    for (unsigned int mode : {KM_GL_MODELVIEW, KM_GL_PROJECTION, KM_GL_TEXTURE}) {
        EXPECT_TRUE(matricesEqual(top(mode), identity())) << std::hex << mode;
    }
}

TEST_F(mxGLMatrixTest, ModelViewIsCurrentAtFirst)
{
    const mxMat4 doubled = gxmathtest::matrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    // Loaded without any mode call, so the matrix shows which stack is current by default.
    mxGLLoadMatrix(&doubled);
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[0], 2.0f);
    EXPECT_TRUE(matricesEqual(top(KM_GL_PROJECTION), identity()));
}

TEST_F(mxGLMatrixTest, UnknownModeIsIgnored)
{
    mxGLMatrixMode(KM_GL_TEXTURE);
    // The refused mode must leave texture current, so the translation after it lands there.
    mxGLMatrixMode(0x1703);
    mxGLTranslatef(1, 2, 3);
    EXPECT_TRUE(matricesEqual(top(KM_GL_TEXTURE), translation(1, 2, 3)));
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), identity()));

    // Filled with a known value beforehand, since only then can it be seen that the call wrote
    // nothing.
    mxMat4 out = translation(7, 7, 7);
    mxGLGetMatrix(0x1703, &out);
    EXPECT_TRUE(matricesEqual(out, translation(7, 7, 7)));
}

TEST_F(mxGLMatrixTest, PushCopiesTheTopAndPopRestoresIt)
{
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLTranslatef(1, 0, 0);
    // The push duplicates the top, so the next translation builds on (1, 0, 0) and gives (1, 2,
    // 0), not (0, 2, 0).
    mxGLPushMatrix();
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(1, 0, 0)));
    mxGLTranslatef(0, 2, 0);
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(1, 2, 0)));
    mxGLPopMatrix();
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(1, 0, 0)));
}

TEST_F(mxGLMatrixTest, StacksAreIndependent)
{
    mxGLMatrixMode(KM_GL_PROJECTION);
    // Keeps an identity below the scale for the last pop of this test to uncover.
    mxGLPushMatrix();
    mxGLScalef(2, 3, 4);
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLTranslatef(5, 6, 7);
    mxMat4 scale;
    mxMat4Scaling(&scale, 2, 3, 4);
    EXPECT_TRUE(matricesEqual(top(KM_GL_PROJECTION), scale));
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(5, 6, 7)));
    EXPECT_TRUE(matricesEqual(top(KM_GL_TEXTURE), identity()));

    // The pop goes to the current stack, model-view, which keeps its bottom.
    testing::internal::CaptureStdout();
    // Refused, because model-view was never pushed. Refusing prints a message, and the capture
    // keeps it out of the test's output.
    mxGLPopMatrix();
    testing::internal::GetCapturedStdout();
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLPopMatrix();
    EXPECT_TRUE(matricesEqual(top(KM_GL_PROJECTION), identity()));
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(5, 6, 7)));
}

TEST_F(mxGLMatrixTest, LoadAndMultiply)
{
    const mxMat4 a = gxmathtest::matrix({1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1});
    const mxMat4 b = gxmathtest::matrix({2, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 4, 0, 1});
    mxGLLoadMatrix(&a);
    mxGLMultMatrix(&b);
    mxMat4 expected;
    // The operand order matters: the current top stands on the left and the new matrix on the
    // right.
    mxMat4Multiply(&expected, &a, &b);
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), expected));
    mxGLLoadIdentity();
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), identity()));
}

TEST_F(mxGLMatrixTest, TransformsMultiplyOnTheRight)
{
    // Translate then scale: the scale acts first on a point.
    mxGLTranslatef(10, 0, 0);
    mxGLScalef(2, 2, 2);
    mxMat4 m = top(KM_GL_MODELVIEW);
    mxVec4 point = {1, 1, 1, 1};
    mxVec4Transform(&point, &point, &m);
    // The scale gives 2, then the translation 2 + 10 = 12; the other order would give (1 + 10) · 2
    // = 22.
    EXPECT_EQ(point.x, 12.0f);
    EXPECT_EQ(point.y, 2.0f);
}

TEST_F(mxGLMatrixTest, RotatefUsesTheRoundedDegreeFactor)
{
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLRotatef(90, 0, 0, 1);
    mxMat4 m = top(KM_GL_MODELVIEW);
    mxVec4 x = {1, 0, 0, 1};
    mxVec4Transform(&x, &x, &m);
    EXPECT_NEAR(x.x, 0.0f, 1e-4f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
    // With the factor 0.017453, 90 degrees become 1.57077, about 0.000026 short of a right angle,
    // so x comes out tiny but not zero.
    EXPECT_NE(x.x, 0.0f);

    mxMat4 expected;
    const mxVec3 axis = {0, 0, 1};
    // Uses the same rounded factor; with a more exact pi / 180 the exact comparison would fail.
    mxMat4RotationAxisAngle(&expected, &axis, 90 * 0.017453f);
    EXPECT_TRUE(matricesEqual(m, expected));
}

TEST_F(mxGLMatrixTest, ManyPushesKeepTheirMatrices)
{
    // Each level adds 1 to x, so the top after i pushes is a translation by i, and the loop down
    // can tell every level apart.
    for (int i = 1; i <= 100; ++i) {
        mxGLPushMatrix();
        mxGLTranslatef(1, 0, 0);
    }
    for (int i = 100; i >= 1; --i) {
        ASSERT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(static_cast<float>(i), 0, 0))) << i;
        mxGLPopMatrix();
    }
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), identity()));
}

TEST_F(mxGLMatrixTest, PopNeverRemovesTheBottomMatrix)
{
    mxGLTranslatef(3, 0, 0);
    testing::internal::CaptureStdout();
    mxGLPopMatrix();
    // Ends the capture too, so it has to come before the checks whose output should be seen.
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "GX: mxGLPopMatrix: refused to pop the last matrix of the stack\n");
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(3, 0, 0)));
    // The kept matrix is still a working top: 3 + 1 = 4.
    mxGLTranslatef(1, 0, 0);
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(4, 0, 0)));
}

// Calls that used to need an earlier initialising call now build the stacks.
TEST_F(mxGLMatrixTest, PopBeforeAnyModeCall)
{
    testing::internal::CaptureStdout();
    // As the very first call it has to build the stacks and then refuse, since each holds only its
    // bottom matrix.
    mxGLPopMatrix();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), identity()));
}

TEST_F(mxGLMatrixTest, TranslatefBeforeAnyModeCall)
{
    mxGLTranslatef(1, 2, 3);
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), translation(1, 2, 3)));
    EXPECT_TRUE(matricesEqual(top(KM_GL_PROJECTION), identity()));
}

TEST_F(mxGLMatrixTest, RotatefBeforeAnyModeCall)
{
    mxGLRotatef(180, 0, 1, 0);
    mxMat4 m = top(KM_GL_MODELVIEW);
    // Half a turn about y reverses x and z, the elements 0 and 10 on the diagonal. The tolerance
    // allows for the rounded degree factor.
    EXPECT_NEAR(m.mat[0], -1.0f, 1e-4f);
    EXPECT_NEAR(m.mat[10], -1.0f, 1e-4f);
}

TEST_F(mxGLMatrixTest, ScalefBeforeAnyModeCall)
{
    mxGLScalef(2, 3, 4);
    mxMat4 scale;
    mxMat4Scaling(&scale, 2, 3, 4);
    EXPECT_TRUE(matricesEqual(top(KM_GL_MODELVIEW), scale));
}

TEST_F(mxGLMatrixTest, FreeAllStartsAfresh)
{
    mxGLMatrixMode(KM_GL_PROJECTION);
    // Leaves a deeper stack, a changed top and another current mode, so that the release has all
    // three to undo.
    mxGLPushMatrix();
    mxGLTranslatef(9, 9, 9);
    mxGLFreeAll();
    mxGLFreeAll();  // a second release is harmless
    for (unsigned int mode : {KM_GL_MODELVIEW, KM_GL_PROJECTION, KM_GL_TEXTURE}) {
        EXPECT_TRUE(matricesEqual(top(mode), identity())) << std::hex << mode;
    }
    // Model-view is current again.
    mxGLScalef(5, 5, 5);
    EXPECT_EQ(top(KM_GL_MODELVIEW).mat[0], 5.0f);
    EXPECT_TRUE(matricesEqual(top(KM_GL_PROJECTION), identity()));
}

}  // namespace
