#ifndef GX_ACTIONS_GXACTIONCHAIN_H
#define GX_ACTIONS_GXACTIONCHAIN_H

#include "gx/actions/ExtraAction.h"
#include "gx/actions/GXAction.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXCommon.h"

#include <cstdarg>

namespace gx {

// Sequences and spawns of many actions are chains of pairs, ((a, b), c)...,
// made by Pair::createWithTwoActions; a single action is paired with an
// ExtraAction so that the result is always a Pair.

// The actions after first, up to a null, are read from rest.
template <class Pair>
Pair* gxChainActions(GXFiniteTimeAction* first, va_list rest)
{
    if (!first)
        return nullptr;
    GXFiniteTimeAction* result = first;
    int count = 1;
    while (GXFiniteTimeAction* next = va_arg(rest, GXFiniteTimeAction*)) {
        result = Pair::createWithTwoActions(result, next);
        ++count;
    }
    if (count == 1)
        return Pair::createWithTwoActions(first, ExtraAction::create());
    return static_cast<Pair*>(result);
}

// what names the kind of chain in the refusal of a null or empty array.
template <class Pair>
Pair* gxChainActions(GXArray* actions, const char* what)
{
    if (!actions || actions->count() == 0) {
        GXLog("a %s needs actions, got %s array", what, actions ? "an empty" : "a null");
        return nullptr;
    }
    GXFiniteTimeAction* first = static_cast<GXFiniteTimeAction*>(actions->objectAtIndex(0));
    if (actions->count() == 1)
        return Pair::createWithTwoActions(first, ExtraAction::create());
    GXFiniteTimeAction* result = first;
    for (unsigned int i = 1; i < actions->count() && result; ++i)
        result = Pair::createWithTwoActions(result, static_cast<GXFiniteTimeAction*>(actions->objectAtIndex(i)));
    return static_cast<Pair*>(result);
}

}  // namespace gx

#endif
