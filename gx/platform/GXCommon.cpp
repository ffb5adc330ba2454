#include "gx/platform/GXCommon.h"

#include <cstdarg>
#include <cstdio>

namespace gx {

void GXLog(const char* format, ...)
{
    char buffer[kMaxLogLength + 1] = {};
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, kMaxLogLength, format, args);
    va_end(args);
    std::printf("GX: %s\n", buffer);
    std::fflush(stdout);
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
