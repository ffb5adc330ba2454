#ifndef GX_GXMATH_MXGLMATRIX_H
#define GX_GXMATH_MXGLMATRIX_H

#include "gx/gxmath/mxMat4.h"

// GL-style matrix state for a GL without fixed-function matrices: a
// model-view, a projection and a texture stack, each starting with one
// identity matrix, and a current stack (model-view at first). The stacks are
// built on first use and live on the GL thread only.

constexpr unsigned int KM_GL_MODELVIEW = 0x1700;
constexpr unsigned int KM_GL_PROJECTION = 0x1701;
constexpr unsigned int KM_GL_TEXTURE = 0x1702;

// Makes the stack of mode current; any other value is ignored.
void mxGLMatrixMode(unsigned int mode);
// Pushes a copy of the current top.
void mxGLPushMatrix();
// Drops the current top. The bottom matrix of a stack is never popped.
void mxGLPopMatrix();
void mxGLLoadIdentity();
void mxGLLoadMatrix(const mxMat4* pIn);
// top = top × pIn.
void mxGLMultMatrix(const mxMat4* pIn);
// Copies the top of the stack of mode into pOut; any other mode writes nothing.
void mxGLGetMatrix(unsigned int mode, mxMat4* pOut);
void mxGLTranslatef(float x, float y, float z);
// angle in degrees about the axis (x, y, z).
void mxGLRotatef(float angle, float x, float y, float z);
void mxGLScalef(float x, float y, float z);
// Frees the three stacks; the next call builds them afresh.
void mxGLFreeAll();

#endif
