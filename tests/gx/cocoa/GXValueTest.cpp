/*
 * Checks that the boxed integer, boolean, float and double return the exact value they were made
 * with, and that they keep the base behaviour for copy() and isEqual().
 */
#include "gx/cocoa/GXBool.h"
#include "gx/cocoa/GXDouble.h"
#include "gx/cocoa/GXFloat.h"
#include "gx/cocoa/GXInteger.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace gx;
using gxtest::CocoaTest;

using ValueTest = CocoaTest;

TEST_F(ValueTest, BoxedValuesHoldTheirValueAndCannotBeCopied)
{
    GXInteger* integer = GXInteger::create(-12);
    GXBool* flag = GXBool::create(true);
    GXFloat* single = GXFloat::create(1.5f);
    GXDouble* twice = GXDouble::create(0.1);
    // Plain equality without tolerance is right here, since boxing must not convert: the double
    // 0.1 would change if it passed through a float.
    EXPECT_EQ(integer->getValue(), -12);
    EXPECT_TRUE(flag->getValue());
    EXPECT_EQ(single->getValue(), 1.5f);
    EXPECT_EQ(twice->getValue(), 0.1);
    EXPECT_EQ(integer->retainCount(), 1u);
    // The casts give the list one common element type, which the loop needs to deduce it.
    for (GXObject* value : {static_cast<GXObject*>(integer), static_cast<GXObject*>(flag),
                            static_cast<GXObject*>(single), static_cast<GXObject*>(twice)}) {
        EXPECT_EQ(value->copy(), nullptr);
        // Each pass compares with a new GXInteger of value -12. In the first pass even the value
        // matches, yet the answer is false because the objects differ.
        EXPECT_FALSE(value->isEqual(GXInteger::create(-12))) << "identity only";
    }
}

}  // namespace
