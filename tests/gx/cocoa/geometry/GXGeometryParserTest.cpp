/*
 * Feeds literal texts to the point, size and rectangle parsers and compares every resulting float
 * exactly. Points and sizes run over one shared table, so both parsers must accept and reject the
 * same texts; rectangles have a table of their own.
 */
#include "gx/cocoa/GXGeometryParser.h"

#include <gtest/gtest.h>

namespace {

using gx::GXPointFromString;
using gx::GXRectFromString;
using gx::GXSizeFromString;

struct PairCase {
    const char* text;
    float first;
    float second;
};

// Characters outside the braces are ignored and each piece is read as far as it is a number, so
// "7px" gives 7. A missing, empty or extra piece, or a stray brace, zeroes both values: "{3}"
// gives 0, 0 and not 3, 0.
const PairCase kPairCases[] = {
    {"{3.5, -2}", 3.5f, -2.0f},
    {"{0,0}", 0.0f, 0.0f},
    {"{ 12 ,\t34 }", 12.0f, 34.0f},
    {"abc{1,2}xyz", 1.0f, 2.0f},
    {"{a,b}", 0.0f, 0.0f},  // both pieces read as 0
    {"{1.5e2,7px}", 150.0f, 7.0f},
    // Malformed texts give zero.
    {"{3}", 0.0f, 0.0f},
    {"{1,2,3}", 0.0f, 0.0f},
    {"{,2}", 0.0f, 0.0f},
    {"{1,}", 0.0f, 0.0f},
    {"}1,2{", 0.0f, 0.0f},
    {"{{1,2}", 0.0f, 0.0f},
    {"{}", 0.0f, 0.0f},
    {"{1,2", 0.0f, 0.0f},
    {"1,2}", 0.0f, 0.0f},
    {"", 0.0f, 0.0f},
    {nullptr, 0.0f, 0.0f},
};

TEST(GXGeometryParserTest, PointForms)
{
    for (const PairCase& c : kPairCases) {
        gx::GXPoint point = GXPointFromString(c.text);
        // One loop runs the whole table, so the text is what identifies a failing row.
        EXPECT_EQ(point.x, c.first) << (c.text ? c.text : "(null)");
        EXPECT_EQ(point.y, c.second) << (c.text ? c.text : "(null)");
    }
}

TEST(GXGeometryParserTest, SizeForms)
{
    for (const PairCase& c : kPairCases) {
        gx::GXSize size = GXSizeFromString(c.text);
        EXPECT_EQ(size.width, c.first) << (c.text ? c.text : "(null)");
        EXPECT_EQ(size.height, c.second) << (c.text ? c.text : "(null)");
    }
}

TEST(GXGeometryParserTest, RectForms)
{
    struct Case {
        const char* text;
        gx::GXRect expected;
    };
    // A negative height stays as written: "{3,-4}" keeps -4. One malformed pair voids the whole
    // rectangle, so "{{1,2},{3}}" does not keep its origin 1, 2.
    const Case cases[] = {
        {"{{1,2},{3,4}}", gx::GXRect(1, 2, 3, 4)},
        {"{{-1.5, 2}, {30, 0.25}}", gx::GXRect(-1.5f, 2, 30, 0.25f)},
        {"frame={{0,0},{64,32}};", gx::GXRect(0, 0, 64, 32)},
        {"{{1,2},{3,-4}}", gx::GXRect(1, 2, 3, -4)},
        // Malformed texts give the zero rectangle.
        {"{{1,2},{3,4}", gx::GXRectZero},   // third closing brace missing
        {"{{1,2}{3,4}}", gx::GXRectZero},   // no comma between the pairs
        {"{{1,2},{3}}", gx::GXRectZero},
        {"{{1},{3,4}}", gx::GXRectZero},
        {"{{1,2,5},{3,4}}", gx::GXRectZero},
        {"}}}{{1,2},{3,4}", gx::GXRectZero},
        {"{1,2,3,4}", gx::GXRectZero},
        {"", gx::GXRectZero},
        {nullptr, gx::GXRectZero},
    };
    for (const Case& c : cases) {
        gx::GXRect rect = GXRectFromString(c.text);
        const char* label = c.text ? c.text : "(null)";
        EXPECT_EQ(rect.origin.x, c.expected.origin.x) << label;
        EXPECT_EQ(rect.origin.y, c.expected.origin.y) << label;
        EXPECT_EQ(rect.size.width, c.expected.size.width) << label;
        EXPECT_EQ(rect.size.height, c.expected.size.height) << label;
    }
}

}  // namespace
