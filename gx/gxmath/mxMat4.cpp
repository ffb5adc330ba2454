/*
 * Builds, multiplies and inverts 4x4 column-major matrices for column vectors. The builders fill
 * pOut directly, while the product and the inverse work in locals and write pOut at the end, which
 * lets it double as an input. The look-at matrix is composed from the translation builder and the
 * product.
 */
#include "gx/gxmath/mxMat4.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "gx/gxmath/mxUtility.h"

namespace {

// Lets the inverse be written in rows and columns over column-major storage.
float& at(mxMat4& m, int row, int column)
{
    return m.mat[column * 4 + row];
}

}  // namespace

mxMat4* mxMat4Identity(mxMat4* pOut)
{
    std::memset(pOut->mat, 0, sizeof(pOut->mat));
    pOut->mat[0] = pOut->mat[5] = pOut->mat[10] = pOut->mat[15] = 1.0f;
    return pOut;
}

mxMat4* mxMat4Assign(mxMat4* pOut, const mxMat4* pIn)
{
    if (pOut != pIn) {
        *pOut = *pIn;
    }
    return pOut;
}

mxMat4* mxMat4Multiply(mxMat4* pOut, const mxMat4* pM1, const mxMat4* pM2)
{
    // Into a temporary first, so pOut may be an input. Column c of the product
    // is the columns of m1 weighted by column c of m2, summed k = 0..3.
    const float* a = pM1->mat;
    const float* b = pM2->mat;
    mxMat4 product;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            product.mat[c * 4 + r] = a[r] * b[c * 4] + a[4 + r] * b[c * 4 + 1] + a[8 + r] * b[c * 4 + 2] +
                                     a[12 + r] * b[c * 4 + 3];
        }
    }
    *pOut = product;
    return pOut;
}

mxMat4* mxMat4Inverse(mxMat4* pOut, const mxMat4* pM)
{
    // Gauss-Jordan elimination with full pivoting; A is inverted in place, B
    // carries the identity through the same row operations.
    mxMat4 a = *pM;
    mxMat4 b;
    mxMat4Identity(&b);
    bool usedColumn[4] = {false, false, false, false};
    // Remembers where each pivot was found, so the row swaps can be undone at the end.
    int pivotRows[4];
    int pivotColumns[4];

    for (int step = 0; step < 4; ++step) {
        int row = 0;
        int column = 0;
        float largest = 0.0f;
        for (int j = 0; j < 4; ++j) {
            // A used pivot sits on the diagonal, so one flag rules out both the row and the column
            // of that index.
            if (usedColumn[j]) {
                continue;
            }
            for (int k = 0; k < 4; ++k) {
                // A later element wins a tie.
                if (!usedColumn[k] && std::fabs(at(a, j, k)) >= largest) {
                    largest = std::fabs(at(a, j, k));
                    row = j;
                    column = k;
                }
            }
        }
        usedColumn[column] = true;
        // Brings the pivot onto the diagonal, where the steps below expect it.
        if (row != column) {
            for (int l = 0; l < 4; ++l) {
                std::swap(at(a, row, l), at(a, column, l));
                std::swap(at(b, row, l), at(b, column, l));
            }
        }
        pivotRows[step] = row;
        pivotColumns[step] = column;

        // The search accepts zero, so if only zeros remain the pivot is 0 and the matrix is
        // singular. pOut hasn't been written yet.
        if (at(a, column, column) == 0.0f) {
            return nullptr;
        }
        const float inverse = 1.0f / at(a, column, column);
        // Writing 1 before scaling leaves the inverse's entry in place: a pivot of 4 becomes 1,
        // then 0.25.
        at(a, column, column) = 1.0f;
        for (int l = 0; l < 4; ++l) {
            at(a, column, l) *= inverse;
            at(b, column, l) *= inverse;
        }
        for (int other = 0; other < 4; ++other) {
            if (other == column) {
                continue;
            }
            // Saved before the entry is cleared, since the loop below still needs it. The cleared
            // entry then collects the inverse's value.
            const float factor = at(a, other, column);
            at(a, other, column) = 0.0f;
            for (int l = 0; l < 4; ++l) {
                at(a, other, l) -= at(a, column, l) * factor;
                at(b, other, l) -= at(b, column, l) * factor;
            }
        }
    }
    // Undo the row swaps as column swaps, last first.
    for (int step = 3; step >= 0; --step) {
        // Swapping two rows of a matrix swaps the same two columns of its inverse.
        if (pivotRows[step] != pivotColumns[step]) {
            for (int k = 0; k < 4; ++k) {
                std::swap(at(a, k, pivotRows[step]), at(a, k, pivotColumns[step]));
            }
        }
    }
    *pOut = a;
    return pOut;
}

mxMat4* mxMat4Translation(mxMat4* pOut, float x, float y, float z)
{
    mxMat4Identity(pOut);
    pOut->mat[12] = x;
    pOut->mat[13] = y;
    pOut->mat[14] = z;
    return pOut;
}

