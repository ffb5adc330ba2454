#include "tools/texgen/ContainerWriter.h"

#include "tools/texgen/KeyStream.h"

#include <zlib.h>  // Required for: deflateInit2, deflate, deflateEnd

#include <cstdio>
#include <cstdlib>

namespace texgen {

namespace {

// windowBits 15 writes a zlib stream, 15 + 16 a gzip stream.
std::string deflateBytes(const std::string& in, int level, int windowBits)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        std::fprintf(stderr, "texgen: deflateInit2 failed\n");
        std::exit(1);
    }
    std::string out(deflateBound(&stream, in.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        std::fprintf(stderr, "texgen: deflate failed\n");
        std::exit(1);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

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
    out += deflateBytes(payload, container.level, 15);
    if (container.enciphered) {
        applyKeyStream(out, 12, key);
    }
    return out;
}

std::string base64Text(const std::string& bytes, size_t wrap)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    size_t column = 0;
    auto put = [&](char c) {
        if (wrap != 0 && column == wrap) {
            text += '\n';
            column = 0;
        }
        text += c;
        ++column;
    };
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        uint32_t group = uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) {
            group |= uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        put(alphabet[group >> 18]);
        put(alphabet[(group >> 12) & 63]);
        put(left > 1 ? alphabet[(group >> 6) & 63] : '=');
        put(left > 2 ? alphabet[group & 63] : '=');
    }
    return text;
}

}  // namespace

std::string wrapPayload(const std::string& payload, const Container& container, const uint32_t key[4])
{
    std::string out;
    switch (container.kind) {
    case Container::Plain: out = payload; break;
    case Container::GZip: out = deflateBytes(payload, container.level, 15 + 16); break;
    case Container::Ccz: out = cczFile(payload, container, key); break;
    case Container::Base64:
        out = base64Text(container.gzipFirst ? deflateBytes(payload, container.level, 15 + 16) : payload,
                         container.wrap);
        break;
    }
    if (container.hasKeep && container.keep < out.size()) {
        out.resize(container.keep);
    }
    out.resize(container.drop < out.size() ? out.size() - container.drop : 0);
    return out;
}

}  // namespace texgen
