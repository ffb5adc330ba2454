/*
 * Provides three independent conversions for output text and bytes: deflate compression through
 * zlib, Base64, and XML escaping. Each takes its whole input at once and returns a new string;
 * only the compression can fail, and it then ends the program.
 */
#include "tools/texgen/Encoding.h"

#include <zlib.h>  // Required for: deflateInit2, deflate, deflateEnd

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace texgen {

std::string deflateBytes(const std::string& in, int level, int windowBits)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        std::fprintf(stderr, "deflateInit2 failed\n");
        std::exit(1);
    }
    // deflateBound needs the initialised stream, as the bound depends on its settings. Room for
    // the worst case lets one deflate call with Z_FINISH complete the stream, so a result other
    // than Z_STREAM_END counts as failure.
    std::string out(deflateBound(&stream, in.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        std::fprintf(stderr, "deflate failed\n");
        std::exit(1);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64Text(const std::string& bytes, size_t wrap)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    size_t column = 0;
    auto put = [&](char c) {
        // Breaks before the character that would overflow the line, so the text never ends in a
        // line break. Padding counts towards the column too.
        if (wrap != 0 && column == wrap) {
            text += '\n';
            column = 0;
        }
        text += c;
        ++column;
    };
    // Packs three bytes into 24 bits and writes them as four 6-bit digits. A lone "A" (0x41) gives
    // the group 0x410000, digits 16 and 16, and so "QQ==".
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

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    // Going through the input once keeps the ampersands of inserted entities from being escaped
    // again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace texgen
