#include "gx/platform/GXFileUtils.h"
#include "gx/support/TypeInfo.h"

#include <gtest/gtest.h>

namespace {

// hash = (hash * 16777619) XOR upper-case(c) from 0, where 16777619 = 0x01000193,
// so hash * 16777619 = (hash << 24) + hash * 0x193, both taken modulo 2^32.
struct HashCase {
    const char* name;
    unsigned int hash;
};

const HashCase kHashes[] = {
    {"", 0},
    // 0 * 16777619 ^ 0x41
    {"A", 0x41},
    {"a", 0x41},
    // 0x41 * 0x01000193 = 0x41000000 + 65 * 403 (26195 = 0x6653) = 0x41006653; ^ 0x42
    {"ab", 0x41006611},
    {"AB", 0x41006611},
    {"aB", 0x41006611},
    // 0x41006611 << 24 = 0x11000000 (mod 2^32);
    // 0x41006611 * 0x193 = 0x41000000 * 0x193 + 0x6611 * 0x193
    //                    = 0x6653000000 + 0xA0ACC3 = 0x6653A0ACC3 -> 0x53A0ACC3;
    // 0x11000000 + 0x53A0ACC3 = 0x64A0ACC3; ^ 0x43
    {"abc", 0x64A0AC80},
    // Only a to z change: '{' is 0x7B and '`' is 0x60 (clearing bit 5 would give '[' and '@').
    {"{", 0x7B},
    {"`", 0x60},
    // A byte above 0x7F counts as unsigned: 0xE9, not 0xFFFFFFE9.
    {"\xE9", 0xE9},
    // 0xE9 * 0x01000193 = 0xE9000000 + 233 * 403 (93899 = 0x16ECB) = 0xE9016ECB; ^ 0x41
    {"\xE9" "a", 0xE9016E8A},
};

TEST(TypeInfoTest, TypeNameHashMatchesValuesWorkedOutByHand)
{
    for (const HashCase& c : kHashes)
        EXPECT_EQ(gx::gxTypeNameHash(c.name), c.hash) << '"' << c.name << '"';
}

TEST(TypeInfoTest, FileUtilitiesAnswerTheHashOfTheirName)
{
    // "GXFileUtils", computed apart from this code.
    EXPECT_EQ(gx::gxTypeNameHash("GXFileUtils"), 0x0077B2E6u);
    EXPECT_EQ(gx::GXFileUtils::sharedFileUtils()->getClassTypeInfo(), 0x0077B2E6L);
    gx::GXFileUtils::purgeFileUtils();
}

}  // namespace
