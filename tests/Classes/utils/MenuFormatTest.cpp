// Menu strings used as formats: only the named conversions are filled.
#include "Classes/utils/MenuFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuFormat, FillsOnlyTheNamedConversions)
{
    // WithInt has one number for one %d: a second %d stays as written, and so do %s, %5d, %x, %n
    // and a lone %. Only %% is reduced, so "%d%%" gives "500%".
    const struct { const char* format; std::string expected; } withInt[] = {
        {"You won %d gold!", "You won 500 gold!"},
        {"%d%%", "500%"},
        {"%d and %d", "500 and %d"},
        {"%s won %d", "%s won 500"},
        {"%5d|%x|%n|%", "%5d|%x|%n|%"},
        {"no conversion", "no conversion"},
        {"", ""},
    };
    // The last argument is the limit in bytes; 63 is above every expected text here, so nothing is
    // cut.
    for (const auto& c : withInt)
        EXPECT_EQ(MenuFormat::WithInt(c.format, 500, 63), c.expected) << c.format;
    // The lowest int is written as a difference because 2147483648 itself does not fit an int.
    EXPECT_EQ(MenuFormat::WithInt("%d", -2147483647 - 1, 63), "-2147483648");
    EXPECT_EQ(MenuFormat::WithText("%s(%s) %d", "Kaito", 63), "Kaito(%s) %d");
    EXPECT_EQ(MenuFormat::WithTexts("%s(%s) %d %s", "Kaito", "Wind", 63), "Kaito(Wind) %d %s");
    // The "%s" brought in by the first text is not scanned again, so "x" finds no conversion and
    // is dropped.
    EXPECT_EQ(MenuFormat::WithTexts("%s", "a%sb", "x", 63), "a%sb") << "arguments are not formats";
}

TEST(MenuFormat, TheResultIsBoundedAtACharacterBoundary)
{
    EXPECT_EQ(MenuFormat::WithInt("%d gold", 12345, 5), "12345");
    EXPECT_EQ(MenuFormat::WithInt("%d gold", 12345, 0), "");
    // "获得" is six bytes: a limit of 4 keeps the first character only.
    EXPECT_EQ(MenuFormat::WithInt("获得%d", 1, 4), "获");
    // The two characters use up all six bytes, so the digit is dropped.
    EXPECT_EQ(MenuFormat::WithInt("获得%d", 1, 6), "获得");
    EXPECT_EQ(MenuFormat::WithText("%s", std::string(1000, 'x'), 63).size(), 63u);
    // The last character takes three bytes, 2 + 3 = 5, so a limit of 4 removes it whole and leaves
    // two bytes.
    EXPECT_EQ(MenuFormat::CutUTF8("ab\xE2\x82\xAC", 4), "ab");
    EXPECT_EQ(MenuFormat::CutUTF8("ab\xE2\x82\xAC", 5), "ab\xE2\x82\xAC");
}

TEST(MenuFormat, AListFillsUpToFiveConversionsInItsOrder)
{
    using V = std::vector<MenuFormat::Value>;
    // A conversion takes the next value only if the kind fits. In "%d then %s" the %d meets a text
    // and is copied without using it up, so %s still gets "Kaito" and the 7 is left over.
    const struct { const char* format; V values; std::string expected; } cases[] = {
        {"%dd %dh %dm", {MenuFormat::Int(1), MenuFormat::Int(2), MenuFormat::Int(3)}, "1d 2h 3m"},
        {"%d:%d", {MenuFormat::Int(59), MenuFormat::Int(59)}, "59:59"},
        {"%s: %s", {MenuFormat::Text("gift pack"), MenuFormat::Text("Pack 3")}, "gift pack: Pack 3"},
        {"%s has %d", {MenuFormat::Text("Kaito"), MenuFormat::Int(7)}, "Kaito has 7"},
        {"%d then %s", {MenuFormat::Text("Kaito"), MenuFormat::Int(7)}, "%d then Kaito"},  // not its letter: as written
        {"%d %d", {MenuFormat::Int(1)}, "1 %d"},
        {"%d", {}, "%d"},
        {"%d%d%d%d%d%d", {MenuFormat::Int(1), MenuFormat::Int(2), MenuFormat::Int(3), MenuFormat::Int(4),
                          MenuFormat::Int(5), MenuFormat::Int(6)}, "12345%d"},  // the sixth is ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuFormat::WithList(c.format, c.values, 63), c.expected) << c.format;
    // The full text "123 456" has seven bytes; the limit may cut inside a number.
    EXPECT_EQ(MenuFormat::WithList("%d %d", {MenuFormat::Int(123), MenuFormat::Int(456)}, 5), "123 4");
}

}  // namespace
