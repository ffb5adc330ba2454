#include "gx/support/GXUTF8.h"

#include "gx/platform/GXCommon.h"

#include <cstddef>
#include <cstring>

namespace gx {

namespace {

// Bytes in a character, by its first byte. Continuation bytes and the
// invalid 0xFE and 0xFF count as one byte, decoded as 0xFFFF.
int sequenceLength(unsigned char first)
{
    if (first < 0xC0) return 1;
    if (first < 0xE0) return 2;
    if (first < 0xF0) return 3;
    if (first < 0xF8) return 4;
    if (first < 0xFC) return 5;
    if (first < 0xFE) return 6;
    return 1;
}

// Number of bytes of the character at text[position] when it lies wholly
// inside the text, else 0. The text ends at a 0 byte or at limit bytes
// (limit < 0: no limit).
int characterAt(const unsigned char* text, int position, int limit)
{
    if (text[position] == 0 || (limit >= 0 && position >= limit)) {
        return 0;
    }
    const int length = sequenceLength(text[position]);
    for (int i = 1; i < length; ++i) {
        if (text[position + i] == 0 || (limit >= 0 && position + i >= limit)) {
            return 0;
        }
    }
    return length;
}

unsigned short decode(const unsigned char* bytes, int length)
{
    const unsigned char first = bytes[0];
    if (first < 0x80) {
        return first;
    }
    if (length == 1) {
        return 0xFFFF;
    }
    // 110xxxxx keeps 5 bits, 1110xxxx 4, ... 1111110x 1.
    unsigned int value = first & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) {
            return 0xFFFF;
        }
        value = value * 64 + (bytes[i] & 0x3F);
    }
    return static_cast<unsigned short>(value & 0xFFFF);
}

// The bytes a well-formed character starting with lead may have second: a
// narrower range than 0x80-0xBF rules out overlong forms, surrogates and
// values past U+10FFFF. false for a byte that cannot lead.
bool secondByteRange(unsigned char lead, int* extra, unsigned char* low, unsigned char* high)
{
    *low = 0x80;
    *high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        *extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        *extra = 2;
        if (lead == 0xE0)
            *low = 0xA0;
        else if (lead == 0xED)
            *high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        *extra = 3;
        if (lead == 0xF0)
            *low = 0x90;
        else if (lead == 0xF4)
            *high = 0x8F;
    } else {
        return false;
    }
    return true;
}

void appendUtf8(char32_t c, std::string* out)
{
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::vector<char32_t> gx_utf8_decode(const char* str, int* invalidCount)
{
    std::vector<char32_t> out;
    int invalid = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(str);
    while (*p) {
        if (*p < 0x80) {
            out.push_back(*p++);
            continue;
        }
        int extra = 0;
        unsigned char low = 0, high = 0;
        if (!secondByteRange(*p, &extra, &low, &high)) {
            // A stray continuation byte or one that never leads: itself alone.
            out.push_back(0xFFFD);
            ++invalid;
            ++p;
            continue;
        }
        char32_t c = *p & (0x3F >> extra);
        int taken = 1;
        for (; taken <= extra; ++taken) {
            const unsigned char next = p[taken];
            if (next < low || next > high)
                break;
            c = (c << 6) | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (taken <= extra) {
            // The longest start of a character is replaced; the byte that broke
            // it (the terminator among them) is read afresh.
            out.push_back(0xFFFD);
            ++invalid;
        } else {
            out.push_back(c);
        }
        p += taken;
    }
    if (invalidCount)
        *invalidCount = invalid;
    return out;
}

std::string gx_utf8_repaired(const char* str)
{
    std::string out;
    for (char32_t c : gx_utf8_decode(str))
        appendUtf8(c, &out);
    return out;
}

void gx_utf8_report_label_text(const char* str)
{
    int invalid = 0;
    gx_utf8_decode(str, &invalid);
    if (invalid > 0)
        GXLog("a label's text of %zu bytes is not valid UTF-8; its %d invalid sequence(s) show as U+FFFD",
              std::strlen(str), invalid);
}

int gx_wcslen(const unsigned short* str)
{
    int length = 0;
    while (str[length] != 0) {
        ++length;
    }
    return length;
}

bool isspace_unicode(unsigned short c)
{
    return (c >= 9 && c <= 13) || c == 32 || c == 133 || c == 160 || c == 5760 || (c >= 8192 && c <= 8202) ||
           c == 8232 || c == 8233 || c == 8239 || c == 8287 || c == 12288;
}

int gx_utf8_find_last_not_char(std::vector<unsigned short> str, unsigned short c)
{
    for (int i = static_cast<int>(str.size()) - 1; i >= 0; --i) {
        if (str[i] != c) {
            return i;
        }
    }
    return -1;
}

void gx_utf8_trim_ws(std::vector<unsigned short>* str)
{
    std::size_t end = str->size();
    while (end > 0 && isspace_unicode((*str)[end - 1])) {
        --end;
    }
    str->erase(str->begin() + end, str->end());
}

unsigned short* gx_utf8_to_utf16(const char* str, int length, int* outCount)
{
    const unsigned char* text = reinterpret_cast<const unsigned char*>(str);
    int count = 0;
    for (int position = 0, step; (step = characterAt(text, position, length)) > 0; position += step) {
        ++count;
    }
    unsigned short* units = new unsigned short[count + 1];
    int position = 0;
    for (int i = 0; i < count; ++i) {
        const int step = sequenceLength(text[position]);
        units[i] = decode(text + position, step);
        position += step;
    }
    units[count] = 0;
    if (outCount != nullptr) {
        *outCount = count;
    }
    return units;
}

std::vector<unsigned short> gx_utf16_vec_from_utf16_str(const unsigned short* str)
{
    return std::vector<unsigned short>(str, str + gx_wcslen(str));
}

}  // namespace gx
