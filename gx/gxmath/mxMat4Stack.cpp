/*
 * A matrix stack in one heap array that is replaced by a larger one when it fills. After each push
 * at least one slot is free, which the next push relies on. Initialize must come before the first
 * push, also after a release.
 */
#include "gx/gxmath/mxMat4Stack.h"

#include <algorithm>

namespace {

constexpr int kInitialCapacity = 30;
constexpr int kGrowth = 50;

}  // namespace

void km_mat4_stack_initialize(km_mat4_stack* stack)
{
    stack->capacity = kInitialCapacity;
    stack->item_count = 0;
    stack->top = nullptr;
    stack->stack = new mxMat4[kInitialCapacity];
}

void km_mat4_stack_push(km_mat4_stack* stack, const mxMat4* m)
{
    // m may be the old top: it is copied here, before the array can be replaced.
    stack->top = &stack->stack[stack->item_count];
    mxMat4Assign(stack->top, m);
    stack->item_count++;

    // Grow as soon as the last slot is taken, so the next push has room.
    if (stack->item_count >= stack->capacity) {
        // The 30th push takes the capacity from 30 to 80.
        const int capacity = stack->capacity + kGrowth;
        mxMat4* storage = new mxMat4[capacity];
        std::copy(stack->stack, stack->stack + stack->item_count, storage);
        delete[] stack->stack;
        stack->stack = storage;
        stack->capacity = capacity;
        // The old top pointed into the array just freed; pointers kept by callers are stale too.
        stack->top = &stack->stack[stack->item_count - 1];
    }
}

void km_mat4_stack_pop(km_mat4_stack* stack, mxMat4* /*pOut*/)
{
    if (stack->item_count == 0) {
        return;
    }
    stack->item_count--;
    stack->top = stack->item_count > 0 ? &stack->stack[stack->item_count - 1] : nullptr;
}

void km_mat4_stack_release(km_mat4_stack* stack)
{
    delete[] stack->stack;
    stack->stack = nullptr;
    stack->top = nullptr;
    stack->capacity = 0;
    stack->item_count = 0;
}
