/*
 * Checks that FormatMenuInt fills in a text with exactly one %d or %i conversion and gives back
 * other texts unchanged.
 */
#include "Classes/fight/MenuFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuFormatTest, OnlyOneIntegerConversionIsFormatted)
{
    struct Case {
        const char* format;
        int value;
        const char* shown;
    };
    // "%05d%%" pads 7 to 00007 and turns %% into one percent sign; the refused formats come back
    // character for character.
    for (const Case& c : {Case{"Attack +%d", 40, "Attack +40"}, Case{"Chakra -%i", 3, "Chakra -3"},
                          Case{"%05d%%", 7, "00007%"}, Case{"no number", 5, "no number"},
                          Case{"%s strikes", 5, "%s strikes"}, Case{"%d and %d", 5, "%d and %d"},
                          Case{"%n", 5, "%n"}, Case{"%x", 5, "%x"}, Case{"%999999d", 5, "%999999d"},
                          Case{"ends with %", 5, "ends with %"}, Case{"", 5, ""}}) {
        EXPECT_EQ(FormatMenuInt(c.format, c.value), c.shown) << c.format;
    }
}

}  // namespace
