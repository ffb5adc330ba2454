/*
 * Fills %d and %s placeholders from typed values instead of calling printf, so a format that does
 * not match its arguments cannot read a missing one. Every variant builds a value list for fill,
 * which cuts the result to a byte limit.
 */
#include "Classes/utils/MenuFormat.h"

#include <vector>

namespace {

using Argument = MenuFormat::Value;

std::string fill(const std::string& format, const std::vector<Argument>& arguments, size_t limit)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A lone percent sign at the very end is copied as it is.
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const char conversion = format[i + 1];
        if (conversion == '%') {
            out += '%';
            ++i;
        } else if (next < arguments.size() && arguments[next].conversion == conversion) {
            out += arguments[next++].text;
            ++i;
        } else {
            // On a mismatch only the percent sign is copied and the value stays unused; the next
            // round copies the letter. "%d/%s" with the single int 5 gives "5/%s".
            out += c;
        }
        // Nothing past the limit is kept; stop early on long texts.
        if (out.size() > limit + 4)
            break;
    }
    return MenuFormat::CutUTF8(out, limit);
}

}  // namespace

std::string MenuFormat::WithInt(const std::string& format, int value, size_t limit)
{
    return fill(format, {Argument{'d', std::to_string(value)}}, limit);
}

std::string MenuFormat::WithText(const std::string& format, const std::string& text, size_t limit)
{
    return fill(format, {Argument{'s', text}}, limit);
}

std::string MenuFormat::WithTexts(const std::string& format, const std::string& first, const std::string& second,
                                  size_t limit)
{
    return fill(format, {Argument{'s', first}, Argument{'s', second}}, limit);
}

std::string MenuFormat::WithList(const std::string& format, const std::vector<Value>& values, size_t limit)
{
    if (values.size() <= kMaxValues)
        return fill(format, values, limit);
    // Values past kMaxValues are dropped, so their placeholders stay in the text.
    return fill(format, std::vector<Value>(values.begin(), values.begin() + kMaxValues), limit);
}

std::string MenuFormat::CutUTF8(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    // text[end] is the first byte left out. For bytes 0x61 0xC3 0xA9 and limit 2 it is 0xA9, so
    // end steps back to 1 and just 0x61 remains.
    size_t end = limit;
    // Back over continuation bytes to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}
