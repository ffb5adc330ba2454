/*
 * Checks how GXDictionary keeps its keys in order, holds references to its values and sticks to
 * one kind of key, string or integer. Most tests fill a dictionary, change it and then read the
 * order back through allKeys(), which stringKeys() and intKeys() turn into plain vectors.
 * Ownership is followed through retainCount() and through Tracked objects that write their tag
 * into a vector when destroyed. That vector must outlive the objects that point to it.
 */
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXString.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace gx;
using gxtest::CocoaTest;
using gxtest::Tracked;

// The cast is unchecked, so this fits only the keys of a string-keyed dictionary. A null array,
// which allKeys() gives when no key was ever set, becomes an empty vector.
std::vector<std::string> stringKeys(GXArray* keys)
{
    std::vector<std::string> texts;
    for (unsigned int i = 0; keys && i < keys->count(); ++i) {
        texts.push_back(static_cast<GXString*>(keys->objectAtIndex(i))->getCString());
    }
    return texts;
}

// Counterpart for integer keys, with the same unchecked cast and the same handling of null.
std::vector<int> intKeys(GXArray* keys)
{
    std::vector<int> numbers;
    for (unsigned int i = 0; keys && i < keys->count(); ++i) {
        numbers.push_back(static_cast<GXInteger*>(keys->objectAtIndex(i))->getValue());
    }
    return numbers;
}

using DictionaryTest = CocoaTest;

TEST_F(DictionaryTest, NewDictionaryHasNothing)
{
    GXDictionary* dictionary = GXDictionary::create();
    EXPECT_EQ(dictionary->count(), 0u);
    EXPECT_EQ(dictionary->objectForKey("a"), nullptr);
    EXPECT_EQ(dictionary->objectForKey(1), nullptr);
    EXPECT_EQ(dictionary->allKeys(), nullptr);
    EXPECT_EQ(dictionary->allKeysForObject(dictionary), nullptr);
    // Removing by either kind of key must do nothing here and must not need a key kind to be set.
    dictionary->removeObjectForKey("a");
    dictionary->removeObjectForKey(1);
    EXPECT_EQ(dictionary->count(), 0u);
}

