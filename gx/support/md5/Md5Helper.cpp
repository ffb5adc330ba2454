/*
 * Hashes a text with MD5 and writes the 16 digest bytes as 32 upper-case hex digits, high half
 * first, so byte 0x0A becomes "0A".
 */
#include "gx/support/md5/Md5Helper.h"

#include "gx/support/md5/md5c.h"

std::string Md5Helper(const std::string& text)
{
    MD5_CTX context;
    MD5cInit(&context);
    MD5cUpdate(&context, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    uint8_t digest[16];
    MD5cFinal(digest, &context);

    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(32);
    for (uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}
