#ifndef TOOLS_TEXGEN_ENCODING_H
#define TOOLS_TEXGEN_ENCODING_H

#include <string>

namespace texgen {

// Stream kinds of deflateBytes: zlib-wrapped or gzip-wrapped.
constexpr int kZlibWindowBits = 15;
constexpr int kGZipWindowBits = 15 + 16;

// The bytes deflated at the zlib level into a zlib or gzip stream. Exits with
// a message when zlib fails.
std::string deflateBytes(const std::string& in, int level, int windowBits);

// Standard Base64 with "=" padding; a line break every wrap characters (none
// for 0).
std::string base64Text(const std::string& bytes, size_t wrap = 0);

// The text with & < > and " written as XML entities, fit for element text
// and quoted attribute values.
std::string xmlEscaped(const std::string& text);

}  // namespace texgen

#endif