TEST_F(DictionaryTest, ReplacingAValueMovesItsKeyToTheEnd)
{
    GXDictionary* dictionary = GXDictionary::create();
    GXString* a = GXString::create("1");
    dictionary->setObject(a, "a");
    dictionary->setObject(GXString::create("2"), "b");
    dictionary->setObject(GXString::create("3"), "c");
    EXPECT_EQ(stringKeys(dictionary->allKeys()), (std::vector<std::string>{"a", "b", "c"}));
    dictionary->setObject(a, "a");
    EXPECT_EQ(stringKeys(dictionary->allKeys()), (std::vector<std::string>{"a", "b", "c"})) << "same object: nothing";
    // One reference comes from create() and one from the dictionary. Setting the same object again
    // must not add a third.
    EXPECT_EQ(a->retainCount(), 2u);
    GXString* other = GXString::create("4");
    // A different object under an existing key counts as remove and append: a, b, c becomes b, c,
    // a while the count stays 3.
    dictionary->setObject(other, "a");
    EXPECT_EQ(stringKeys(dictionary->allKeys()), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(dictionary->objectForKey("a"), other);
    EXPECT_EQ(a->retainCount(), 1u) << "the replaced value is released";
    EXPECT_EQ(dictionary->count(), 3u);
}

// Holds the only reference to another object.
class Owner : public GXObject {
public:
    // Takes over the caller's reference without a retain, so the destructor's release is the one
    // that balances it.
    explicit Owner(GXObject* owned) : m_owned(owned) {}
    ~Owner() override { m_owned->release(); }
    GXObject* m_owned;
};

TEST_F(DictionaryTest, ReplacingByAnObjectOnlyTheOldValueOwnsIsSafe)
{
    std::vector<int> destroyed;
    Tracked* inner = new Tracked(&destroyed, 1);
    Owner* owner = new Owner(inner);
    GXDictionary* dictionary = GXDictionary::create();
    dictionary->setObject(owner, "k");
    // From here the dictionary holds the only reference to owner, and owner the only one to inner.
    owner->release();
    // The new value has to be retained before the old one is released. The count of inner then
    // goes 1, 2, 1; in the other order, dropping owner would take it to 0 and destroy inner before
    // it is stored.
    dictionary->setObject(inner, "k");
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(dictionary->objectForKey("k"), inner);
    EXPECT_EQ(inner->retainCount(), 1u);
    // This lets go of the dictionary, which held the last reference to inner.
    pop();
    EXPECT_EQ(destroyed, std::vector<int>{1});
}

TEST_F(DictionaryTest, LongStringKeysAreKeptWhole)
{
    // The keys are 15 + 256 = 271 and 16 + 256 = 272 characters long and differ only near the
    // front. If just the last 256 characters were kept, both would collapse into tail and the
    // count would be 1.
    const std::string tail(256, 'x');
    const std::string first = "textures/first/" + tail;
    const std::string second = "textures/second/" + tail;
    GXDictionary* dictionary = GXDictionary::create();
    GXString* one = GXString::create("1");
    GXString* two = GXString::create("2");
    dictionary->setObject(one, first);
    dictionary->setObject(two, second);
    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_EQ(dictionary->objectForKey(first), one);
    EXPECT_EQ(dictionary->objectForKey(second), two);
    EXPECT_EQ(dictionary->objectForKey(tail), nullptr);
    EXPECT_EQ(stringKeys(dictionary->allKeys()), (std::vector<std::string>{first, second}));
}

TEST_F(DictionaryTest, IntegerKeys)
{
    GXDictionary* dictionary = GXDictionary::create();
    GXString* shared = GXString::create("s");
    dictionary->setObject(shared, 30);
    dictionary->setObject(GXString::create("t"), -4);
    // Zero and negative numbers are ordinary keys, and one object may sit under several keys.
    dictionary->setObject(shared, 0);
    EXPECT_EQ(intKeys(dictionary->allKeys()), (std::vector<int>{30, -4, 0}));
    EXPECT_EQ(intKeys(dictionary->allKeysForObject(shared)), (std::vector<int>{30, 0}));
    GXArray* none = dictionary->allKeysForObject(dictionary);
    // Once a dictionary has keys, a search without a match gives an empty array. Null is the
    // answer only of a dictionary that has no key kind yet, as in NewDictionaryHasNothing.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->count(), 0u);
    EXPECT_EQ(dictionary->objectForKey(-4)->isEqual(GXString::create("t")), true);
    EXPECT_EQ(dictionary->objectForKey("30"), nullptr) << "the other kind of key finds nothing";
    dictionary->removeObjectForKey(30);
    dictionary->removeObjectForKey(99);
    EXPECT_EQ(intKeys(dictionary->allKeys()), (std::vector<int>{-4, 0}));
    for (const GXDictElement& element : *dictionary) {
        // An element with an integer key reports an empty string key, not null, so callers may
        // read it without a check.
        EXPECT_STREQ(element.getStrKey(), "");
    }
}

TEST_F(DictionaryTest, KeyKindIsFixedByTheFirstKeyAndKeptByRemoveAll)
{
    // The refusal is reported on standard output, so capturing starts before the dictionary is
    // used and ends before the text is searched.
    testing::internal::CaptureStdout();
    GXDictionary* dictionary = GXDictionary::create();
    dictionary->setObject(GXString::create("v"), "name");
    // This empties the dictionary but leaves it string-keyed, which is why key 7 is turned away
    // below although nothing is stored.
    dictionary->removeAllObjects();
    EXPECT_EQ(dictionary->count(), 0u);
    dictionary->setObject(GXString::create("w"), 7);
    EXPECT_EQ(dictionary->count(), 0u) << "an integer key is refused by a string-keyed dictionary";
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("GX: GXDictionary: integer key 7 refused"), std::string::npos) << log;
    dictionary->setObject(GXString::create("w"), "other");
    EXPECT_EQ(dictionary->count(), 1u);
    for (const GXDictElement& element : *dictionary) {
        EXPECT_EQ(element.getIntKey(), 0);
    }
}

