/*
 * Turns configured text into the 128-bit texture key. readConfiguredTextureKey looks at the key
 * variable first, then at the file named by the second variable, and passes the text it finds to
 * parseTextureKey. A setting that is present but malformed ends the search as Invalid instead of
 * falling through to the next source; the development key is used when both variables are unset or
 * empty.
 */
#include "gx/support/zip_support/TextureKey.h"

#include <cstdlib>
#include <fstream>

namespace gx {

// "VELMORA DEV KEY!" in ASCII.
const TextureKey kDevelopmentTextureKey = {{0x56454C4Du, 0x4F524120u, 0x44455620u, 0x4B455921u}};

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool parseTextureKey(const std::string& text, TextureKey& key)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return false;
    }
    const std::string digits = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (digits.size() != 32) {
        return false;
    }
    TextureKey parsed{};
    for (size_t i = 0; i < digits.size(); ++i) {
        const int value = hexDigit(digits[i]);
        if (value < 0) {
            return false;
        }
        // Eight digits fill one part, the most significant first: digits 0 to 7 reading "0000001F"
        // make parts[0] 0x1F, and digit 8 starts parts[1].
        parsed.parts[i / 8] = parsed.parts[i / 8] << 4 | unsigned(value);
    }
    // Written only once all 32 digits have passed, so a failure leaves the caller's key alone.
    key = parsed;
    return true;
}

TextureKeySource readConfiguredTextureKey(TextureKey& key)
{
    const char* digits = std::getenv(kTextureKeyVariable);
    if (digits && *digits) {
        return parseTextureKey(digits, key) ? TextureKeySource::Variable : TextureKeySource::Invalid;
    }
    const char* path = std::getenv(kTextureKeyFileVariable);
    if (path && *path) {
        std::ifstream file(path);
        std::string line;
        if (!std::getline(file, line) || !parseTextureKey(line, key)) {
            return TextureKeySource::Invalid;
        }
        return TextureKeySource::File;
    }
    key = kDevelopmentTextureKey;
    return TextureKeySource::Development;
}

}  // namespace gx
