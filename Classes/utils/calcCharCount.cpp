/*
 * Counts the characters of a UTF-8 text without checking that its byte sequences are well formed.
 */
#include "Classes/utils/calcCharCount.h"

int calcCharCount(const char* text)
{
    int count = 0;
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte < 0x80 || byte > 0xBF) {
            ++count;
        }
    }
    return count;
}
