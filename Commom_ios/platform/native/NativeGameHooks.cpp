/*
 * Holds the one set of hooks that all callers share, created at the first call.
 */
#include "Commom_ios/platform/native/NativeGameHooks.h"

NativeGameHooks& GetNativeGameHooks()
{
    static NativeGameHooks hooks;
    return hooks;
}
