/*
 * Breaks source text into the units the checks work on: a line into words, and UTF-8 bytes into
 * code points. Both functions walk their input once with an index and keep nothing between calls.
 */
#include "tools/bundlecheck/Words.h"

namespace bundlecheck {

bool SplitWords(const std::string& line, std::vector<std::string>* words)
{
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The character after a backslash is taken as it is, whatever it is. A backslash
                // that ends the line has nothing to escape and is kept, and the quote then counts
                // as open.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            // Words found before the open quote are still in the output.
            if (!closed)
                return false;
            // An empty pair of quotes adds an empty word.
            words->push_back(word);
        } else {
            // Inside a bare run, quotes and "#" are ordinary characters: a#b is one word.
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            words->push_back(line.substr(start, i - start));
        }
    }
    return true;
}

std::vector<unsigned int> CodePoints(const std::string& text)
{
    std::vector<unsigned int> codes;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte tell how many bytes follow; -1 marks a byte that cannot
        // start a character.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        unsigned int code = extra == 0 ? lead : extra == 1 ? (lead & 0x1f) : extra == 2 ? (lead & 0x0f) : (lead & 0x07);
        bool good = extra >= 0 && i + extra < text.size();
        for (int k = 1; good && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            good = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3f);
        }
        if (!good) {
            codes.push_back(0xfffd);
            // Moving on by one byte lets decoding pick up again at the next good character: E2 82
            // 41 gives U+FFFD, U+FFFD and "A".
            ++i;
            continue;
        }
        codes.push_back(code);
        i += extra + 1;
    }
    return codes;
}

}  // namespace bundlecheck
