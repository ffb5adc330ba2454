/*
 * Exercises a stack of 4x4 matrices kept in one growing array, where top points at the last pushed
 * element, or is null when the stack is empty. The fixture initialises a stack before each test
 * and releases it afterwards. Pushed matrices are translations by different x values, so a matrix
 * read back shows which push it came from.
 */
#include "gx/gxmath/mxMat4Stack.h"

#include <gtest/gtest.h>

#include "tests/gx/gxmath/MatrixExpect.h"

namespace {

mxMat4 translation(float x)
{
    mxMat4 m;
    return *mxMat4Translation(&m, x, 0, 0);
}

class mxMat4StackTest : public ::testing::Test {
protected:
    void SetUp() override { km_mat4_stack_initialize(&stack); }
    void TearDown() override { km_mat4_stack_release(&stack); }

    km_mat4_stack stack;
};

TEST_F(mxMat4StackTest, StartsEmptyWithRoomForThirty)
{
    EXPECT_EQ(stack.capacity, 30);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.top, nullptr);
    EXPECT_NE(stack.stack, nullptr);
}

TEST_F(mxMat4StackTest, ThirtyPushesGrowTheStorageByFifty)
{
    for (int i = 0; i < 29; ++i) {
        const mxMat4 m = translation(static_cast<float>(i));
        km_mat4_stack_push(&stack, &m);
    }
    EXPECT_EQ(stack.capacity, 30);
    const mxMat4 last = translation(29);
    // Growth comes as soon as the count reaches the capacity, not on the next push: the 30th item
    // takes the capacity from 30 to 30 + 50 = 80.
    km_mat4_stack_push(&stack, &last);
    EXPECT_EQ(stack.capacity, 80);
    EXPECT_EQ(stack.item_count, 30);
    // top has to point into the current array, which may have moved when it grew.
    EXPECT_EQ(stack.top, &stack.stack[29]);
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(gxmathtest::matricesEqual(stack.stack[i], translation(static_cast<float>(i)))) << "item " << i;
    }
}

TEST_F(mxMat4StackTest, PopExposesTheItemBelow)
{
    const mxMat4 a = translation(1);
    const mxMat4 b = translation(2);
    km_mat4_stack_push(&stack, &a);
    km_mat4_stack_push(&stack, &b);
    EXPECT_TRUE(gxmathtest::matricesEqual(*stack.top, b));

    // Pop leaves its second argument unwritten: the marker 9 is still there after b has been
    // removed.
    mxMat4 untouched = translation(9);
    km_mat4_stack_pop(&stack, &untouched);
    EXPECT_EQ(stack.item_count, 1);
    EXPECT_TRUE(gxmathtest::matricesEqual(*stack.top, a));
    EXPECT_TRUE(gxmathtest::matricesEqual(untouched, translation(9)));

    km_mat4_stack_pop(&stack, nullptr);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.top, nullptr);
}

TEST_F(mxMat4StackTest, PopOfAnEmptyStackKeepsItEmpty)
{
    // Popping at zero must not take the count to -1, or the next push would miss index 0.
    km_mat4_stack_pop(&stack, nullptr);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.top, nullptr);
    const mxMat4 a = translation(1);
    km_mat4_stack_push(&stack, &a);
    EXPECT_EQ(stack.item_count, 1);
    EXPECT_EQ(stack.top, &stack.stack[0]);
}

TEST_F(mxMat4StackTest, ReleaseEmptiesTheStack)
{
    const mxMat4 a = translation(1);
    km_mat4_stack_push(&stack, &a);
    km_mat4_stack_release(&stack);
    EXPECT_EQ(stack.capacity, 0);
    EXPECT_EQ(stack.item_count, 0);
    EXPECT_EQ(stack.top, nullptr);
    EXPECT_EQ(stack.stack, nullptr);
    km_mat4_stack_initialize(&stack);  // TearDown releases again
}

}  // namespace
