#ifndef CLASSES_UTILS_MENUFORMAT_H
#define CLASSES_UTILS_MENUFORMAT_H

#include <cstddef>
#include <string>

// Fills menu strings that are used as formats. The texts come from the
// string table, so they are never handed to printf: only the conversions
// the caller names are filled, in order ("%d" with the number, "%s" with
// the texts), "%%" gives "%", and every other "%" sequence, or a
// conversion with nothing left to fill it, stands as written. The result
// holds at most `limit` bytes and never ends inside a UTF-8 character.
class MenuFormat {
public:
    MenuFormat() = delete;

    // One "%d".
    static std::string WithInt(const std::string& format, int value, size_t limit);
    // One "%s".
    static std::string WithText(const std::string& format, const std::string& text, size_t limit);
    // Two "%s", in order.
    static std::string WithTexts(const std::string& format, const std::string& first, const std::string& second,
                                 size_t limit);
    // The longest start of `text` of at most `limit` bytes that does not cut a character.
    static std::string CutUTF8(const std::string& text, size_t limit);
};

#endif
