#ifndef GX_PLATFORM_GXCOMMON_H
#define GX_PLATFORM_GXCOMMON_H

namespace gx {

// Longest text one log line carries; the rest is cut.
constexpr int kMaxLogLength = 16 * 1024;

// Writes "GX: " and the formatted message as one line to standard output.
// Never pass outside text as the format: use GXLog("%s", text).
void GXLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether the engine's own debug lines are wanted: the environment's
// VELMORA_LOG is "debug". Asked at every line, so a test may switch it.
bool GXLogDebugEnabled();

// GXLog, only when GXLogDebugEnabled(): lines a developer follows, not a player.
void GXLogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Stands in for a platform alert: logs the title and the message as one
// "GX: " line (a null pointer gives no text) and returns at once.
void GXMessageBox(const char* message, const char* title);

// Writes a script's text and a line end to standard output, with no prefix.
void GXLuaLog(const char* text);

}  // namespace gx

#endif
