/*
 * Cleans a UTF-8 text for display by decoding it to code points, swapping single characters, and
 * encoding it again. filterString drives the two converters and passes the text through a pair of
 * static buffers that its calls share, so a result must be used or copied before the next call.
 * The converters hold no state and can be called on their own. They cut a text that is too long
 * instead of reporting it, and their 0 result means a null pointer only.
 */
#include "libs/gamedata/src/Cast.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr int kFilterCodePoints = 20000;
// Must cover the worst case, since filterString gives unicode2utf8 no capacity: 19998 decoded
// characters of 3 bytes are 59994, and the encoded 0 and the final NUL make 59996. Raise it
// together with kFilterCodePoints.
constexpr int kFilterBytes = 60000;

// Allocated on the first filter and kept for the life of the process.
wchar_t* s_dbBufferUTF16 = nullptr;
char* s_dbBufferUTF8 = nullptr;

// Maps one code point to one code point, so the text keeps its length; 0xC9 becomes 'E', while
// lower-case letters and capitals not listed pass unchanged.
wchar_t frenchCapital(wchar_t c)
{
    switch (c) {
    case 0xC0:
    case 0xC2:
        return L'A';
    case 0xC7:
        return L'C';
    case 0xC8:
    case 0xC9:
    case 0xCA:
    case 0xCB:
        return L'E';
    case 0xCE:
    case 0xCF:
        return L'I';
    case 0xD4:
        return L'O';
    case 0xD9:
    case 0xDB:
        return L'U';
    default:
        return c;
    }
}

}  // namespace

int utf82unicode(const char* text, wchar_t* destination, int capacity)
{
    if (!text || !destination) {
        return 0;
    }
    if (capacity < 1) {
        return 1;
    }
    // With one or two elements the limit below would be negative or 0, so the result is an empty
    // text.
    if (capacity - 1 < 2) {
        destination[0] = 0;
        return 1;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t length = std::strlen(text);
    // Bytes a sequence needs beyond the end of the text count as 0.
    auto at = [&](size_t n) -> unsigned { return n < length ? bytes[n] : 0u; };
    // One element is for the terminator and one more stays unused: capacity 3 stores a single
    // character.
    const int limit = capacity - 2;
    int stored = 0;
    size_t pos = 0;
    while (pos < length && stored < limit) {
        const unsigned lead = bytes[pos];
        if (lead < 0x80) {
            destination[stored++] = static_cast<wchar_t>(lead);
            pos += 1;
        } else if ((lead & 0xE0) == 0xC0) {
            // For example C3 89 gives (0x03 << 6) | 0x09 = 0xC9.
            destination[stored++] = static_cast<wchar_t>(((lead & 0x1F) << 6) | (at(pos + 1) & 0x3F));
            pos += 2;
        } else if ((lead & 0xF0) == 0xE0) {
            // For example E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
            destination[stored++] =
                static_cast<wchar_t>(((lead & 0x0F) << 12) | ((at(pos + 1) & 0x3F) << 6) | (at(pos + 2) & 0x3F));
            pos += 3;
        } else {
            // Stray continuation bytes and leads from 0xF0 up are dropped one at a time, so a
            // four-byte character vanishes in four steps.
            pos += 1;
        }
    }
    destination[stored] = 0;
    return 1;
}

int unicode2utf8(const wchar_t* codes, int count, char* destination, int& byteCount)
{
    if (!codes || !destination) {
        return 0;
    }
    // With byteCount 10 the limit is 9 and at most 8 bytes are stored before the NUL. Without a
    // capacity, 6 bytes per code point is more than the 3 used at most, so nothing is cut.
    const long limit = byteCount > 0 ? byteCount - 1L : 6L * (count > 0 ? count : 0);
    long written = 0;
    for (int n = 0; n < count; ++n) {
        const int32_t c = static_cast<int32_t>(codes[n]);
        if (written + 1 >= limit) {
            break;
        }
        unsigned char encoded[3];
        int size = 0;
        if (c <= 0x7F) {
            encoded[size++] = static_cast<unsigned char>(c & 0x7F);
        } else if (c <= 0x7FF) {
            encoded[size++] = static_cast<unsigned char>(0xC0 | (c >> 6));
            encoded[size++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c <= 0xFFFF) {
            encoded[size++] = static_cast<unsigned char>(0xE0 | (c >> 12));
            encoded[size++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            encoded[size++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
        // Stops before a character that does not fit whole, so a sequence is never split. A code
        // point above 0xFFFF has size 0 and adds nothing.
        if (written + size >= limit) {
            break;
        }
        std::memcpy(destination + written, encoded, static_cast<size_t>(size));
        written += size;
    }
    destination[written] = '\0';
    byteCount = static_cast<int>(written);
    return 1;
}

const char* filterString(const char* text, int& length, bool french)
{
    if (!s_dbBufferUTF16) {
        s_dbBufferUTF16 = new wchar_t[kFilterCodePoints];
        s_dbBufferUTF8 = new char[kFilterBytes];
    }
    // A null text leaves the buffer untouched, so this makes it give an empty result of length 1
    // instead of the previous text.
    s_dbBufferUTF16[0] = 0;
    utf82unicode(text, s_dbBufferUTF16, kFilterCodePoints);
    int count = 0;
    // Each change replaces one element in place; '^' grows from one byte to two in UTF-8, which
    // the 3 bytes per character allow for.
    for (wchar_t* c = s_dbBufferUTF16; *c != 0; ++c, ++count) {
        if (*c == L'^') {
            *c = 0xA0;
        } else if (*c == L'~') {
            *c = 0x11;
        } else if (french) {
            *c = frenchCapital(*c);
        }
    }
    // The terminating 0 is encoded as well, so it is counted in the length.
    length = 0;
    // The 0 passed in through length selects the limit derived from the count; the call then
    // replaces it with the bytes written.
    unicode2utf8(s_dbBufferUTF16, count + 1, s_dbBufferUTF8, length);
    return s_dbBufferUTF8;
}
