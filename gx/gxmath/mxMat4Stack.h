#ifndef GX_GXMATH_MXMAT4STACK_H
#define GX_GXMATH_MXMAT4STACK_H

#include "gx/gxmath/mxMat4.h"

// A growable stack of matrices in one heap array; top points at the last
// item (null while the stack is empty or released).
struct km_mat4_stack {
    int capacity;
    int item_count;
    mxMat4* top;
    mxMat4* stack;
};

// Empty, with room for 30 matrices.
void km_mat4_stack_initialize(km_mat4_stack* stack);
// Copies m onto the stack; the storage grows by 50 matrices when it fills.
void km_mat4_stack_push(km_mat4_stack* stack, const mxMat4* m);
// Drops the top item; an empty stack stays empty. The second argument is
// not written.
void km_mat4_stack_pop(km_mat4_stack* stack, mxMat4* pOut);
void km_mat4_stack_release(km_mat4_stack* stack);

#endif
