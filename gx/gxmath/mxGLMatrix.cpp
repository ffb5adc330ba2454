/*
 * Keeps three matrix stacks and a pointer to the current one as file-wide state behind GL-style
 * calls. Entry points other than mxGLFreeAll first make sure the stacks exist, then work on the
 * top of the current stack. Translate, rotate and scale build a matrix and multiply it onto that
 * top.
 */
#include "gx/gxmath/mxGLMatrix.h"

#include <initializer_list>

#include "gx/gxmath/mxMat4Stack.h"
#include "gx/gxmath/mxUtility.h"
#include "gx/platform/GXCommon.h"

namespace {

km_mat4_stack modelviewStack;
km_mat4_stack projectionStack;
km_mat4_stack textureStack;
km_mat4_stack* currentStack = nullptr;
bool initialized = false;

void lazyInitialize()
{
    if (initialized) {
        return;
    }
    mxMat4 identity;
    mxMat4Identity(&identity);
    // Each stack gets a bottom identity, so its top is never null once this has run.
    for (km_mat4_stack* stack : {&modelviewStack, &projectionStack, &textureStack}) {
        km_mat4_stack_initialize(stack);
        km_mat4_stack_push(stack, &identity);
    }
    currentStack = &modelviewStack;
    initialized = true;
}

km_mat4_stack* stackOfMode(unsigned int mode)
{
    switch (mode) {
        case KM_GL_MODELVIEW:
            return &modelviewStack;
        case KM_GL_PROJECTION:
            return &projectionStack;
        case KM_GL_TEXTURE:
            return &textureStack;
        default:
            // Null tells the callers to ignore an unknown mode.
            return nullptr;
    }
}

void multiplyTop(const mxMat4* m)
{
    lazyInitialize();
    // The new matrix goes on the right, so with column vectors the transform given last acts on a
    // vertex first.
    mxMat4Multiply(currentStack->top, currentStack->top, m);
}

}  // namespace

void mxGLMatrixMode(unsigned int mode)
{
    lazyInitialize();
    if (km_mat4_stack* stack = stackOfMode(mode)) {
        currentStack = stack;
    }
}

void mxGLPushMatrix()
{
    lazyInitialize();
    // The source lies in the stack's own storage; this works because the push copies it before any
    // growth frees that storage.
    km_mat4_stack_push(currentStack, currentStack->top);
}

void mxGLPopMatrix()
{
    lazyInitialize();
    // Keeping the bottom matrix means every other call always has a top.
    if (currentStack->item_count <= 1) {
        gx::GXLog("mxGLPopMatrix: refused to pop the last matrix of the stack");
        return;
    }
    km_mat4_stack_pop(currentStack, nullptr);
}

void mxGLLoadIdentity()
{
    lazyInitialize();
    mxMat4Identity(currentStack->top);
}

void mxGLLoadMatrix(const mxMat4* pIn)
{
    lazyInitialize();
    mxMat4Assign(currentStack->top, pIn);
}

void mxGLMultMatrix(const mxMat4* pIn)
{
    multiplyTop(pIn);
}

void mxGLGetMatrix(unsigned int mode, mxMat4* pOut)
{
    lazyInitialize();
    // Reads the stack of any known mode without changing which one is current.
    if (km_mat4_stack* stack = stackOfMode(mode)) {
        mxMat4Assign(pOut, stack->top);
    }
}

void mxGLTranslatef(float x, float y, float z)
{
    mxMat4 translation;
    multiplyTop(mxMat4Translation(&translation, x, y, z));
}

void mxGLRotatef(float angle, float x, float y, float z)
{
    // The axis must not be the zero vector, as it gets normalized by its length.
    mxVec3 axis;
    mxVec3Fill(&axis, x, y, z);
    mxMat4 rotation;
    multiplyTop(mxMat4RotationAxisAngle(&rotation, &axis, mxDegreesToRadians(angle)));
}

void mxGLScalef(float x, float y, float z)
{
    mxMat4 scaling;
    multiplyTop(mxMat4Scaling(&scaling, x, y, z));
}

void mxGLFreeAll()
{
    if (!initialized) {
        return;
    }
    km_mat4_stack_release(&modelviewStack);
    km_mat4_stack_release(&projectionStack);
    km_mat4_stack_release(&textureStack);
    currentStack = nullptr;
    // Clearing the flag makes the next call rebuild the stacks instead of using released storage.
    initialized = false;
}
