/*
 * Wraps a payload as plain bytes, gzip, a ccz file or Base64 text, then optionally shortens the
 * result. wrapPayload picks the form and leaves the ccz header and enciphering to cczFile. The key
 * is read only for an enciphered ccz.
 */
#include "tools/texgen/ContainerWriter.h"

#include "tools/texgen/Encoding.h"
#include "tools/texgen/KeyStream.h"

namespace texgen {

namespace {

// Appends the low bytes of value, highest first: 0x1234 in 2 bytes gives 12 34.
void putBigEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::string cczFile(const std::string& payload, const Container& container, const uint32_t key[4])
{
    std::string out = container.signature.empty() ? (container.enciphered ? "CCZp" : "CCZ!") : container.signature;
    putBigEndian(out, container.compression, 2);
    putBigEndian(out, container.version, 2);
    putBigEndian(out, 0, 4);
    putBigEndian(out, container.hasLength ? container.length : static_cast<uint32_t>(payload.size()), 4);
    out += deflateBytes(payload, container.level, kZlibWindowBits);
    if (container.enciphered) {
        // Runs last because it works on the finished bytes. With a four-byte signature, offset 12
        // is the length field, so that field is enciphered along with the compressed data.
        applyKeyStream(out, 12, key);
    }
    return out;
}

}  // namespace

std::string wrapPayload(const std::string& payload, const Container& container, const uint32_t key[4])
{
    std::string out;
    switch (container.kind) {
    case Container::Plain: out = payload; break;
    case Container::GZip: out = deflateBytes(payload, container.level, kGZipWindowBits); break;
    case Container::Ccz: out = cczFile(payload, container, key); break;
    case Container::Base64:
        out = base64Text(container.gzipFirst ? deflateBytes(payload, container.level, kGZipWindowBits) : payload,
                         container.wrap);
        break;
    }
    // Keep applies before drop: keep 10 and drop 3 leave 7 bytes of a longer file. A drop of the
    // whole size or more leaves it empty.
    if (container.hasKeep && container.keep < out.size()) {
        out.resize(container.keep);
    }
    out.resize(container.drop < out.size() ? out.size() - container.drop : 0);
    return out;
}

}  // namespace texgen
