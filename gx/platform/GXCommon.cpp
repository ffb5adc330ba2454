/*
 * Sends log text to standard output; plain, debug and message-box lines share one formatter, while
 * script text is printed unprefixed.
 */
#include "gx/platform/GXCommon.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gx {

namespace {

void logLine(const char* format, va_list args)
{
    char buffer[kMaxLogLength + 1] = {};
    // vsnprintf cuts longer messages at the given size and still ends them with a null.
    vsnprintf(buffer, kMaxLogLength, format, args);
    std::printf("GX: %s\n", buffer);
    // Flushing each line keeps it from being lost in the buffer on a crash.
    std::fflush(stdout);
}

}  // namespace

void GXLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(format, args);
    va_end(args);
}

bool GXLogDebugEnabled()
{
    const char* level = std::getenv("VELMORA_LOG");
    return level && std::strcmp(level, "debug") == 0;
}

void GXLogDebug(const char* format, ...)
{
    if (!GXLogDebugEnabled())
        return;
    va_list args;
    va_start(args, format);
    logLine(format, args);
    va_end(args);
}

void GXMessageBox(const char* message, const char* title)
{
    GXLog("%s: %s", title ? title : "", message ? message : "");
}

void GXLuaLog(const char* text)
{
    std::printf("%s\n", text ? text : "");
    std::fflush(stdout);
}

}  // namespace gx
