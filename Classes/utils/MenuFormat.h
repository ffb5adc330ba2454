#ifndef CLASSES_UTILS_MENUFORMAT_H
#define CLASSES_UTILS_MENUFORMAT_H

#include <cstddef>
#include <string>
#include <vector>

// Fills menu strings that are used as formats. The texts come from the
// string table, so they are never handed to printf: only the conversions
// the caller names are filled, in order ("%d" with the number, "%s" with
// the texts), "%%" gives "%", and every other "%" sequence, or a
// conversion with nothing left to fill it, stands as written. The result
// holds at most `limit` bytes and never ends inside a UTF-8 character.
class MenuFormat {
public:
    MenuFormat() = delete;

    // One value of a list: the conversion it fills ('d' or 's') and its text.
    struct Value {
        char conversion;
        std::string text;
    };
    static Value Int(int value) { return Value{'d', std::to_string(value)}; }
    static Value Text(const std::string& text) { return Value{'s', text}; }
    // At most this many values of a list are filled; the rest are ignored.
    static constexpr size_t kMaxValues = 5;

    // One "%d".
    static std::string WithInt(const std::string& format, int value, size_t limit);
    // One "%s".
    static std::string WithText(const std::string& format, const std::string& text, size_t limit);
    // Two "%s", in order.
    static std::string WithTexts(const std::string& format, const std::string& first, const std::string& second,
                                 size_t limit);
    // The values in order, each filling the next conversion of its letter.
    static std::string WithList(const std::string& format, const std::vector<Value>& values, size_t limit);
    // The longest start of `text` of at most `limit` bytes that does not cut a character.
    static std::string CutUTF8(const std::string& text, size_t limit);
};

#endif
