/*
 * Helpers for matrix tests that build an mxMat4 from literals and compare two of them element by
 * element, with a gtest result naming the first mismatch.
 */
#ifndef TESTS_GX_GXMATH_MATRIXEXPECT_H
#define TESTS_GX_GXMATH_MATRIXEXPECT_H

#include <gtest/gtest.h>

#include <initializer_list>

#include "gx/gxmath/mxMat4.h"

namespace gxmathtest {

// Builds a matrix from its 16 elements in storage (column-major) order.
inline mxMat4 matrix(std::initializer_list<float> elements)
{
    // Elements not given stay zero; at most 16 may be given.
    mxMat4 m = {};
    int i = 0;
    for (float value : elements) {
        m.mat[i++] = value;
    }
    return m;
}

inline mxMat4 identity()
{
    mxMat4 m;
    return *mxMat4Identity(&m);
}

inline ::testing::AssertionResult matricesNear(const mxMat4& actual, const mxMat4& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i) {
        const float difference = actual.mat[i] - expected.mat[i];
        // Phrased as a negated range check so that a NaN, which fails every comparison, counts as
        // a mismatch.
        if (!(difference <= tolerance && -difference <= tolerance)) {
            return ::testing::AssertionFailure()
                   << "element " << i << " (row " << i % 4 << ", column " << i / 4 << "): expected "
                   << expected.mat[i] << ", got " << actual.mat[i];
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult matricesEqual(const mxMat4& actual, const mxMat4& expected)
{
    // Zero tolerance still treats 0 and -0 as equal.
    return matricesNear(actual, expected, 0.0f);
}

}  // namespace gxmathtest

#endif
