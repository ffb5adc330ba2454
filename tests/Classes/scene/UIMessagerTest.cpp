// The parameter bag: missing keys, replaced values and copies.
#include "Classes/scene/UIMessager.h"

#include <gtest/gtest.h>

namespace {

// Zero is the answer for an empty bag, an unknown key beside a known one, and a null key, so a
// caller cannot tell a missing key from a stored 0.
TEST(UIMessagerTest, AMissingKeyReadsZeroAlsoAfterOtherKeys)
{
    CUIMessger* bag = new CUIMessger();
    EXPECT_EQ(bag->GetData("select"), 0);
    bag->AddData("from", 12);
    EXPECT_EQ(bag->GetData("eqiuptype"), 0);
    EXPECT_EQ(bag->GetData("from"), 12);
    EXPECT_EQ(bag->GetData(nullptr), 0);
    bag->release();
}

TEST(UIMessagerTest, TheSecondValueOfAKeyStays)
{
    CUIMessger* bag = new CUIMessger();
    bag->AddData("meterial", 1);
    // Replaced, not added up: a sum would read -6.
    bag->AddData("meterial", -7);
    EXPECT_EQ(bag->GetData("meterial"), -7);
    bag->release();
}

TEST(UIMessagerTest, ACopyReplacesEqualKeysAndKeepsTheTargetsOthers)
{
    CUIMessger* source = new CUIMessger();
    CUIMessger* target = new CUIMessger();
    source->AddData("from", 3);
    source->AddData("Seq", 2);
    target->AddData("from", 12);
    target->AddData("select", 44);
    // "from" goes from 12 to 3, "Seq" is new, and "select" keeps its 44. Copying to null or to
    // itself leaves the source as it was.
    source->CopyTo(target);
    EXPECT_EQ(target->GetData("from"), 3);
    EXPECT_EQ(target->GetData("Seq"), 2);
    EXPECT_EQ(target->GetData("select"), 44);
    source->CopyTo(nullptr);
    source->CopyTo(source);
    EXPECT_EQ(source->GetData("from"), 3);
    EXPECT_EQ(source->GetData("select"), 0);
    source->release();
    target->release();
}

}  // namespace
