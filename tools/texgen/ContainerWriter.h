#ifndef TOOLS_TEXGEN_CONTAINERWRITER_H
#define TOOLS_TEXGEN_CONTAINERWRITER_H

#include <cstdint>
#include <string>

namespace texgen {

// How one output wraps the payload (see main.cpp for the description words).
struct Container {
    enum Kind { Plain, GZip, Ccz, Base64 } kind = Plain;
    int level = 9;                  // zlib level of gzip, ccz and gzip-in-base64
    bool enciphered = false;        // ccz: "CCZp" and the key stream
    std::string signature;          // ccz: overrides "CCZ!" / "CCZp"
    uint32_t compression = 0;       // ccz header fields
    uint32_t version = 0;
    bool hasLength = false;         // ccz: header length instead of the payload's
    uint32_t length = 0;
    bool gzipFirst = false;         // base64 of the gzip-compressed payload
    size_t wrap = 0;                // base64: a line break every wrap characters
    bool hasKeep = false;           // keep only the first keep bytes of the file
    size_t keep = 0;
    size_t drop = 0;                // then drop this many bytes from the end
};

// The file bytes of the payload in the container. Exits with a message when
// zlib fails.
std::string wrapPayload(const std::string& payload, const Container& container, const uint32_t key[4]);

}  // namespace texgen

#endif