TEST_F(DictionaryTest, ValueForKeyGivesOnlyStrings)
{
    GXDictionary* dictionary = GXDictionary::create();
    GXString* text = GXString::create("hello");
    dictionary->setObject(text, "text");
    dictionary->setObject(GXInteger::create(3), "number");
    EXPECT_EQ(dictionary->valueForKey("text"), text);
    // A value of another type, a missing key and a key of the wrong kind all give an empty string,
    // so the result can be used without a null check. The price is that these cases look the same
    // as a stored empty string.
    EXPECT_STREQ(dictionary->valueForKey("number")->getCString(), "");
    EXPECT_STREQ(dictionary->valueForKey("absent")->getCString(), "");
    EXPECT_STREQ(dictionary->valueForKey(3)->getCString(), "");
}

TEST_F(DictionaryTest, RemovalsRelease)
{
    std::vector<int> destroyed;
    // Made with new so that the release() at the end destroys it at once and the effect can be
    // checked inside the test.
    GXDictionary* dictionary = new GXDictionary();
    for (int tag = 1; tag <= 4; ++tag) {
        Tracked* value = new Tracked(&destroyed, tag);
        dictionary->setObject(value, "k" + std::to_string(tag));
        // Hands the value over: the dictionary now has the only reference, so removing the key
        // destroys the object.
        value->release();
    }
    dictionary->removeObjectForKey("k2");
    EXPECT_EQ(destroyed, std::vector<int>{2});
    // Of the three entries only "k3" removes something. The integer is not a string key and is
    // passed over, and "absent" matches nothing.
    dictionary->removeObjectsForKeys(GXArray::create(GXString::create("k3"), GXInteger::create(1),
                                                     GXString::create("absent"), nullptr));
    EXPECT_EQ(destroyed, (std::vector<int>{2, 3}));
    EXPECT_EQ(stringKeys(dictionary->allKeys()), (std::vector<std::string>{"k1", "k4"}));
    dictionary->release();
    EXPECT_EQ(destroyed.size(), 4u) << "the destructor releases every value";
}

TEST_F(DictionaryTest, CopyIsDeepKeepsOrderAndSharesWhatCannotBeCopied)
{
    GXDictionary* source = GXDictionary::create();
    GXInteger* number = GXInteger::create(9);
    // The keys go in as z, a, m, which is not sorted, so a copy that ordered them by name would
    // fail.
    source->setObject(GXString::create("x"), "z");
    source->setObject(number, "a");
    source->setObject(GXString::create("y"), "m");
    GXDictionary* copied = GXDictionary::createWithDictionary(source);
    EXPECT_EQ(stringKeys(copied->allKeys()), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_NE(copied->objectForKey("z"), source->objectForKey("z"));
    EXPECT_TRUE(copied->objectForKey("z")->isEqual(source->objectForKey("z")));
    // The copied string belongs to the new dictionary alone; the reference that came from copying
    // it has been given up.
    EXPECT_EQ(copied->objectForKey("z")->retainCount(), 1u);
    // GXInteger::copy() gives null, so the copy falls back to the source's own object.
    EXPECT_EQ(copied->objectForKey("a"), number) << "shared, never null";

    GXDictionary* integerKeyed = GXDictionary::create();
    integerKeyed->setObject(GXString::create("v"), 5);
    GXDictionary* integerCopy = static_cast<GXDictionary*>(integerKeyed->copy());
    EXPECT_STREQ(integerCopy->valueForKey(5)->getCString(), "v");
    // copy() hands a reference to the caller, unlike createWithDictionary() above, whose result is
    // not released here.
    integerCopy->release();

    GXDictionary* emptyCopy = static_cast<GXDictionary*>(GXDictionary::create()->copy());
    EXPECT_EQ(emptyCopy->count(), 0u);
    // The empty source never had a key, so there is no kind to pass on and the first key set on
    // the copy decides.
    emptyCopy->setObject(GXString::create("v"), 1);
    EXPECT_EQ(emptyCopy->count(), 1u) << "a copy without key type takes either kind";
    emptyCopy->release();
}

}  // namespace