mxMat4* mxMat4Scaling(mxMat4* pOut, float x, float y, float z)
{
    std::memset(pOut->mat, 0, sizeof(pOut->mat));
    pOut->mat[0] = x;
    pOut->mat[5] = y;
    pOut->mat[10] = z;
    pOut->mat[15] = 1.0f;
    return pOut;
}

// Sums c × identity, k × the axis' outer product and s × its cross-product matrix. For axis z and
// a quarter turn, c = 0 and s = k = 1, so m[1] = 1 and m[4] = -1: x turns onto y, counterclockwise
// seen from +z.
mxMat4* mxMat4RotationAxisAngle(mxMat4* pOut, const mxVec3* axis, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float k = 1.0f - c;
    mxVec3 u;
    // Without unit length the result would scale as well as rotate.
    mxVec3Normalize(&u, axis);
    float* m = pOut->mat;
    m[0] = c + k * u.x * u.x;
    m[1] = s * u.z + k * u.x * u.y;
    m[2] = k * u.x * u.z - s * u.y;
    m[3] = 0.0f;
    m[4] = k * u.x * u.y - s * u.z;
    m[5] = c + k * u.y * u.y;
    m[6] = s * u.x + k * u.y * u.z;
    m[7] = 0.0f;
    m[8] = s * u.y + k * u.x * u.z;
    m[9] = k * u.y * u.z - s * u.x;
    m[10] = c + k * u.z * u.z;
    m[11] = 0.0f;
    m[12] = 0.0f;
    m[13] = 0.0f;
    m[14] = 0.0f;
    m[15] = 1.0f;
    return pOut;
}

mxMat4* mxMat4PerspectiveProjection(mxMat4* pOut, float fovY, float aspect, float zNear, float zFar)
{
    const float r = mxDegreesToRadians(fovY / 2);
    const float deltaZ = zFar - zNear;
    const double sine = std::sin(static_cast<double>(r));
    // Checked before pOut is touched, as all three end up in a divisor.
    if (deltaZ == 0.0f || sine == 0.0 || aspect == 0.0f) {
        return nullptr;
    }
    const double cotangent = std::cos(static_cast<double>(r)) / sine;
    std::memset(pOut->mat, 0, sizeof(pOut->mat));
    pOut->mat[0] = static_cast<float>(cotangent / aspect);
    pOut->mat[5] = static_cast<float>(cotangent);
    pOut->mat[10] = -(zFar + zNear) / deltaZ;
    // Puts -z into w, so the later division by w shrinks distant points. With zNear 1 and zFar 3,
    // mat[10] is -2 and mat[14] is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    pOut->mat[11] = -1.0f;
    pOut->mat[14] = -2 * zNear * zFar / deltaZ;
    return pOut;
}

// Maps each range onto -1 to 1: with left 0 and right 480, mat[0] is 2 / 480 and mat[12] is -1, so
// x = 480 lands on 1. The two bounds of a pair must differ, as their difference is a divisor.
mxMat4* mxMat4OrthographicProjection(mxMat4* pOut, float left, float right, float bottom, float top,
                                     float nearVal, float farVal)
{
    std::memset(pOut->mat, 0, sizeof(pOut->mat));
    pOut->mat[0] = 2 / (right - left);
    pOut->mat[5] = 2 / (top - bottom);
    pOut->mat[10] = -2 / (farVal - nearVal);
    pOut->mat[12] = -((right + left) / (right - left));
    pOut->mat[13] = -((top + bottom) / (top - bottom));
    pOut->mat[14] = -((farVal + nearVal) / (farVal - nearVal));
    pOut->mat[15] = 1.0f;
    return pOut;
}

// The eye must differ from the centre and the up vector must not be parallel to the view
// direction, or a zero vector would be normalized.
mxMat4* mxMat4LookAt(mxMat4* pOut, const mxVec3* pEye, const mxVec3* pCenter, const mxVec3* pUp)
{
    mxVec3 f;
    mxVec3Subtract(&f, pCenter, pEye);
    mxVec3Normalize(&f, &f);
    mxVec3 up;
    mxVec3Normalize(&up, pUp);
    mxVec3 s;
    mxVec3Cross(&s, &f, &up);
    // The view direction and up need not be at right angles, so their cross product can be shorter
    // than 1. u needs no such step, being the product of two perpendicular unit vectors.
    mxVec3Normalize(&s, &s);
    mxVec3 u;
    mxVec3Cross(&u, &s, &f);

    mxMat4 view;
    mxMat4Identity(&view);
    view.mat[0] = s.x;
    view.mat[4] = s.y;
    view.mat[8] = s.z;
    view.mat[1] = u.x;
    view.mat[5] = u.y;
    view.mat[9] = u.z;
    // The view direction is negated because the camera looks along -z.
    view.mat[2] = -f.x;
    view.mat[6] = -f.y;
    view.mat[10] = -f.z;

    mxMat4 translate;
    mxMat4Translation(&translate, -pEye->x, -pEye->y, -pEye->z);
    // The translation acts first and moves the eye to the origin, about which the view then
    // rotates.
    return mxMat4Multiply(pOut, &view, &translate);
}
