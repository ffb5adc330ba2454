/*
 * Scans a format before snprintf sees it, because a conversion that does not fit the single int
 * argument would be undefined behaviour.
 */
#include "Classes/fight/MenuFormat.h"

#include <cstdio>
#include <cstring>

std::string FormatMenuInt(const std::string& format, int value)
{
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            i = j;
            continue;
        }
        while (j < format.size() && std::strchr("-+ 0#", format[j]))
            ++j;
        // A width of at most two digits keeps the text short.
        size_t digits = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            ++j;
            ++digits;
        }
        // "%d" and "%05d" pass; "%s", "%ld", "%.2f", "%123d" or a lone "%" at the end return the
        // text unformatted.
        if (j >= format.size() || format[j] == '\0' || !std::strchr("di", format[j]) || digits > 2)
            return format;
        ++conversions;
        i = j;
    }
    if (conversions > 1)
        return format;
    char text[512];
    // Without a conversion the argument is ignored and "100%%" still becomes "100%".
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}
